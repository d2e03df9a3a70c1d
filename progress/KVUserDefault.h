// The enciphered progress store: typed values (coins, best score, launch
// counter, selected skin, games-service flag) kept in the engine's key-value
// storage with both the entry name and the value in the letter form of
// KVEncryption, so the storage file shows neither names nor numbers.
//
// The store keeps no cache and no state: every getter reads the engine's
// storage and every setter writes it at once. A value that does not decode
// reads as absent: the getter reports false to its callback, rewrites the
// entry with the enciphered default and returns the default. A missing entry
// is different for the bool getter, which asks the storage with an empty
// default and so rewrites the default; the other getters ask with the
// enciphered default and leave the storage untouched. Old data relies on
// both behaviours, so they are kept as they are.
//
// Text values hold 7-bit characters only: a byte of 0x80 or above is written
// but reads back as absent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plinkzar {

class KVUserDefault {
public:
    /// Called once per getter, before it returns: true when a stored value
    /// decoded (or a missing entry read as the default), false when the
    /// default was substituted for an unreadable value.
    using ReadCallback = std::function<void(bool)>;

    /// The single store, created on the first call. Main thread only.
    static std::shared_ptr<KVUserDefault> getInstance();

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    bool getBoolForKey(const char* key, bool defaultValue, const ReadCallback& callback = {});
    int getIntegerForKey(const char* key, int defaultValue, const ReadCallback& callback = {});
    float getFloatForKey(const char* key, float defaultValue, const ReadCallback& callback = {});
    std::string getStringForKey(const char* key, const std::string& defaultValue,
                                const ReadCallback& callback = {});

    /// Deletes the entry of key.
    void removeValue(const char* key);

    /// The text a value is stored as, before enciphering ("1"/"0", "%d", "%f").
    static std::string textOfBool(bool value);
    static std::string textOfInteger(int value);
    static std::string textOfFloat(float value);
    /// The value a decoded text reads back as (see textOf*).
    static bool boolOfText(const std::string& text);
    /// The leading decimal integer (optional sign), clamped to the int range;
    /// 0 when the text starts with none.
    static int integerOfText(const std::string& text);
    /// The leading decimal number; 0 when the text starts with none.
    static float floatOfText(const std::string& text);

private:
    KVUserDefault() = default;

    /// Reads and deciphers the entry of key; a missing entry reads as
    /// storageDefault (a stored letter form), deciphered.
    std::string readPlain(const char* key, const std::string& storageDefault);
    void writePlain(const char* key, const std::string& text);
    /// The getters' common read: the deciphered entry when it is readable
    /// (reported true); otherwise reports false, replaces the entry by
    /// defaultText and returns nothing, so the caller answers its default.
    std::optional<std::string> readOrReset(const char* key, const std::string& storageDefault,
                                           const std::string& defaultText,
                                           const ReadCallback& callback);
    /// While an unreadable value is replaced: drops any entry stored under
    /// the plain, unenciphered key name, so no clear copy sits beside the
    /// enciphered default that the caller writes next.
    void dropPlainEntry(const char* key);
};

} // namespace plinkzar
