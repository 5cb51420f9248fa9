// "Écriture rapide" answered through the quick-edit dialog: a new text at the page's corner,
// an existing line rewritten in one undo level, tabs expanded by each rule, and the current
// text settings left as they were.

#include "support/ViewDocumentFixtures.h"
#include "support/LiveElements.h"
#include "support/StrokeFontFolderScope.h"

#include "dialogs/SDlgFastTexte.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using plat::ui::Dialog;

// Runs the quick-write command on an empty document or on one selected line, with a runner
// answering the dialog. SetUp saves the current font and style before pointing them at a stroke
// font of height 0.5, and TearDown puts them back. Answer only installs the runner, so it is
// called before RunCommand; when the dialog opens, the runner notes the text it came with, then
// types, sets the colour and clicks. The tests fetch the lines from the document afresh after a
// command or an undo rather than rely on an earlier list.
constexpr int QuickWriteId = 33200;

class QuickWriteCommand : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
        plat::Profile::Application().WriteInt("Preference", "UnitFont", 1);
        savedFont = CurrentTextSettings().CurrentTextFont;
        savedStyle = CurrentTextSettings().CurrentTextStyle;
        EditTextSettings().CurrentTextFont.name = folder.path + "/HELVE.VEX";
        EditTextSettings().CurrentTextFont.kind = 0;
        EditTextSettings().CurrentTextStyle.height = 0.5;
    }
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        EditTextSettings().CurrentTextFont = savedFont;
        EditTextSettings().CurrentTextStyle = savedStyle;
        ViewDocumentTest::TearDown();
    }

    // Types the text into the dialog (lines joined by "\n") and accepts, or cancels.
    void Answer(const std::string& text, uint32_t colour, bool accept = true)
    {
        // Answer returns before the dialog opens, so text, colour and accept are captured by
        // value; references to them would dangle by then.
        Dialog::SetModalRunner(
            Dialog::RunnerFor<SDlgFastTexte>([this, text, colour, accept](SDlgFastTexte& d) {
                d.OnInitDialog();
                // Read before the box is overwritten, so it holds what the command handed to the
                // dialog.
                shownText = d.m_text;
                d.Item<QPlainTextEdit>(SDlgFastTexte::IDC_TEXT)->setPlainText(QString::fromStdString(text));
                d.m_color = colour;
                d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
                return d.GetResult();
            }));
    }
    std::vector<ETextLine*> Lines() { return LiveTextLines(doc); }

    // As a member it is ready before SetUp builds the font path from it, and it lasts until after
    // TearDown.
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    ScopedGeometrySettings geometry_;
    TextFontChoice savedFont;
    TextStyleSettings savedStyle;
    std::string shownText;
};

TEST_F(QuickWriteCommand, WithoutALineTheTextArrivesAtThePageCornerInOneLevelAndTabsEveryFive)
{
    Answer("a\tb\tc", 0x0000FF);
    view.RunCommand(QuickWriteId);

    ASSERT_EQ(Lines().size(), 1u);
    ETextLine* line = Lines()[0];
    // The first tab gives four spaces, 5 less the one character before it. The second gives two, 5
    // less the three typed before it (a, tab, b), so the count runs over the typed text and not
    // the expanded one.
    EXPECT_EQ(line->GetText(), "a    b  c");
    EXPECT_EQ(line->m_fontFile, CurrentTextSettings().CurrentTextFont.name) << "the current stroke font";
    EXPECT_NEAR(ETextLine::GetCharacterScale(line->m_chars[0]), 0.5, 1e-9);
    EXPECT_EQ(line->m_chars[0].m_brushColor, 0x0000FFu);
    EXPECT_EQ(line->m_chars[0].m_penStyle, 5) << "no outline";
    EXPECT_NEAR(line->m_chars[0].m_matrix.m02, 0.0, 1.0);
    // Moved up by the page height: the first line stands at the page's upper edge.
    EXPECT_GE(line->m_chars[0].m_matrix.m12, doc.pageHeight);
    // 5000 units are half an inch, so the line may stand only that far above the page's edge.
    EXPECT_LT(line->m_chars[0].m_matrix.m12, doc.pageHeight + 5000);
    EXPECT_EQ(doc.docUndoLevel, 1);
    ASSERT_EQ(doc.undoLabels.size(), 1u);
    EXPECT_EQ(doc.undoLabels[0], 2438u);
    EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, 0.5) << "the current settings are as before";
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, 0);

    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(QuickWriteCommand, ASelectedLineIsRewrittenInItsOwnFontWithTabsEverySix)
{
    auto made = std::make_unique<ETextLine>();
    // The line's height of 0.25 differs from the current 0.5, so the checks below can tell the
    // line's own style from the current one.
    made->SetText("OLD", 0.25, 1000, 2000, nullptr, nullptr, folder.path + "/HELVE.VEX", 0, {}, 1);
    ETextLine* line = Add(std::move(made));
    line->Select(true);
    // The line was selected directly on the element, so the document's selection kinds are brought
    // up to date by hand.
    doc.RecomputeSelectionKinds(doc.elements);
    // Cleared so that IsModified below speaks for the command alone, not for the setup.
    doc.SetModified(false);
    const int32_t levels = doc.docUndoLevel;

    Answer("a\tb\tc\nd", 0x00FF00);
    view.RunCommand(QuickWriteId);
    EXPECT_EQ(shownText, "OLD") << "the dialog shows the line's text";

    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], line) << "the same line, not a new one";
    // Here the tabs give five and four spaces: 6 less one letter, then 6 less two, the earlier tab
    // not being counted. The line break typed as "\n" is held as "\r" within the same line.
    EXPECT_EQ(line->GetText(), "a     b    c\rd");
    EXPECT_EQ(line->m_chars[0].m_fontFile, folder.path + "/HELVE.VEX");
    EXPECT_NEAR(ETextLine::GetCharacterScale(line->m_chars[0]), 0.25, 1e-6);
    EXPECT_EQ(line->m_chars[0].m_brushColor, 0x00FF00u);
    // The rewrite, then the left justification the dialog asked for, each its own level.
    ASSERT_EQ(doc.docUndoLevel, levels + 2);
    // Labels count from zero, so the index equal to the old level is the first new one, the
    // rewrite; the justification follows it.
    EXPECT_EQ(doc.undoLabels[static_cast<std::size_t>(levels)], 2702u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, folder.path + "/HELVE.VEX");
    EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, 0.5);

    // Two undos, the justification first and then the rewrite, bring the old text back.
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->GetText(), "OLD");
}

TEST_F(QuickWriteCommand, ATrueTypeCurrentFontShowsTwentyPixelsOfItsFaceAndCancelChangesNothing)
{
    EditTextSettings().CurrentTextFont.kind = 1;
    EditTextSettings().CurrentTextFont.name = "Liberation Sans";
    EditTextSettings().CurrentTextFont.record = {};
    // Underline is switched on so that the 0 expected below proves the dialog's font does not take
    // it over.
    EditTextSettings().CurrentTextFont.record.underline = 1;
    std::optional<plat::gdi::FontRecord> shownFont;
    std::string shownName;
    Dialog::SetModalRunner(Dialog::RunnerFor<SDlgFastTexte>([&](SDlgFastTexte& d) {
        // Noted before OnInitDialog runs, so these are the values set by the command.
        shownFont = d.m_editFont;
        shownName = d.m_fontName;
        d.OnInitDialog();
        d.ClickButton(Dialog::IDCANCEL);
        return d.GetResult();
    }));
    view.RunCommand(QuickWriteId);
    // Still empty if the dialog never opened; the test then stops before reading through it.
    ASSERT_TRUE(shownFont);
    // In a Windows-style font record a negative height measures the characters themselves, without
    // the internal leading, here 20 pixels.
    EXPECT_EQ(shownFont->height, -20);
    EXPECT_EQ(shownFont->underline, 0);
    EXPECT_EQ(shownName, "Liberation Sans");
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_EQ(doc.docUndoLevel, 0);
}

} // namespace
