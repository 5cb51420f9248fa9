// The find window of the text entry dialog and the text measures dialog: what a search
// selects, and how the line spacing follows the height.

#include "fonts/window/CDLineSpecification.h"
#include "fonts/window/CDlgFindText.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FindText, FindsWordsAtTheEdgesOfTheTextAndNotInsideOtherWords)
{
    struct Case {
        const char* text;
        int from;
        const char* word;
        bool matchCase;
        bool wholeWord;
        int found;
    };
    // The result is the index of the word's first character, or -1 when there is none. In "xabx
    // ab" the hit at 1 has letters on both sides, so a whole-word search goes on to 5. In "ab ab"
    // a start at 1 is already past the first letter, so the next hit is at 3.
    const Case cases[] = {
        {"xx ab yy", 0, "ab", false, true, 3},  {"ab yy", 0, "ab", false, true, 0}, // at the very start
        {"xx ab", 0, "ab", false, true, 3},                                         // at the very end
        {"xx ab\nyy", 0, "ab", false, true, 3},                                     // before a line break
        {"xx ab, yy", 0, "ab", false, true, 3},                                     // before punctuation
        {"xabx ab", 0, "ab", false, true, 5}, // inside a word it is passed
        {"xab", 0, "ab", false, true, -1},      {"xab", 0, "ab", false, false, 1},
        {"ab ab", 1, "ab", false, true, 3}, // from the middle of the first
        {"xx aB", 0, "Ab", false, false, 3},    {"xx aB", 0, "Ab", true, false, -1},
        {"", 0, "ab", false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDlgFindText::FindInText(QString::fromUtf8(c.text), c.from, QString::fromUtf8(c.word),
                                           c.matchCase, c.wholeWord),
                  c.found);
    }
}

TEST(FindText, SelectsTheWordOnlyAndStartsAgainAfterTheLastOne)
{
    // Created before the first click, so that it collects the message of the third one.
    plat::ui::ScriptedResponder messages;
    QPlainTextEdit edit;
    edit.setPlainText("ab xx ab");
    CDlgFindText find;
    ASSERT_TRUE(find.Open(&edit));
    // Typed in capitals on purpose: the match-case box is not checked, so "ab" is still found.
    find.SetDlgItemText(CDlgFindText::IDC_SEARCH, "AB");
    find.CheckDlgButton(CDlgFindText::IDC_WHOLE_WORD, true);
    // The selection expected after each click: the words at 0 and 6, then an empty selection at
    // the start when no word is left, then the first word again.
    const struct {
        int start, end;
    } steps[] = {{0, 2}, {6, 8}, {0, 0}, {0, 2}};
    for (const auto& step : steps) {
        find.ClickButton(CDlgFindText::IDC_NEXT);
        EXPECT_EQ(edit.textCursor().selectionStart(), step.start);
        EXPECT_EQ(edit.textCursor().selectionEnd(), step.end);
    }
    // Four clicks give one message, from the click that found nothing.
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Calquerix a terminé la recherche dans le document."});
    find.ClickButton(CDlgFindText::IDCANCEL);
    EXPECT_FALSE(find.Window()->isVisible());
}

class TextMeasures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values go in before OnInitDialog, which fills the fields from them. They agree with
        // one another: 120 percent of a height of 10 is a spacing of 12.
        dialog.height = 10.0;
        dialog.lineSpacingPercent = 120.0;
        dialog.lineSpacing = 12.0;
        dialog.condenseX = dialog.condenseY = 100.0;
        dialog.length = 50.0;
        dialog.fontKind = "Police TrueType";
        dialog.fontName = "Arial";
        ASSERT_TRUE(dialog.OnInitDialog());
    }
    // Declared before the dialog, so it is made first and destroyed last and covers the dialog's
    // whole life.
    plat::ui::ScriptedResponder messages;
    CDLineSpecification dialog;
};

TEST_F(TextMeasures, LineSpacingFollowsItsPercentageAndTheHeight)
{
    EXPECT_TRUE(messages.Texts().empty()) << "showing the fields is no typing";
    // Each step builds on the one before. At height 10 a spacing of 6 is 60 percent, and 150
    // percent is a spacing of 15. A height of 20 then keeps the 150 percent and moves the spacing
    // to 30.
    const struct {
        int id;
        const char* typed;
        const char* spacing;
        const char* percent;
    } steps[] = {
        {CDLineSpecification::IDC_LINE_SPACING, "6", "6", "60"},
        {CDLineSpecification::IDC_LINE_SPACING_PERCENT, "150", "15", "150"},
        {CDLineSpecification::IDC_HEIGHT, "20", "30", "150"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        dialog.SetDlgItemText(step.id, step.typed);
        EXPECT_EQ(dialog.GetDlgItemText(CDLineSpecification::IDC_LINE_SPACING), step.spacing);
        EXPECT_EQ(dialog.GetDlgItemText(CDLineSpecification::IDC_LINE_SPACING_PERCENT), step.percent);
    }
    EXPECT_TRUE(messages.Texts().empty());
    // A height of 0 is refused at once and nothing is recomputed.
    dialog.SetDlgItemText(CDLineSpecification::IDC_HEIGHT, "0");
    EXPECT_EQ(messages.Texts().size(), 1u);
    // 150 percent of 0 would be 0, so the 30 shows that the refused height was not used.
    EXPECT_EQ(dialog.GetDlgItemText(CDLineSpecification::IDC_LINE_SPACING), "30");
}

TEST_F(TextMeasures, OkRefusesAnItalicAngleBeyondSixtyDegrees)
{
    // The limit itself is allowed in both directions. An accepted angle stands last, so the check
    // after the loop can read it from the dialog.
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"61", false}, {"-61", false}, {"60", true}, {"-60", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this, the messages for 61 and -61 would still be there when 60 is checked for
        // having none.
        messages.Clear();
        dialog.SetDlgItemText(CDLineSpecification::IDC_ITALIC, c.typed);
        EXPECT_EQ(dialog.OnOK(), c.accepted);
        EXPECT_EQ(messages.Texts().empty(), c.accepted);
    }
    EXPECT_EQ(dialog.italic, -60.0);
    EXPECT_EQ(dialog.fontName, "Arial");
}

} // namespace
