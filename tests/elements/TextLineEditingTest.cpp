// Typing, caret keys and deleting in a text line laid out in a shipped stroke font: positions
// come back, one end-of-text character stays, lines join and wrap.

#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "fonts/CurrentTextFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class Editing : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 1.0, 500, 700, nullptr, nullptr, folder.path + "/HELVE.VEX", 0, {}, 1);
        return line;
    }
    static std::vector<std::pair<long, long>> Origins(const ETextLine& line)
    {
        std::vector<std::pair<long, long>> origins;
        for (const CCaractere& c : line.m_chars)
            origins.emplace_back(std::lround(c.m_matrix.m02), std::lround(c.m_matrix.m12));
        return origins;
    }
    static int EndCharacters(const ETextLine& line)
    {
        int count = 0;
        for (const CCaractere& c : line.m_chars)
            count += c.m_code == 1;
        return count;
    }

    // These cases insert at the caret; the toggle starts off.
    void SetUp() override { TextInsertToggle = true; }
    void TearDown() override { TextInsertToggle = false; }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
};

TEST_F(Editing, TypingMovingAndDeletingKeepPositionsAndOneEndCharacter)
{
    auto line = Make("SIGN");
    const auto start = Origins(*line);
    line->HandleEditKey(nullptr, nullptr, 0x24, false); // Home
    EXPECT_EQ(line->m_caretIndex, 0);
    line->HandleEditKey(nullptr, nullptr, 0x27, false); // Right
    line->HandleEditKey(nullptr, nullptr, 0x27, false);
    EXPECT_EQ(line->m_caretIndex, 2);
    line->TypeKey(nullptr, nullptr, 'X');
    EXPECT_EQ(line->GetText(), "SIXGN");
    EXPECT_EQ(line->m_caretIndex, 3);
    EXPECT_EQ(EndCharacters(*line), 1);
    line->TypeKey(nullptr, nullptr, 8); // backspace
    EXPECT_EQ(line->GetText(), "SIGN");
    EXPECT_EQ(line->m_caretIndex, 2);
    EXPECT_EQ(Origins(*line), start) << "the rest of the line moves back where it was";

    line->HandleEditKey(nullptr, nullptr, 0x2E, false); // Delete at the caret
    EXPECT_EQ(line->GetText(), "SIN");
    line->HandleEditKey(nullptr, nullptr, 0x23, true); // Ctrl+End
    EXPECT_EQ(line->m_caretIndex, 3);
    line->HandleEditKey(nullptr, nullptr, 0x2E, false);
    EXPECT_EQ(line->GetText(), "SIN") << "the end character is never deleted";
    EXPECT_EQ(EndCharacters(*line), 1);

    line->DeleteRange(nullptr, nullptr, 0, static_cast<int32_t>(line->m_chars.size()) - 1);
    EXPECT_EQ(line->GetText(), "");
    EXPECT_EQ(line->m_caretIndex, 0);
    EXPECT_EQ(EndCharacters(*line), 1);
}

TEST_F(Editing, DeletingALineBreakJoinsTheLines)
{
    auto joined = Make("ABC");
    auto line = Make("AB\rC\rD");
    line->DeleteRange(nullptr, nullptr, 2, 2);
    EXPECT_EQ(line->GetText(), "ABC\rD");
    EXPECT_EQ(Origins(*line)[2], Origins(*joined)[2]) << "C goes where the break stood";
    EXPECT_EQ(Origins(*line)[4].second, 700 - 12000) << "D moves up one line";

    auto selection = Make("ABCD");
    selection->m_selectionFirst = 1;
    selection->m_selectionLast = 2;
    selection->HandleEditKey(nullptr, nullptr, 0x2E, false);
    EXPECT_EQ(selection->GetText(), "AD");
    EXPECT_EQ(selection->m_selectionFirst, -1);
    EXPECT_EQ(selection->m_caretIndex, 1);
}

TEST_F(Editing, WrapBreaksPastTheWidthAndEndsLeftOfTheText)
{
    auto line = Make("AB CD");
    const int32_t x = static_cast<int32_t>(line->m_chars[2].m_matrix.m02);
    line->WrapAtWidth(nullptr, x, nullptr);
    EXPECT_GE(line->GetLineCount(), 2);
    EXPECT_EQ(EndCharacters(*line), 1);

    auto left = Make("AB");
    left->WrapAtWidth(nullptr, -100000, nullptr);
    EXPECT_EQ(left->GetText(), "A\rB") << "every character after the first of a line is past x";
}

TEST_F(Editing, ReplaceTextRetypesFromTheFirstCharacterInItsStyle)
{
    auto fresh = Make("NEW\rX");
    auto line = Make("OLD TEXT");
    CCaractere first = line->m_chars[0];
    first.m_penWidth = 9;
    line->StoreCharacter(0, first);
    line->ReplaceText("NEW\rX", nullptr, nullptr, 0);
    EXPECT_EQ(line->GetText(), "NEW\rX");
    EXPECT_EQ(Origins(*line), Origins(*fresh));
    EXPECT_EQ(EndCharacters(*line), 1);
    EXPECT_EQ(line->m_caretIndex, 5);
    EXPECT_EQ(line->m_chars[2].m_penWidth, 9) << "the new text takes the first character's style";

    line->ReplaceText("", nullptr, nullptr, 0);
    ASSERT_EQ(line->m_chars.size(), 1u);
    EXPECT_EQ(Origins(*line)[0], Origins(*fresh)[0]);
}

} // namespace

namespace {

std::vector<long> OriginXs(const std::string& text, int32_t deleteAt)
{
    plat::gdi::FontRecord font;
    std::strncpy(font.faceName, "Liberation Sans", sizeof font.faceName - 1);
    font.weight = 400;
    ETextLine line;
    line.SetText(text, 1.0, 0, 0, nullptr, nullptr, "Liberation Sans", 1, font, 0);
    if (deleteAt >= 0)
        line.DeleteRange(nullptr, nullptr, deleteAt, deleteAt);
    std::vector<long> xs;
    for (const CCaractere& c : line.m_chars)
        xs.push_back(std::lround(c.m_matrix.m02));
    return xs;
}

TEST(EditingKerning, DeletingBetweenKernedPairsLeavesTheTextAsIfTypedWithout)
{
    // Liberation Sans kerns A and V, T and A.
    EXPECT_NE(OriginXs("AV", -1)[1], OriginXs("AA", -1)[1]) << "the pair is kerned";
    EXPECT_EQ(OriginXs("AVA", 1), OriginXs("AA", -1));
    EXPECT_EQ(OriginXs("TAT", 1), OriginXs("TT", -1));
}

} // namespace

namespace {

class Overwrite : public Editing {};

TEST_F(Overwrite, TypingWithInsertOffReplacesTheCharacterAtTheCaret)
{
    auto line = Make("SIGN");
    auto wide = Make("SMGN");
    line->HandleEditKey(nullptr, nullptr, 0x24, false); // Home
    line->HandleEditKey(nullptr, nullptr, 0x27, false); // Right: the caret stands on I
    TextInsertToggle = false;
    line->TypeKey(nullptr, nullptr, 'M');
    EXPECT_EQ(line->GetText(), "SMGN");
    EXPECT_EQ(line->m_caretIndex, 2);
    EXPECT_EQ(EndCharacters(*line), 1);
    EXPECT_EQ(Origins(*line), Origins(*wide)) << "the rest of the line follows the wider letter";

    line->HandleEditKey(nullptr, nullptr, 0x23, true); // Ctrl+End
    line->TypeKey(nullptr, nullptr, 'S');
    EXPECT_EQ(line->GetText(), "SMGNS") << "at the end of the text a character is always added";
    EXPECT_EQ(EndCharacters(*line), 1);
}

TEST_F(Overwrite, ALineBreakIsNeverReplaced)
{
    auto line = Make("A\rB");
    line->HandleEditKey(nullptr, nullptr, 0x24, true);  // Ctrl+Home
    line->HandleEditKey(nullptr, nullptr, 0x27, false); // the caret stands on the break
    TextInsertToggle = false;
    line->TypeKey(nullptr, nullptr, 'C');
    EXPECT_EQ(line->GetText(), "AC\rB");
}

} // namespace
