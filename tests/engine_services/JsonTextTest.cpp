#include "engine/files/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonText;

namespace {

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonText, ReadsJsonNestedUpToTheLimit) {
    rapidjson::Document doc;
    EXPECT_EQ(JsonText::parse(R"({"a":[1,{"b":[true,null,"x"]}],"c":2.5})", doc), "");
    ASSERT_TRUE(doc.IsObject());
    EXPECT_DOUBLE_EQ(doc["c"].GetDouble(), 2.5);
    EXPECT_EQ(JsonText::parse(nested(JsonText::kMaxDepth), doc), "");
    EXPECT_TRUE(doc.IsArray());
}

// A file of a few hundred thousand '[' once overflowed the stack of the
// skeleton reader; now it is a document like any other malformed one.
TEST(JsonText, DeeperNestingAndBadTextAreRefusedSayingWhy) {
    rapidjson::Document doc;
    EXPECT_EQ(JsonText::parse(nested(JsonText::kMaxDepth + 1), doc),
              "nested deeper than 64 levels");
    EXPECT_TRUE(doc.IsNull());
    EXPECT_EQ(JsonText::parse(std::string(500000, '['), doc).rfind("Invalid value.", 0), 0u);
    EXPECT_EQ(JsonText::parse(nested(500000), doc), "nested deeper than 64 levels");
    EXPECT_EQ(JsonText::parse(R"({"a":1,})", doc), "Missing a name for object member. at byte 7");
    EXPECT_EQ(JsonText::parse("", doc), "The document is empty. at byte 0");
    EXPECT_TRUE(doc.IsNull());
}

} // namespace
