/*
 * Checks the text helpers: conversion between Windows-1252 and UTF-8, number formatting and
 * parsing, cutting, file names, and case handling. Most tests run small tables of inputs and
 * expected results with no shared state. The number test is the exception: it changes the
 * process's numeric locale and puts it back at the end.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace plat::text;

TEST(Text, Cp1252RoundTripsEveryDefinedByte)
{
    std::string all;
    // The loop also covers the bytes Windows-1252 leaves undefined, such as 0x81, so these must
    // survive the round trip too. The counter is an int because an unsigned char would never reach
    // 256.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Text, Cp1252MapsTheHighControlsAndLatin1)
{
    // The literals are split before "coupe" because a hex escape takes in every hex digit after
    // it, and c is one.
    struct Case {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"\x80", "\xE2\x82\xAC"}, // euro sign
        {"\x9C", "\xC5\x93"},     // oe ligature
        {"\xE9", "\xC3\xA9"},     // e acute
        {"D\xE9"
         "coupe",
         "D\xC3\xA9"
         "coupe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Text, CharactersOutsideTheCodePageAreReplaced)
{
    // The replacement is one question mark per character, not per byte: three bytes become a
    // single one here. In the truncated case below, the b after the lone lead byte is kept.
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD"
                           "b"),
              "a?b"); // a CJK character
    EXPECT_EQ(Utf8ToCp1252("a\xC3"
                           "b"),
              "a?b"); // truncated sequence
    EXPECT_FALSE(FitsCp1252("\xE4\xB8\xAD"));
    EXPECT_TRUE(FitsCp1252("\xC3\xA9\xE2\x82\xAC"));
}

TEST(Text, NumbersUseThePointWhateverTheLocale)
{
    // With a null locale this call only asks for the current setting. The result is copied because
    // a later setlocale call may overwrite it.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, when the machine has one.
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(Format("%.3f", 1.25), "1.250");
    EXPECT_EQ(FormatFixed(-0.5, 2), "-0.50");
    EXPECT_EQ(FormatShortest(0.1), "0.1");
    double v = 0;
    std::size_t used = 0;
    ASSERT_TRUE(ParseDouble(" 2.5x", v, &used));
    EXPECT_DOUBLE_EQ(v, 2.5);
    // The count includes the leading space: one for it and three for "2.5", stopping at the x.
    EXPECT_EQ(used, 4u);
    EXPECT_FALSE(ParseDouble("abc", v));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Text, CutUtf8NeverSplitsACharacter)
{
    const std::string e = "\xC3\xA9";        // two bytes
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    // A limit that falls inside a character drops the whole character. In the last case 254
    // letters and a two-byte é make 256 bytes, so a limit of 255 gives 254.
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"ab" + e, 3, "ab"}, // the cut would fall inside the é
        {"ab" + e, 4, "ab" + e},
        {"a" + euro + "b", 2, "a"},
        {"a" + euro + "b", 3, "a"},
        {"a" + euro + "b", 4, "a" + euro},
        {euro, 0, ""},
        {std::string(254, 'x') + e, 255, std::string(254, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutUtf8(c.text, c.maxBytes), c.expected);
    }
}

TEST(Text, NameAfterLastSeparatorTakesEitherSeparator)
{
    EXPECT_EQ(NameAfterLastSeparator("C:\\Fonts\\HELVE.VEX"), "HELVE.VEX");
    EXPECT_EQ(NameAfterLastSeparator("/home/u/doc.cqx"), "doc.cqx");
    EXPECT_EQ(NameAfterLastSeparator("a/b\\c"), "c");
    EXPECT_EQ(NameAfterLastSeparator("plain"), "plain");
    EXPECT_EQ(NameAfterLastSeparator("folder/"), "");
}

TEST(Text, ComparisonsIgnoreTheCaseOfAsciiLetters)
{
    EXPECT_TRUE(EqualNoCase("Helve.VEX", "helve.vex"));
    EXPECT_FALSE(EqualNoCase("helve.vex", "helve.ve"));
    EXPECT_FALSE(EqualNoCase("a", "b"));
    // Letters beyond ASCII are compared as they are.
    EXPECT_FALSE(EqualNoCase("\xC3\xA9", "\xC3\x89"));
    EXPECT_TRUE(EndsWithNoCase("DRAWING.Emf", ".emf"));
    EXPECT_TRUE(EndsWithNoCase("x", ""));
    EXPECT_FALSE(EndsWithNoCase("emf", ".emf"));
    EXPECT_FALSE(EndsWithNoCase("drawing.emf.svg", ".emf"));
}

TEST(Text, UpperCaseOfWindows1252Letters)
{
    // Lowering the byte by 0x20 is not enough for these letters: ÿ, š and œ have capitals
    // elsewhere in the code page, ß has none there, and ÷ would turn into ×. The lone 0xFF would
    // be ÿ in Windows-1252 but must stay as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"rouge", "ROUGE"},
        {"déjà vu", "DÉJÀ VU"},
        {"œuvre", "ŒUVRE"},
        {"ÿšž", "ŸŠŽ"},
        {"ß÷1", "ß÷1"},
        // A byte that is not UTF-8 stays as it is.
        {std::string("a") + '\xFF' + "b", std::string("A") + '\xFF' + "B"},
        {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UpperLatin(in), out) << in;
}
