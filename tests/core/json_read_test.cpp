/*
 * Checks the readers that stand between outside text and the game: parse_json() returns an empty
 * result for bad text, the getters return the caller's default for a missing key or wrong type,
 * and dump_json() writes text in a stable form. None of them may throw.
 */
#include "core/json_read.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pexo;

TEST(JsonRead, ParseRefusesGarbageAndDeepNestingWithoutThrowing) {
    // The depth limit is inclusive: MAX_JSON_DEPTH brackets pass, one more fails. The byte 0xFF is
    // not valid UTF-8.
    const std::pair<std::string, bool> cases[] = {
        {"{\"a\":[1,{\"b\":2}]}", true},
        {"", false},
        {"{\"a\":", false},
        {"{\"a\":\"\xff\"}", false},
        {std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']'), true},
        {std::string(MAX_JSON_DEPTH + 1, '[') + std::string(MAX_JSON_DEPTH + 1, ']'), false},
        {std::string(200000, '[') + std::string(200000, ']'), false},
        // Brackets inside texts are no nesting, escaped quotes do not end a text.
        {"{\"a\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}", true},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(parse_json(text).has_value(), ok) << text.substr(0, 40);
}

TEST(JsonRead, CheckedGetters) {
    Json o = {{"i", 5},    {"r", 5.7},     {"neg", -5.7},     {"s", "5"},
              {"b", true}, {"big", 1e300}, {"u", 5000000000u}};
    // Reals are cut towards zero, so -5.7 gives -5, and numbers too large for an int stop at its
    // maximum instead of wrapping.
    EXPECT_EQ(json_int(o, "i", 0), 5);
    EXPECT_EQ(json_int(o, "r", 0), 5);
    EXPECT_EQ(json_int(o, "neg", 0), -5);
    EXPECT_EQ(json_int(o, "s", -1), -1);
    EXPECT_EQ(json_int(o, "b", -1), -1);
    EXPECT_EQ(json_int(o, "big", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(json_int(o, "u", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(json_int(o, "missing", 9), 9);
    EXPECT_EQ(json_int(Json::array(), "i", 9), 9);
    EXPECT_EQ(json_real(o, "i", 0.0), 5.0);
    EXPECT_EQ(json_str(o, "i", "x"), "x");
    EXPECT_EQ(json_bool(o, "i", false), false);

    // The strict form takes 5.0 because nothing is lost, and refuses 5.7 and 1e12 instead of
    // cutting or clamping them.
    EXPECT_EQ(json_exact_int(Json(5.0)), 5);
    EXPECT_EQ(json_exact_int(Json(5.7)), std::nullopt);
    EXPECT_EQ(json_exact_int(Json("5")), std::nullopt);
    EXPECT_EQ(json_exact_int(Json(1e12)), std::nullopt);
    EXPECT_TRUE(json_same_type(Json(1), Json(2.5)));
    EXPECT_FALSE(json_same_type(Json(1), Json(true)));
}

TEST(JsonRead, DumpIsCompactSortedRawUtf8AndNeverThrows) {
    // The lone 0xC3 starts a two-byte character that never ends; it is written as U+FFFD, the
    // bytes EF BF BD.
    Json v = {{"z", 1}, {"a", {{"y", "ö"}, {"b", 1.5}}}, {"bad", std::string("x\xc3")}};
    EXPECT_EQ(dump_json(v), "{\"a\":{\"b\":1.5,\"y\":\"ö\"},\"bad\":\"x\xEF\xBF\xBD\",\"z\":1}");
}
