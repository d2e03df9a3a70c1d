/*
 * Tests the store that keeps settings under enciphered names with enciphered values. Most tests
 * write through the store and then look at the raw storage beneath it, or put damaged data there
 * and read it through the store. The read callback tells the two outcomes apart: true when the
 * stored state was left as it was, false when the default was written in its place. The last tests
 * check how stored texts are turned into numbers and bools, without any storage.
 */
#include "progress/KVUserDefault.h"

#include "TempDataFolder.h"
#include "progress/KVEncryption.h"

#include <climits>
#include <vector>

using namespace plinkzar;

using plinkzar_test::TempDataFolder;

namespace {

class KVUserDefaultTest : public TempDataFolder {
protected:
    std::shared_ptr<KVUserDefault> store = KVUserDefault::getInstance();

    /// The plain text stored for key, read past the store facade.
    std::string storedText(const char* key) {
        // The fallback "<missing>" is no valid letter form and decodes to an empty text, so a
        // missing entry and an unreadable one look the same here. Use hasEntry() to tell them
        // apart.
        return KVEncryption::decryptString(
            storage().getStringForKey(KVEncryption::encryptString(key), "<missing>"));
    }
    bool hasEntry(const char* key) { return storage().hasKey(KVEncryption::encryptString(key)); }

    /// Records every callback call.
    std::vector<bool> calls;
    KVUserDefault::ReadCallback recorder() {
        // Captures the fixture, so the callback must not be kept beyond the test. Calls add up
        // until the test clears them.
        return [this](bool decoded) { calls.push_back(decoded); };
    }
};

TEST_F(KVUserDefaultTest, StoresNamesAndValuesEnciphered) {
    store->setIntegerForKey("coins", -3);
    EXPECT_FALSE(storage().hasKey("coins"));
    ASSERT_TRUE(hasEntry("coins"));
    std::string raw = storage().getStringForKey(KVEncryption::encryptString("coins"));
    // "-3" is two bytes, which fit one block, so 16 letters.
    EXPECT_EQ(raw.size(), 16u);
    EXPECT_EQ(raw.find_first_not_of("KLMNOPQRSTUVWXYZABCDEFGHIJ"), std::string::npos);
    EXPECT_EQ(storedText("coins"), "-3");
    EXPECT_EQ(store->getIntegerForKey("coins", 0), -3);
}

TEST_F(KVUserDefaultTest, ValueTextsPerType) {
    store->setBoolForKey("b1", true);
    store->setBoolForKey("b0", false);
    store->setIntegerForKey("imin", INT_MIN);
    store->setIntegerForKey("imax", INT_MAX);
    // Both floats are exact in binary and need fewer than the six decimals that are stored, so
    // text and value can be compared without rounding.
    store->setFloatForKey("half", 0.5f);
    store->setFloatForKey("neg", -12.25f);
    store->setStringForKey("text", "hello world, a longer text");

    EXPECT_EQ(storedText("b1"), "1");
    EXPECT_EQ(storedText("b0"), "0");
    EXPECT_EQ(storedText("imin"), "-2147483648");
    EXPECT_EQ(storedText("half"), "0.500000");
    EXPECT_EQ(storedText("neg"), "-12.250000");

    // Each default is the opposite of the stored value, so a read that fell back to it would fail.
    EXPECT_TRUE(store->getBoolForKey("b1", false));
    EXPECT_FALSE(store->getBoolForKey("b0", true));
    EXPECT_EQ(store->getIntegerForKey("imin", 0), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("imax", 0), INT_MAX);
    EXPECT_FLOAT_EQ(store->getFloatForKey("half", 0), 0.5f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("neg", 0), -12.25f);
    EXPECT_EQ(store->getStringForKey("text", ""), "hello world, a longer text");
}

TEST_F(KVUserDefaultTest, ValuesSurviveANewStart) {
    store->setIntegerForKey("score_0", 1234);
    // There is no separate save call before this, so the setter alone has to be enough to keep the
    // value.
    storage().reload();
    EXPECT_EQ(store->getIntegerForKey("score_0", 0), 1234);
}

TEST_F(KVUserDefaultTest, DecodedReadReportsTrueOnce) {
    store->setIntegerForKey("Ses", 7);
    EXPECT_EQ(store->getIntegerForKey("Ses", 0, recorder()), 7);
    // Comparing the whole list also checks that the callback ran just once.
    EXPECT_EQ(calls, std::vector<bool>{true});
}

TEST_F(KVUserDefaultTest, MissingNonBoolKeysReadTheDefaultAndWriteNothing) {
    EXPECT_EQ(store->getIntegerForKey("coins", 42, recorder()), 42);
    EXPECT_FLOAT_EQ(store->getFloatForKey("speed", 1.5f, recorder()), 1.5f);
    EXPECT_EQ(store->getStringForKey("name", "anon", recorder()), "anon");
    // A missing entry is no failure for these types, so each read reports true. The extra
    // parentheses keep the macro from splitting its arguments at the commas.
    EXPECT_EQ(calls, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(hasEntry("coins"));
    EXPECT_FALSE(hasEntry("speed"));
    EXPECT_FALSE(hasEntry("name"));
}

TEST_F(KVUserDefaultTest, MissingBoolKeyWritesTheDefault) {
    EXPECT_TRUE(store->getBoolForKey("gplayconnected", true, recorder()));
    // Bools differ from the other types: a missing entry is handled like an unreadable one, so the
    // default is stored and the callback gets false.
    EXPECT_EQ(calls, std::vector<bool>{false});
    ASSERT_TRUE(hasEntry("gplayconnected"));
    EXPECT_EQ(storedText("gplayconnected"), "1");
}

// An entry that does not decode: damaged letters, a value written with
// another key, an empty value, a text with a byte of 0x80 or above.
TEST_F(KVUserDefaultTest, UnreadableValuesAreReplacedByTheDefault) {
    // A wrong key shows only in the bytes that come out. Other numbers here could by chance give a
    // readable text and make the test fail.
    const TeaKey otherKey = {9, 8, 7, 6};
    // The last text has 15 proper letters, one short of a block.
    const std::string unreadable[] = {
        "garbage",
        "",
        KVEncryption::encryptString("55", otherKey),
        KVEncryption::encryptString("\xC3\xA9l\xC3\xA8ve"),
        "KAKAKAKAKAKAKAK",
    };
    for (const std::string& raw : unreadable) {
        // The key names the entry that is damaged and has to be the one the lambda reads. The
        // default text is what must be stored after the read, in the format of that type.
        struct Getter {
            const char* key;
            std::function<void(KVUserDefault&, KVUserDefault::ReadCallback)> read;
            const char* defaultText;
        };
        const Getter getters[] = {
            {"i", [](KVUserDefault& s, auto cb) { EXPECT_EQ(s.getIntegerForKey("i", 9, cb), 9); },
             "9"},
            {"b", [](KVUserDefault& s, auto cb) { EXPECT_TRUE(s.getBoolForKey("b", true, cb)); },
             "1"},
            {"f",
             [](KVUserDefault& s, auto cb) { EXPECT_FLOAT_EQ(s.getFloatForKey("f", 2, cb), 2); },
             "2.000000"},
            {"s",
             [](KVUserDefault& s, auto cb) { EXPECT_EQ(s.getStringForKey("s", "d", cb), "d"); },
             "d"},
        };
        for (const Getter& g : getters) {
            // The list is shared by all getters, so it is emptied before each one.
            calls.clear();
            // Written straight to the storage, since the store itself would encipher the value
            // properly.
            storage().setStringForKey(KVEncryption::encryptString(g.key), raw);
            // A second entry under the unenciphered name. The read has to remove it when it
            // replaces the damaged value.
            storage().setStringForKey(g.key, "a clear copy");
            g.read(*store, recorder());
            EXPECT_EQ(calls, std::vector<bool>{false}) << g.key << " " << raw;
            EXPECT_EQ(storedText(g.key), g.defaultText) << g.key << " " << raw;
            EXPECT_FALSE(storage().hasKey(g.key)) << "entry under the plain name is dropped";
        }
    }
}

TEST_F(KVUserDefaultTest, TextsWithHighBytesReadBackAsAbsent) {
    // The setter takes the text without complaint, but the first read cannot decode it and stores
    // the default over it, so the name is gone for good.
    store->setStringForKey("name", "Zo\xC3\xAB");
    EXPECT_EQ(store->getStringForKey("name", "player"), "player");
    EXPECT_EQ(storedText("name"), "player");
}

TEST_F(KVUserDefaultTest, RemoveValueDeletesTheEncipheredEntry) {
    store->setIntegerForKey("pball", 2008);
    store->removeValue("pball");
    EXPECT_FALSE(hasEntry("pball"));
    // The default comes back and not the old 2008, so nothing is left of the value.
    EXPECT_EQ(store->getIntegerForKey("pball", 0), 0);
}

TEST_F(KVUserDefaultTest, KeysSharingTheirFirstEightBytesAreDistinct) {
    // Both names begin with "score_00", so their first 16 letters are the same. They differ only
    // in the second block, and an entry found by its first block alone would mix them up.
    store->setIntegerForKey("score_00000", 1);
    store->setIntegerForKey("score_00001", 2);
    EXPECT_EQ(store->getIntegerForKey("score_00000", 0), 1);
    EXPECT_EQ(store->getIntegerForKey("score_00001", 0), 2);
}

TEST(KVUserDefaultText, IntegerReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        int value;
    };
    // Reading stops at the first character that does not fit, and no digits give 0. Numbers out of
    // range stop at the limit: 2147483648, one above INT_MAX, gives INT_MAX and does not wrap
    // round to a negative number.
    for (Case c : {Case{"12", 12}, Case{"-3", -3}, Case{"+5", 5}, Case{"12abc", 12}, Case{"abc", 0},
                   Case{"-", 0}, Case{" 7", 7}, Case{"99999999999", INT_MAX},
                   Case{"-99999999999", INT_MIN}, Case{"2147483648", INT_MAX}}) {
        EXPECT_EQ(KVUserDefault::integerOfText(c.text), c.value) << c.text;
    }
}

TEST(KVUserDefaultText, FloatReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        float value;
    };
    // The same rule as for integers: "-1.25x" is read up to the x, and "x1" has no number at its
    // start, so it gives 0.
    for (Case c : {Case{"0.500000", 0.5f}, Case{"-1.25x", -1.25f}, Case{"3", 3.0f},
                   Case{"x1", 0.0f}, Case{"+2.5", 2.5f}}) {
        EXPECT_FLOAT_EQ(KVUserDefault::floatOfText(c.text), c.value) << c.text;
    }
}

TEST(KVUserDefaultText, BoolIsTrueOnlyForOne) {
    EXPECT_TRUE(KVUserDefault::boolOfText("1"));
    // The whole text has to match, unlike the number readers, which skip a leading space and would
    // take " 1" as 1.
    for (const char* text : {"0", "true", "11", " 1"}) {
        EXPECT_FALSE(KVUserDefault::boolOfText(text)) << text;
    }
}

} // namespace
