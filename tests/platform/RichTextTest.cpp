// HTML from the clipboard read into runs: faces, sizes, bold, italic, underline and colour of
// each run, paragraphs as line breaks, and nothing for input without text or too large.

#include "platform/system/RichText.h"

#include <gtest/gtest.h>

namespace {

using plat::system::ReadHtmlRuns;

TEST(RichText, ReadsFacesSizesWeightsSlantsUnderlinesAndColours)
{
    const auto runs = ReadHtmlRuns("<html><body><p><span style=\"font-family:Arial; font-size:24pt; "
                                   "font-weight:700; color:#ff8000\">Gras"
                                   "</span><i>pench\xC3\xA9</i><u style=\"color:#0000ff\">bleu</u>"
                                   "<font face=\"DejaVu Sans\">face</font></p></body></html>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Gras");
    EXPECT_EQ(runs[0].face, "Arial");
    EXPECT_DOUBLE_EQ(runs[0].pointSize, 24.0);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].colour, 0x0080FFu); // 0x00BBGGRR
    EXPECT_EQ(runs[1].text, "pench\xC3\xA9");
    EXPECT_TRUE(runs[1].italic);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_FALSE(runs[1].colour.has_value());
    EXPECT_TRUE(runs[2].underline);
    EXPECT_EQ(runs[2].colour, 0xFF0000u);
    EXPECT_EQ(runs[3].face, "DejaVu Sans");
}

TEST(RichText, ParagraphsAndLineBreaksBecomeCarriageReturns)
{
    const auto runs = ReadHtmlRuns("<p>un</p><p>deux<br>trois</p><p></p>");
    std::string text;
    for (const auto& run : runs)
        text += run.text;
    EXPECT_EQ(text, "un\rdeux\rtrois");
}

TEST(RichText, GivesNothingWithoutTextOrAboveTheLimit)
{
    EXPECT_TRUE(ReadHtmlRuns("").empty());
    EXPECT_TRUE(ReadHtmlRuns("<img src=\"x.png\"><p></p>").empty());
    EXPECT_TRUE(ReadHtmlRuns(std::string(plat::system::MaxRichTextBytes + 1, 'a')).empty());
}

} // namespace
