/*
 * Stores typed values as enciphered texts under enciphered names. A setter turns its value into
 * text and hands it to writePlain; a getter goes through readOrReset, which either returns the
 * deciphered text for parsing or stores the default and returns nothing. The empty text is the
 * sign of an unreadable entry all along this path, since decryptString has no other way to report
 * failure.
 */
#include "progress/KVUserDefault.h"

#include "engine/core/NumberText.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVEncryption.h"

#include <cctype>
#include <climits>

namespace plinkzar {

namespace {

engine::KeyValueStore& storage() {
    return engine::KeyValueStore::getInstance();
}

void report(const KVUserDefault::ReadCallback& callback, bool decoded) {
    // Calling an empty std::function throws, and the getters' callback is empty by default.
    if (callback) {
        callback(decoded);
    }
}

} // namespace

std::shared_ptr<KVUserDefault> KVUserDefault::getInstance() {
    // The constructor is private, so std::make_shared could not reach it.
    static std::shared_ptr<KVUserDefault> instance(new KVUserDefault());
    return instance;
}

// --- value texts -------------------------------------------------------------

std::string KVUserDefault::textOfBool(bool value) {
    return value ? "1" : "0";
}

std::string KVUserDefault::textOfInteger(int value) {
    return std::to_string(value);
}

std::string KVUserDefault::textOfFloat(float value) {
    // Fixed notation with six decimals, as "%f" writes it, but independent of
    // the process locale.
    return engine::NumberText::fixed(double(value), 6);
}

bool KVUserDefault::boolOfText(const std::string& text) {
    // Anything but exactly "1" is false, including "true", "01" and " 1".
    return text == "1";
}

int KVUserDefault::integerOfText(const std::string& text) {
    size_t i = 0;
    // The cast matters: std::isspace is undefined for a negative char, which a byte of 0x80 or
    // above can be.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            // The cap is one above INT_MAX, so that its negative is exactly INT_MIN: with a 32-bit
            // int, "-99999999999" stops at 2147483648 and becomes -2147483648, while the positive
            // form is cut to 2147483647 below. Capping at each digit also keeps the long long from
            // overflowing on long texts.
            value = static_cast<long long>(INT_MAX) + 1; // saturate, keep scanning
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float KVUserDefault::floatOfText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    // Only the plus sign is skipped here; a minus is left for NumberText::read.
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    float value = 0;
    if (engine::NumberText::read(text.data() + i, text.data() + text.size(), value) == nullptr) {
        return 0;
    }
    return value;
}

// --- storage -----------------------------------------------------------------

std::string KVUserDefault::readPlain(const char* key, const std::string& storageDefault) {
    // The default must already be in letter form, because it is deciphered below just like a
    // stored value.
    std::string stored =
        storage().getStringForKey(KVEncryption::encryptString(key), storageDefault);
    return KVEncryption::decryptString(stored);
}

void KVUserDefault::writePlain(const char* key, const std::string& text) {
    storage().setStringForKey(KVEncryption::encryptString(key), KVEncryption::encryptString(text));
}

void KVUserDefault::dropPlainEntry(const char* key) {
    // Uses the key as given, whereas removeValue deletes the entry under the enciphered name.
    storage().deleteValueForKey(key);
}

void KVUserDefault::setBoolForKey(const char* key, bool value) {
    writePlain(key, textOfBool(value));
}

void KVUserDefault::setIntegerForKey(const char* key, int value) {
    writePlain(key, textOfInteger(value));
}

void KVUserDefault::setFloatForKey(const char* key, float value) {
    writePlain(key, textOfFloat(value));
}

void KVUserDefault::setStringForKey(const char* key, const std::string& value) {
    writePlain(key, value);
}

std::optional<std::string> KVUserDefault::readOrReset(const char* key,
                                                      const std::string& storageDefault,
                                                      const std::string& defaultText,
                                                      const ReadCallback& callback) {
    std::string plain = readPlain(key, storageDefault);
    // An empty text counts as unreadable, so a string stored as empty also comes back as the
    // getter's default.
    if (!plain.empty()) {
        report(callback, true);
        return plain;
    }
    // The callback runs before the entry is replaced: it can still find the old entry, and
    // anything it stores under this key is overwritten by the default.
    report(callback, false);
    dropPlainEntry(key);
    writePlain(key, defaultText);
    return std::nullopt;
}

bool KVUserDefault::getBoolForKey(const char* key, bool defaultValue,
                                  const ReadCallback& callback) {
    // A missing entry is "" and so reset: a bool's default is always stored.
    auto plain = readOrReset(key, "", textOfBool(defaultValue), callback);
    return plain ? boolOfText(*plain) : defaultValue;
}

// With a default of 7 and no entry, the storage hands back the letter form of "7", which deciphers
// and is reported as true; nothing is written. Only an entry that fails to decode takes the
// default by the other way, through the reset.
int KVUserDefault::getIntegerForKey(const char* key, int defaultValue,
                                    const ReadCallback& callback) {
    const std::string text = textOfInteger(defaultValue);
    auto plain = readOrReset(key, KVEncryption::encryptString(text), text, callback);
    return plain ? integerOfText(*plain) : defaultValue;
}

// A missing entry gives the default after a trip through its text, rounded to six decimals:
// 0.1234567 comes back as 0.123457. After a reset the caller gets defaultValue itself, unrounded.
float KVUserDefault::getFloatForKey(const char* key, float defaultValue,
                                    const ReadCallback& callback) {
    const std::string text = textOfFloat(defaultValue);
    auto plain = readOrReset(key, KVEncryption::encryptString(text), text, callback);
    return plain ? floatOfText(*plain) : defaultValue;
}

// An empty default has an empty letter form, so a missing entry then takes the reset path, as it
// does for a bool, and reports false.
std::string KVUserDefault::getStringForKey(const char* key, const std::string& defaultValue,
                                           const ReadCallback& callback) {
    auto plain =
        readOrReset(key, KVEncryption::encryptString(defaultValue), defaultValue, callback);
    return plain ? *plain : defaultValue;
}

void KVUserDefault::removeValue(const char* key) {
    storage().deleteValueForKey(KVEncryption::encryptString(key));
}

} // namespace plinkzar
