/*
 * Feeds property list text to parsePropertyList and checks the tree of PlistValue it returns. Good
 * input is read back through chained lookups and typed accessors, which answer a miss or a wrong
 * type with a null value or the caller's fallback instead of failing. Bad input must give nullopt
 * and a single log line, which a LogCapture alive during the parse collects. The last test builds
 * values by hand and compares them with parsed ones.
 */
#include "engine/files/PropertyList.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <limits>

using engine::parsePropertyList;
using engine::PlistValue;
using plinkzar_test::LogCapture;

namespace {

// Puts the XML declaration, the DOCTYPE and the plist element around a body, so tests that use it
// also prove that the parser gets past that header.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(PropertyList, NestedDictionariesArraysAndScalars) {
    auto root = parsePropertyList(plist(R"(
<dict>
  <key>bodies</key>
  <dict>
    <key>square</key>
    <dict>
      <key>anchorpoint</key><string>{ 0.5000,0.5000 }</string>
      <key>fixtures</key>
      <array>
        <dict>
          <key>filter_categoryBits</key><integer>1</integer>
          <key>filter_groupIndex</key><integer>-3</integer>
          <key>friction</key><real>0.2</real>
          <key>isSensor</key><false/>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key>
          <array>
            <array><string>{-32,-32}</string><string>{32,-32}</string></array>
            <array/>
          </array>
        </dict>
      </array>
    </dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>1</integer><key>enabled</key><true/></dict>
</dict>)"));
    ASSERT_TRUE(root.has_value());
    ASSERT_TRUE(root->isDictionary());
    EXPECT_EQ(root->keys(), (std::vector<std::string>{"bodies", "metadata"})) << "file order";

    const PlistValue& fixture = (*root)["bodies"]["square"]["fixtures"][0];
    ASSERT_TRUE(fixture.isDictionary());
    EXPECT_EQ(fixture.keyAt(0), "filter_categoryBits");
    EXPECT_EQ(fixture["filter_categoryBits"].asInt(), 1);
    EXPECT_EQ(fixture["filter_groupIndex"].asInt(), -3);
    EXPECT_FLOAT_EQ(fixture["friction"].asFloat(), 0.2f);
    EXPECT_TRUE(fixture["isSensor"].isBoolean());
    // The fallback is true, so a false answer can only be the stored value.
    EXPECT_FALSE(fixture["isSensor"].asBool(true));
    EXPECT_EQ(fixture["fixture_type"].asString(), "POLYGON");
    const PlistValue& polygons = fixture["polygons"];
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].size(), 2u);
    EXPECT_EQ(polygons[0][1].asString(), "{32,-32}");
    EXPECT_TRUE(polygons[1].isArray());
    // An empty array element is still an array of size 0, not a null value.
    EXPECT_TRUE(polygons[1].empty());
    EXPECT_EQ((*root)["bodies"]["square"]["anchorpoint"].asString(), "{ 0.5000,0.5000 }");
    EXPECT_TRUE((*root)["metadata"]["enabled"].asBool());
}

TEST(PropertyList, AccessorsConvertNumbersAndFallBackOnWrongTypes) {
    auto root = parsePropertyList(plist(R"(<dict>
      <key>i</key><integer>7</integer>
      <key>r</key><real>-2.75</real>
      <key>big</key><real>1e30</real>
      <key>s</key><string>12</string>
      <key>t</key><true/>
    </dict>)"));
    ASSERT_TRUE(root.has_value());
    const PlistValue& d = *root;
    EXPECT_FLOAT_EQ(d["i"].asFloat(), 7.0f);
    // A cast-like conversion: -2.75 becomes -2, where rounding down would give -3.
    EXPECT_EQ(d["r"].asInt(), -2) << "truncates towards zero";
    // 1e30 is far beyond the range of int, so the accessor stops at the largest int.
    EXPECT_EQ(d["big"].asInt(), std::numeric_limits<int>::max()) << "clamped";
    EXPECT_TRUE(d["i"].asBool());
    EXPECT_EQ(d["s"].asInt(99), 99) << "strings are not numbers";
    EXPECT_EQ(d["i"].asString("none"), "none");
    // The conversion goes one way: the integer 7 reads as true above, but a boolean does not read
    // as a number and the fallback 5 comes back.
    EXPECT_EQ(d["t"].asInt(5), 5);
    // Lookups that miss chain into null values and defaults.
    EXPECT_TRUE(d["missing"]["deeper"][3].isNull());
    EXPECT_FLOAT_EQ(d["missing"]["deeper"].asFloat(1.5f), 1.5f);
    // find tells a missing key by a null pointer, while the index operator gives a null value that
    // can be indexed further.
    EXPECT_EQ(d.find("missing"), nullptr);
    EXPECT_EQ(d["i"]["x"].asInt(4), 4) << "key lookup in a scalar";
    // A position past the last key gives an empty name.
    EXPECT_EQ(d.keyAt(99), "");
}

TEST(PropertyList, OtherScalarForms) {
    auto root = parsePropertyList(plist(R"(<array>
      <integer> 0x10 </integer>
      <integer>-42</integer>
      <string></string>
      <string>a &amp; b &lt;c&gt;</string>
      <date>2016-03-01T10:00:00Z</date>
      <data>
        SGVs
        bG8=
      </data>
      <real>3</real>
    </array>)"));
    ASSERT_TRUE(root.has_value());
    ASSERT_EQ(root->size(), 7u);
    // Hexadecimal is accepted and the spaces around the number are ignored: 0x10 is 16.
    EXPECT_EQ((*root)[0].asInt(), 16);
    EXPECT_EQ((*root)[1].asInt64(), -42);
    EXPECT_TRUE((*root)[2].isString());
    // The fallback "x" must not appear: an empty string element holds a real, empty value.
    EXPECT_EQ((*root)[2].asString("x"), "");
    EXPECT_EQ((*root)[3].asString(), "a & b <c>");
    EXPECT_EQ((*root)[4].asString(), "2016-03-01T10:00:00Z");
    // The base64 text is kept as text, with the line breaks and indentation between its two pieces
    // taken out.
    EXPECT_EQ((*root)[5].asString(), "SGVsbG8=");
    // The element decides the type, not the digits: 3 written as a real stays a real.
    EXPECT_TRUE((*root)[6].isReal());
}

TEST(PropertyList, BareValueRootAndDuplicateKeys) {
    // Neither a header nor a plist element is needed around the value.
    auto root =
        parsePropertyList("<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
                          "<key>a</key><integer>3</integer></dict>");
    ASSERT_TRUE(root.has_value());
    // Key "a" occurs twice but is listed once and keeps its first position, ahead of "b".
    EXPECT_EQ(root->keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((*root)["a"].asInt(), 3) << "the last value wins, in the first place";
}

TEST(PropertyList, MalformedInputGivesNulloptAndOneLogLine) {
    // The twenty-digit integer does not fit in 64 bits and is refused while parsing; it is not
    // clamped as a large real is when read with asInt.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key>",                              // unclosed
        "<plist/>",                                               // no value
        "<plist><dict><key>a</key></dict></plist>",               // key without value
        "<plist><dict><string>x</string></dict></plist>",         // value without key
        "<plist><integer>abc</integer></plist>",                  // not a number
        "<plist><integer>99999999999999999999</integer></plist>", // out of range
        "<plist><real>1.5x</real></plist>",
        "<plist><array><unknown/></array></plist>",
    };
    for (const char* xml : cases) {
        // A new capture for each case, so the count of one line belongs to this input alone.
        LogCapture log;
        EXPECT_FALSE(parsePropertyList(xml, "case.plist").has_value()) << xml;
        ASSERT_EQ(log.lines.size(), 1u) << xml;
        // The log line must carry the name passed as second argument, which tells the reader which
        // file was bad.
        EXPECT_NE(log.lines[0].find("case.plist"), std::string::npos) << log.lines[0];
    }
}

TEST(PropertyList, DeepNestingIsRefusedWithoutCrashing) {
    std::string xml;
    for (int i = 0; i < 5000; ++i) {
        xml += "<array>";
    }
    // Every array is closed again, so the markup is well formed and only its depth can be the
    // reason for the refusal.
    for (int i = 0; i < 5000; ++i) {
        xml += "</array>";
    }
    LogCapture log;
    EXPECT_FALSE(parsePropertyList(plist(xml)).has_value());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(PropertyList, BuildingAndEquality) {
    PlistValue d = PlistValue::makeDictionary();
    EXPECT_TRUE(d.set("k", PlistValue::makeInteger(1)));
    EXPECT_FALSE(d.append(PlistValue::makeInteger(2))) << "append is for arrays";
    PlistValue a = PlistValue::makeArray();
    // The counterpart of append on a dictionary: set needs a dictionary, and both report a wrong
    // container by returning false.
    EXPECT_FALSE(a.set("k", PlistValue()));
    EXPECT_TRUE(a.append(d));
    auto parsed = parsePropertyList("<array><dict><key>k</key><integer>1</integer></dict></array>");
    ASSERT_TRUE(parsed.has_value());
    // Equality looks at the contents through all levels: a parsed tree equals one built by hand
    // with the same values.
    EXPECT_EQ(*parsed, a);
    EXPECT_FALSE(*parsed == PlistValue::makeArray());
}

} // namespace
