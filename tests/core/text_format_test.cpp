/*
 * Compares the results of TextFormat::fill with fixed texts, one row for each kind of placeholder,
 * argument or mistake. What can't be filled stays in the text as it was.
 */
#include "core/text_format.h"

#include <gtest/gtest.h>

using namespace pexo;

TEST(TextFormat, FillTable) {
    struct Case {
        std::string got;
        const char* want;
    };
    // Arguments are used up from left to right. %d cuts off the fraction, so 7.9 gives 7, and
    // prints a text as it is. Only the first %d gets the 1 in "%d von %d".
    const Case cases[] = {
        {TextFormat::fill("Punkte: %d", {12}), "Punkte: 12"},
        {TextFormat::fill("%s hat %d Münzen", {"Pexo", 3}), "Pexo hat 3 Münzen"},
        {TextFormat::fill("Zeit: %.1f s", {12.345}), "Zeit: 12.3 s"},
        {TextFormat::fill("%.2f", {2}), "2.00"},
        {TextFormat::fill("%d", {7.9}), "7"},
        {TextFormat::fill("%d", {"viele"}), "viele"},
        {TextFormat::fill("%s", {2.5}), "2.5"},
        {TextFormat::fill("100%%", {}), "100%"},
        {TextFormat::fill("%d von %d", {1}), "1 von %d"},        // missing argument
        {TextFormat::fill("nur Text", {1, 2, "x"}), "nur Text"}, // extra arguments
        {TextFormat::fill("%x und %n", {1}), "%x und %n"},       // not ours: kept, nothing consumed
        {TextFormat::fill("%03d|%-3d|%3s", {7, 7, "a"}), "007|7  |  a"},
        {TextFormat::fill("%999999999d", {1}), "%999999999d"}, // absurd width
        {TextFormat::fill("%.99f", {1.0}), "%.99f"},
        {TextFormat::fill("Ende %", {1}), "Ende %"},
        {TextFormat::fill("%s", {std::string("ä\xff")}), "ä\xff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}
