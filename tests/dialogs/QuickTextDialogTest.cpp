// The quick text-edit dialog: the text it gives back, the alignment codes, the height and its
// units, the text files it reads and writes (odd ones included), case changes, the font
// chooser and the fitting of the edit box.

#include "app/CCalquerixApp.h"
#include "dialogs/SDlgFastTexte.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/system/Screen.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shared ground for the dialog's tests: a known height unit, a file name of its own, captured
// messages, and helpers that act on the controls as a user would.
class QuickTextDialog : public ::testing::Test {
protected:
    // Unit 1 is inches, the unit in which m_height goes into the dialog. Starting there, heights
    // are shown unconverted unless a test picks another unit.
    void SetUp() override { plat::Profile::Application().WriteInt("Preference", "UnitFont", 1); }
    void TearDown() override
    {
        // The responders are registered by address and are locals of the test bodies, so they no
        // longer exist at this point. Clearing them keeps a later test from calling into a dead
        // object.
        plat::ui::SetFileDialogResponder(nullptr);
        plat::ui::SetChooserResponder(nullptr);
        // The overload with an error code does not throw, which matters for the tests that wrote
        // no file.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    static QPlainTextEdit& Edit(SDlgFastTexte& dialog)
    {
        return *dialog.Item<QPlainTextEdit>(SDlgFastTexte::IDC_TEXT);
    }
    static void Select(SDlgFastTexte& dialog, int start, int end)
    {
        // The positions count characters of the edit box, not UTF-8 bytes: 1 to 6 in "Abc déf"
        // selects "bc dé". The cursor has to be set back on the edit box, as textCursor returns a
        // copy.
        QTextCursor cursor = Edit(dialog).textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        Edit(dialog).setTextCursor(cursor);
    }
    static void ChooseUnit(SDlgFastTexte& dialog, int unit)
    {
        // Selecting the entry and calling the handler are two steps; the handler is what converts
        // the height shown.
        dialog.Item<plat::ui::ComboBox>(SDlgFastTexte::IDC_UNIT)->SetCurSel(unit);
        dialog.OnUnitCloseUp();
    }

    // Gives the same path to open and save requests alike and keeps each request, so that a test
    // can look at how it was asked. The path can be changed between clicks.
    struct AnswerFile : plat::ui::FileDialogResponder {
        explicit AnswerFile(std::string path) : path(std::move(path)) {}
        std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
        {
            requests.push_back(request);
            return path;
        }
        std::string path;
        std::vector<plat::ui::FileDialogRequest> requests;
    };

    // The process id keeps test processes that run side by side from sharing the file.
    std::string file = (std::filesystem::temp_directory_path() /
                        ("calquerix-quicktext-" + std::to_string(::getpid()) + ".txt"))
                           .string();
    plat::ui::ScriptedResponder messages;

private:
    ScopedGeometrySettings geometry_;
    ScopedSettings settings_;
};

TEST_F(QuickTextDialog, GivesBackTheLinesJoinedByCrWithoutTrailingBlanks)
{
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"a\n\nb", "a\r\rb"},
        {"a  \nb\t", "a\rb"},
        // A line of blanks goes with the empty lines just before it.
        {"a\n\n   ", "a"},
        {"\nab", "\rab"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SDlgFastTexte dialog;
        // The CR LF in the incoming text is one line break in the edit box, while the text given
        // back uses a bare CR.
        dialog.m_text = "old\r\ntext";
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "old\ntext");
        Edit(dialog).setPlainText(QString::fromUtf8(c.typed));
        dialog.ClickButton(SDlgFastTexte::IDOK);
        EXPECT_EQ(dialog.GetResult(), SDlgFastTexte::IDOK);
        EXPECT_EQ(dialog.m_text, c.text) << c.typed;
        // An empty text is appended as well: accepting the dialog adds one entry whatever was
        // typed, whereas Cancel adds none.
        EXPECT_EQ(dialog.m_texts, std::vector<std::string>{c.text});
    }
}

TEST_F(QuickTextDialog, AlignmentButtonsGiveTheirCodes)
{
    // The codes do not follow the order of the buttons: centre is 3 and right is 2. Working the
    // code out from the button's place in the group would swap the two.
    const struct {
        int button;
        uint16_t code;
    } cases[] = {
        {SDlgFastTexte::IDC_LEFT, 1},
        {SDlgFastTexte::IDC_CENTRE, 3},
        {SDlgFastTexte::IDC_RIGHT, 2},
    };
    for (const auto& c : cases) {
        SDlgFastTexte dialog;
        dialog.OnInitDialog();
        dialog.CheckRadioButton(SDlgFastTexte::IDC_LEFT, SDlgFastTexte::IDC_RIGHT, c.button);
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.m_alignments, std::vector<uint16_t>{c.code});
    }
}

TEST_F(QuickTextDialog, ConvertsHeightsBetweenUnits)
{
    // Results are rounded to this many decimals even when the unit stays the same, so 1.23456
    // becomes 1.235.
    EditSettings().displayPrecision = 3;
    SDlgFastTexte dialog;
    const double ppi = plat::system::ScreenPixelsPerInchX();
    // The first rows fix the unit numbers: one inch (1) is 2.54 cm (0), 25.4 mm (5), 72 points (2)
    // and 6 of unit 3; unit 4 is screen pixels, so its result is computed from the screen in use.
    // A result of 0 is replaced by 1, as the last row shows.
    const struct {
        double value;
        int from, to;
        double result;
    } cases[] = {
        {1.0, 1, 0, 2.54},
        {2.54, 0, 5, 25.4},
        {1.0, 1, 2, 72.0},
        {1.0, 1, 3, 6.0},
        {1.0, 1, 4, ppi},
        {36.0, 2, 1, 0.5},
        {1.23456, 1, 1, 1.235},
        {0.001, 1, 2, 1.0}, // 0.072 points round to 0, which is
                            // shown as 1
        {2.5, 9, 1, 2.5},   // a unit outside the list counts as inches
        {0.0, 1, 0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(dialog.ConvertHeight(c.value, c.from, c.to), c.result, 1e-9)
            << c.value << " " << c.from << "->" << c.to;
}

TEST_F(QuickTextDialog, ShowsTheHeightInTheRememberedUnit)
{
    // The height is 2 inches in each case, giving 2 x 2.54 = 5.08 and 2 x 72 = 144.
    const struct {
        int profileUnit;
        int selected;
        const char* shown;
    } cases[] = {
        {0, 0, "5.08"}, {2, 2, "144"}, {7, -1, "2"}, // outside the list: no selection, inches
    };
    for (const auto& c : cases) {
        plat::Profile::Application().WriteInt("Preference", "UnitFont", c.profileUnit);
        SDlgFastTexte dialog;
        dialog.m_height = 2.0;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.Item<plat::ui::ComboBox>(SDlgFastTexte::IDC_UNIT)->GetCurSel(), c.selected);
        EXPECT_EQ(dialog.m_unitIndex, c.selected);
        EXPECT_EQ(dialog.GetDlgItemText(SDlgFastTexte::IDC_HEIGHT), c.shown);
        // Filling the field while the dialog opens must not count as an edit, since the flag
        // decides on OK whether the height is converted.
        EXPECT_EQ(dialog.m_heightEdited, 0);
        dialog.OnOK();
        // The fallback 99 differs from each expected value, so a missing entry would be noticed.
        // The unit 7 that was not in the list is replaced by -1 in the profile.
        EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "UnitFont", 99), c.selected);
    }
}

TEST_F(QuickTextDialog, ChoosingAUnitConvertsTheShownHeight)
{
    SDlgFastTexte dialog;
    dialog.m_height = 1.5;
    dialog.OnInitDialog();
    ChooseUnit(dialog, 0);
    EXPECT_EQ(dialog.GetDlgItemText(SDlgFastTexte::IDC_HEIGHT), "3.81");
    // Choosing the unit already in use must leave the height alone. Converting again from inches
    // would turn 3.81 into 9.68.
    ChooseUnit(dialog, 0);
    EXPECT_EQ(dialog.GetDlgItemText(SDlgFastTexte::IDC_HEIGHT), "3.81");
    ChooseUnit(dialog, 4);
    EXPECT_EQ(dialog.m_height, std::round(1.5 * plat::system::ScreenPixelsPerInchX()));
    // A height typed in the old unit is the one converted.
    ChooseUnit(dialog, 0);
    // The typed text has to be read as centimetres, the unit in force before the change: 5.08 /
    // 2.54 = 2 inches.
    dialog.SetDlgItemText(SDlgFastTexte::IDC_HEIGHT, "5.08");
    ChooseUnit(dialog, 1);
    EXPECT_EQ(dialog.GetDlgItemText(SDlgFastTexte::IDC_HEIGHT), "2");
    EXPECT_EQ(dialog.m_unit, 1);
}

TEST_F(QuickTextDialog, GivesTheHeightInTheDisplayUnitOnlyWhenEdited)
{
    // An edited height leaves the dialog in this unit: 3 inches become 3 x 25.4 = 76.2, and the
    // 0.01 that replaces -4 becomes 0.254. The untouched 2.0 comes back as it went in, still in
    // inches, so a caller has to look at m_heightEdited before using the value.
    EditGeometrySettings().MeasureUnit = 5; // mm
    const struct {
        const char* typed; // nullptr: untouched
        double height;
    } cases[] = {
        {nullptr, 2.0}, {"3", 76.2}, {"-4", 0.254}, // a height of 0 or less becomes 0.01
    };
    for (const auto& c : cases) {
        SDlgFastTexte dialog;
        dialog.m_height = 2.0;
        dialog.OnInitDialog();
        if (c.typed)
            dialog.SetDlgItemText(SDlgFastTexte::IDC_HEIGHT, c.typed);
        EXPECT_EQ(dialog.m_heightEdited, c.typed ? 1 : 0);
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_NEAR(dialog.m_height, c.height, 1e-9) << (c.typed ? c.typed : "untouched");
    }
    // A height that is not a number keeps the dialog open.
    SDlgFastTexte dialog;
    dialog.OnInitDialog();
    dialog.SetDlgItemText(SDlgFastTexte::IDC_HEIGHT, "abc");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_TRUE(dialog.m_texts.empty());
    // One message in total, so the cases above, the negative height included, were accepted
    // without any.
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST_F(QuickTextDialog, ReadsTextFilesOfEveryLineEnd)
{
    // Every line read gets a line end, whether the file had one or not, and one more closes the
    // text. That is why an empty file still gives one line break. The case with the NUL states its
    // length, as the literal would otherwise end at that byte.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"L1\r\nL2\r\n", "L1\nL2\n\n"},
        {"L1\r\nL2", "L1\nL2\n\n"},             // no line end after the last line
        {"L1\nL2\rL3", "L1\nL2\nL3\n\n"},       // bare LF and CR
        {"caf\xE9 \x80", "café €\n\n"},         // Windows-1252
        {std::string("a\0b\r\n", 5), "ab\n\n"}, // NUL bytes are dropped
        {"\x81\x8D", "\xC2\x81\xC2\x8D\n\n"},   // undefined bytes keep their value
        {"", "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SDlgFastTexte::TextFromFile(c.bytes), c.text) << c.bytes;
    // Writing turns LF into CR LF and adds no line end after the last line. A character that
    // Windows-1252 lacks, such as the snowman, becomes a question mark.
    EXPECT_EQ(SDlgFastTexte::TextToFile("café\nb€\n☃"), "caf\xE9\r\nb\x80\r\n?");
}

TEST_F(QuickTextDialog, OpensAFileIntoTheSelectionAndSavesTheWholeText)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and complete before the dialog reads it.
    std::ofstream(file, std::ios::binary) << "un\r\ndeux";
    AnswerFile answer(file);
    plat::ui::SetFileDialogResponder(&answer);
    SDlgFastTexte dialog;
    dialog.m_text = "AxB";
    dialog.OnInitDialog();
    // Only the "x" is selected, so "A" and "B" must survive around the text that is read in.
    Select(dialog, 1, 2);
    dialog.ClickButton(SDlgFastTexte::IDC_OPEN);
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "Aun\ndeux\n\nB");
    ASSERT_EQ(answer.requests.size(), 1u);
    EXPECT_FALSE(answer.requests[0].saving);
    EXPECT_EQ(answer.requests[0].defaultExtension, "txt");
    // A single undo has to bring back the replaced "x" and remove all the inserted lines, so the
    // replacement must be one edit step.
    Edit(dialog).undo();
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "AxB");

    Edit(dialog).setPlainText("é1\n2");
    dialog.ClickButton(SDlgFastTexte::IDC_SAVE);
    std::ifstream saved(file, std::ios::binary);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the 1 would become part of it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "\xE9"
                                                                      "1\r\n2");
    EXPECT_TRUE(answer.requests.back().saving);
    EXPECT_EQ(Edit(dialog).textCursor().position(), 0);

    // A file that is not there changes nothing.
    answer.path = file + ".missing";
    dialog.ClickButton(SDlgFastTexte::IDC_OPEN);
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "é1\n2");
    // Nor does a pipe under a text file's name, which is not waited for: the user learns why.
    const std::string pipe = file + ".pipe.txt";
    // A plain open for reading would block on a pipe that has no writer, and this test would hang.
    // The dialog has to find out what kind of file it is before it waits for data.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    answer.path = pipe;
    dialog.ClickButton(SDlgFastTexte::IDC_OPEN);
    // The pipe is removed before the checks, since TearDown deletes only the fixture's own file.
    std::filesystem::remove(pipe);
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "é1\n2");
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_NE(messages.Texts().back().find("tube nommé"), std::string::npos) << messages.Texts().back();
}

TEST_F(QuickTextDialog, ChangesTheCaseOfTheSelectionKeepingIt)
{
    SDlgFastTexte dialog;
    dialog.m_text = "Abc déf";
    dialog.OnInitDialog();
    dialog.ClickButton(SDlgFastTexte::IDC_UPPER); // nothing selected
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "Abc déf");
    Select(dialog, 1, 6);
    EXPECT_EQ(dialog.GetSelectedText(), "bc dé");
    dialog.ClickButton(SDlgFastTexte::IDC_UPPER);
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "ABC DÉf");
    // The selection has to cover the new text, or the click on the lower-case button that follows
    // would find nothing to change.
    EXPECT_EQ(dialog.GetSelectedText(), "BC DÉ");
    dialog.ClickButton(SDlgFastTexte::IDC_LOWER);
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "Abc déf");
    // Each case change is its own undo step: this takes back the lower-casing and leaves the
    // upper-casing in place.
    Edit(dialog).undo();
    EXPECT_EQ(Edit(dialog).toPlainText().toStdString(), "ABC DÉf");
}

TEST_F(QuickTextDialog, FindsTextFromTheSelectionOnAndStartsAgainAtTheEnd)
{
    SDlgFastTexte dialog;
    // The line break counts as one position, so "Une" starts at 8. The search ignores case and
    // finds "un" at 0-2 and then at 8-10; the third click finds no more, reports it, and puts the
    // cursor at 0 with nothing selected.
    dialog.m_text = "un deux\r\nUne fin";
    dialog.OnInitDialog();
    dialog.ClickButton(SDlgFastTexte::IDC_FIND);
    auto* search = dialog.Window()->findChild<QLineEdit*>("3823");
    auto* next = dialog.Window()->findChild<QPushButton*>("3820");
    auto* wholeWord = dialog.Window()->findChild<QCheckBox*>("4078");
    ASSERT_TRUE(search && next && wholeWord);
    search->setText("un");
    const struct {
        int start, end;
    } found[] = {{0, 2}, {8, 10}, {0, 0}};
    for (const auto& f : found) {
        next->click();
        EXPECT_EQ(Edit(dialog).textCursor().selectionStart(), f.start);
        EXPECT_EQ(Edit(dialog).textCursor().selectionEnd(), f.end);
    }
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Calquerix a terminé la recherche dans le document.");
    // A whole word at the end of a line or of the text is found; inside another word it is not.
    wholeWord->setChecked(true);
    search->setText("deux");
    next->click();
    EXPECT_EQ(dialog.GetSelectedText(), "deux");
    // The search goes on from the selection, and "fin" is looked for from the top so that the
    // result does not depend on where "deux" was found.
    Select(dialog, 0, 0);
    search->setText("fin");
    next->click();
    EXPECT_EQ(dialog.GetSelectedText(), "fin");
    Select(dialog, 0, 0);
    search->setText("un");
    // The first click selects the word at 0. The second passes over "Une", reaches the end and
    // clears the selection.
    next->click();
    next->click();
    EXPECT_EQ(dialog.GetSelectedText(), "") << "Une is no whole un";
    wholeWord->setChecked(false);
    next->click();
    EXPECT_EQ(dialog.GetSelectedText(), "un");
}

TEST_F(QuickTextDialog, TakesTheChosenFontColourAndSize)
{
    // The bold face of an installed family, as the font list has it.
    std::vector<FontEntry> faces;
    TheApp().EnumerateFontFamily("", faces);
    const auto bold = std::find_if(faces.begin(), faces.end(), [](const FontEntry& face) {
        return std::string(face.logFont.faceName) == "DejaVu Sans" && face.logFont.weight == 700 &&
               !face.logFont.italic;
    });
    // The test needs DejaVu Sans installed with a bold face; without it, it stops here and does
    // not go on with an invalid iterator.
    ASSERT_NE(bold, faces.end());
    // Answers with the bold face at a set size and colour, and keeps the request so the test can
    // see what the dialog proposed.
    struct Chooser : plat::ui::ChooserResponder {
        std::optional<plat::ui::FontChoice> RespondFont(const plat::ui::FontRequest& request) override
        {
            asked = request;
            plat::ui::FontChoice choice{answer, 0x0000FF};
            choice.font.height = -32; // 24 points
            return choice;
        }
        plat::ui::FontRequest asked;
        plat::gdi::FontRecord answer;
    } chooser;
    chooser.answer = bold->logFont;
    plat::ui::SetChooserResponder(&chooser);

    SDlgFastTexte dialog;
    dialog.m_height = 0.5;
    dialog.m_color = 0x123456;
    // An edit font must be present before the dialog opens. OnInitDialog sets its height to -20,
    // the size used for editing whatever the height of the text.
    dialog.m_editFont = plat::gdi::FontRecord{};
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_editFont->height, -20);
    // The click is ignored while the window is hidden, and that is why the window is shown before
    // the next one.
    dialog.ClickButton(SDlgFastTexte::IDC_FONT); // not shown yet: nothing happens
    EXPECT_EQ(dialog.m_fontChanged, 0);

    dialog.Window()->show();
    dialog.ClickButton(SDlgFastTexte::IDC_FONT);
    EXPECT_EQ(chooser.asked.color, 0x123456u);
    // Half an inch is 36 points, or 0.5 x 96 = 48 pixels; the minus sign marks a character height.
    EXPECT_EQ(chooser.asked.initial.height, -48); // 36 points of a 96-pixel inch
    EXPECT_EQ(dialog.m_fontChanged, 1);
    EXPECT_EQ(dialog.m_heightEdited, 1);
    EXPECT_EQ(dialog.m_color, 0x0000FFu);
    // The chosen 32 pixels of a 96-pixel inch are 24 points, and 24 / 72 = 0.333 inches. The size
    // from the chooser counts as an edited height, just like a typed one.
    EXPECT_EQ(dialog.GetDlgItemText(SDlgFastTexte::IDC_HEIGHT), "0.333");
    // The name given back is the full name of the face, which tells the bold from the regular. The
    // edit box and m_logFont use the family name.
    EXPECT_EQ(dialog.m_fontName, std::string(bold->fullName));
    EXPECT_NE(dialog.m_fontName, "DejaVu Sans");
    EXPECT_EQ(Edit(dialog).font().family().toStdString(), "DejaVu Sans");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(std::string(dialog.m_logFont.faceName), "DejaVu Sans");
    // The record given back keeps the editing height of -20 and not the chosen -32; the chosen
    // size travels in the height field instead.
    EXPECT_EQ(dialog.m_logFont.height, -20);
    EXPECT_FALSE(dialog.m_editFont.has_value());
    dialog.Window()->hide();
}

TEST_F(QuickTextDialog, CancelDropsTheEditFontAndAppendsNothing)
{
    SDlgFastTexte dialog;
    // Set here so that there is something to drop: Cancel has to clear the edit font just as OK
    // does.
    dialog.m_editFont = plat::gdi::FontRecord{};
    dialog.OnInitDialog();
    dialog.ClickButton(SDlgFastTexte::IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), SDlgFastTexte::IDCANCEL);
    EXPECT_FALSE(dialog.m_editFont.has_value());
    EXPECT_TRUE(dialog.m_texts.empty());
    EXPECT_TRUE(dialog.m_alignments.empty());
}

TEST_F(QuickTextDialog, FitsTheEditBoxToTheTextWithinTheTemplate)
{
    // A dialog with no text rectangle keeps the template's geometry, which the other cases are
    // measured against.
    SDlgFastTexte probe;
    probe.OnInitDialog();
    const QRect r = Edit(probe).geometry();
    const double ppi = plat::system::ScreenPixelsPerInchX();
    // Text of 1 x 0.5 inch at 20 points: 0.87 x ppi by half that, both inside the box.
    const int wide = static_cast<int>(1.0 * ppi * 20 / 20 * 0.87);
    const int high = static_cast<int>(0.5 * ppi * 20 / 20 * 0.87);
    // The rectangles are in ten-thousandths of an inch, so 200000 is 20 inches, about 1670 pixels
    // at 96 per inch. Width and height are limited separately, and an empty rectangle leaves the
    // box as it is.
    const struct {
        IRect text;
        QRect box;
    } cases[] = {
        {{0, 0, 10000, 5000}, QRect(r.left(), r.top(), wide + 25, high + 25)},
        // Too wide: the template's width, and 25 pixels more height.
        {{0, 0, 200000, 5000}, QRect(r.left(), r.top(), r.width(), high + 25)},
        // Too high: the template's height, and 25 pixels more width.
        {{0, 0, 10000, 200000}, QRect(r.left(), r.top(), wide + 25, r.height())},
        {{0, 0, 0, 0}, r},
    };
    for (const auto& c : cases) {
        SDlgFastTexte dialog;
        // Both values have to be in place before OnInitDialog, which is where the box is fitted.
        dialog.m_textRect = c.text;
        dialog.m_heightPoints = 20;
        dialog.OnInitDialog();
        EXPECT_EQ(Edit(dialog).geometry(), c.box) << c.text.right << "x" << c.text.bottom;
    }
}

} // namespace
