// The text menu's font command: what the font dialog opens with, what an accepted font does to
// the selected text (one undo level, a modified document) and to the current text font, what
// a cancelled one leaves; and when the text menu's commands are enabled.

#include "app/CCalquerixApp.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/ETextLine.h"
#include "fonts/window/CDlgPolice.h"
#include "fonts/elements/CurrentTextFont.h"
#include "tools/CurrentTool.h"

#include <QListWidget>

#include <cstring>

namespace {

// The face name is a fixed array and need not end in a zero when it is full, so the length is
// bounded by the array's size.
std::string FaceOf(const plat::gdi::FontRecord& font)
{
    return std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName));
}

// Fixture that answers the font dialog without showing it. RunFontCommand installs a runner, sends
// 33008 to the view, copies what the dialog opened with and lets the test's function choose,
// accept or cancel. The tests then compare the document and the current text settings.
class TextMenuCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        // The font list belongs to the application and outlives a test, so it is filled just when
        // it is still empty. The current font and style are shared in the same way and are saved
        // here for TearDown.
        ViewDocumentTest::SetUp();
        if (TheApp().installedFonts.empty())
            TheApp().EnumerateFonts(1);
        savedFont = CurrentTextSettings().CurrentTextFont;
        savedStyle = CurrentTextSettings().CurrentTextStyle;
    }
    void TearDown() override
    {
        // The runner refers to this fixture, so it must be gone before the fixture is. The
        // settings are put back whether or not the test changed them.
        plat::ui::Dialog::SetModalRunner(nullptr);
        EditTextSettings().CurrentTextFont = savedFont;
        EditTextSettings().CurrentTextStyle = savedStyle;
        ViewDocumentTest::TearDown();
    }
    ETextLine* AddLine(const std::string& text, bool selected)
    {
        plat::gdi::FontRecord font{};
        std::strcpy(font.faceName, "Liberation Sans");
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.5, 1000, 5000, nullptr, nullptr, "Liberation Sans", 1, font, 0);
        ETextLine* added = Add(std::move(line));
        added->Select(selected);
        doc.RecomputeSelectionKinds(doc.elements);
        return added;
    }
    // Runs the font command; the dialog as it opened is kept in `opened`.
    void RunFontCommand(std::function<int(CDlgPolice&)> answer)
    {
        // The runner holds a reference to the fixture and its own copy of the answer.
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgPolice>([&, answer](CDlgPolice& dialog) {
                // Copied before the answer runs, because choosing a font or pressing OK may change
                // these fields.
                opened = {dialog.sampleText, dialog.selectedName, dialog.fontKind, dialog.openingHeight};
                return answer(dialog);
            }));
        ASSERT_TRUE(view.Handle(33008));
    }
    // Selects the family by its exact name and presses OK. A family that is not in the list, or an
    // OK the dialog refuses, comes back as a cancel, so the test fails on its expectations instead
    // of using a missing row.
    static int ChooseFamily(CDlgPolice& dialog, const std::string& family)
    {
        auto* list = dialog.Item<QListWidget>(CDlgPolice::IDC_FONT_LIST);
        const auto rows = list->findItems(QString::fromStdString(family), Qt::MatchExactly);
        if (rows.isEmpty())
            return plat::ui::Dialog::IDCANCEL;
        dialog.OnFontSelected(list->row(rows.front()));
        return dialog.OnOK() ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
    }
    bool Enabled(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui.enabled;
    }

    // The kind starts at -1 because 0 is a value the tests expect; a dialog that never opened is
    // thus told apart.
    struct Opened {
        std::string sample, name;
        int kind = -1;
        double height = 0.0;
    } opened;
    TextFontChoice savedFont;
    TextStyleSettings savedStyle;
};

TEST_F(TextMenuCommands, AnAcceptedFontChangesTheSelectedLineInOneUndoLevelAndMarksTheDocument)
{
    ETextLine* line = AddLine("Abc", true);
    doc.SetModifiedFlag(false);
    const int32_t levels = doc.docUndoLevel;

    RunFontCommand([](CDlgPolice& dialog) { return ChooseFamily(dialog, "Liberation Serif"); });

    // Compares the first three characters alone, so the sample may go on after the line's text.
    EXPECT_EQ(opened.sample.substr(0, 3), "Abc");
    EXPECT_EQ(opened.kind, 0);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_NE(doc.GetUndoMenuText().find("Changement de police"), std::string::npos);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, 1);
    // Searching backwards from position 0 is a test for a prefix: the stored name may carry more
    // after the family.
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name.rfind("Liberation Serif", 0), 0u);
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(FaceOf(c.m_logFont), "Liberation Serif");

    auto dc = view.CreateClientDC();
    doc.Undo(&view, dc.get());
    // Fetched from the list again, since Undo may put another object in the place of the line held
    // above.
    const ETextLine* back = doc.elements.back()->GetTextLine();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(FaceOf(back->m_chars.front().m_logFont), "Liberation Sans");
}

TEST_F(TextMenuCommands, AOneCharacterLineOpensOnTheSampleWordAndTheLastFont)
{
    AddLine("", true);
    EditTextSettings().CurrentTextFont.name = "Liberation Mono";
    // Set to 1 so that the 0 expected below cannot simply be the current font's kind.
    EditTextSettings().CurrentTextFont.kind = 1;
    RunFontCommand([](CDlgPolice&) { return plat::ui::Dialog::IDCANCEL; });
    EXPECT_EQ(opened.sample, "Calquerix");
    EXPECT_EQ(opened.kind, 0);
}

// The harder kind of cancel: the dialog has already accepted a family through OnOK when OnCancel
// runs, so whatever the choice changed has to be taken back.
TEST_F(TextMenuCommands, CancelLeavesTheFontTheHeightAndTheDocumentAsTheyWere)
{
    AddLine("Abc", true);
    doc.SetModifiedFlag(false);
    EditTextSettings().CurrentTextStyle.height = 2.5;
    const TextFontChoice before = CurrentTextSettings().CurrentTextFont;
    const int32_t levels = doc.docUndoLevel;
    RunFontCommand([](CDlgPolice& dialog) {
        ChooseFamily(dialog, "Liberation Serif");
        dialog.OnCancel();
        return plat::ui::Dialog::IDCANCEL;
    });
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.name, before.name);
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, before.kind);
    EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, 2.5);
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_FALSE(doc.IsModified());
}

// The current height is 3.0 beforehand, which shows that the 1.0 in the dialog is not taken from
// it. Accepting without a change then replaces 3.0 by 1.0, and with no line to alter the document
// stays unmodified.
TEST_F(TextMenuCommands, TheTextToolWithoutALineOpensAtOneInchAndMakesItTheHeight)
{
    CurrentToolId = TextToolId;
    EditTextSettings().CurrentTextStyle.height = 3.0;
    RunFontCommand([](CDlgPolice& dialog) {
        return dialog.OnOK() ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
    });
    EXPECT_EQ(opened.height, 1.0);
    EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, 1.0);
    EXPECT_FALSE(doc.IsModified());
}

// One line serves for the whole table; a case changes just its selection and the current tool.
// With tool 1, command 33082 follows the selection, while 33008 is enabled even without one. With
// tool 32, 33008 is disabled although the line is selected.
TEST_F(TextMenuCommands, EnableRules)
{
    AddLine("Abc", true);
    const struct {
        int id;
        int32_t tool;
        bool selected;
        bool enabled;
    } cases[] = {
        {33008, 1, false, true},  {33008, 32, true, false}, {33008, 3, false, true}, {33082, 1, true, true},
        {33082, 1, false, false}, {33082, 3, false, true},  {33082, 5, true, false}, {33086, 1, true, true},
        {33086, 32, true, false}, {33087, 1, false, false}, {33088, 3, true, true},
    };
    for (const auto& c : cases) {
        CurrentToolId = c.tool;
        doc.elements.back()->Select(c.selected);
        doc.RecomputeSelectionKinds(doc.elements);
        EXPECT_EQ(Enabled(c.id), c.enabled) << c.id << " tool " << c.tool << " selected " << c.selected;
    }
}

} // namespace
