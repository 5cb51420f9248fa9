// The logo library's slide show and its settings file, the validation mode with its marks and
// copies, the printing of marked logos and catalogues into PDF files read back with the poppler
// tools, and the tips of the window's controls. Groups are real files in a scratch folder.

#include "LogoTestSupport.h"

#include "dialogs/CBkgSheet.h"
#include "dialogs/CBkgStyle.h"
#include "document/SDoc.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/LogoRecord.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "support/PdfInfo.h"
#include "support/TestFolder.h"
#include "view/SView.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

// Dark pixels of page `page` rendered at 20 dots per inch as a grey map.
int DarkPixels(const std::string& pdf, int page)
{
    // Giving the same page as first and last limits the output to one page, sent to standard
    // output. The path is quoted because some of the PDF names contain spaces.
    const std::string pgm = RunText("pdftoppm -gray -r 20 -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " '" + pdf + "' 2>/dev/null");
    // Header: "P5\n<w> <h>\n255\n".
    std::size_t pos = 0;
    // Moves past three line ends to the first pixel byte. If one is missing, as when the tool
    // prints nothing, pos becomes npos and the function returns -1, which fails the callers' check
    // for more than 0.
    for (int lines = 0; lines < 3 && pos != std::string::npos; ++lines)
        pos = pgm.find('\n', pos) == std::string::npos ? std::string::npos : pgm.find('\n', pos) + 1;
    if (pos == std::string::npos)
        return -1;
    int dark = 0;
    // The cast matters: where char is signed, light values of 128 and above would be negative and
    // count as dark, so a blank page would seem full of ink.
    for (std::size_t i = pos; i < pgm.size(); ++i)
        dark += static_cast<unsigned char>(pgm[i]) < 128 ? 1 : 0;
    return dark;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the caller's size check catches.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers the print dialog in the user's place and sends the output to a PDF. It installs itself
// for its own lifetime and puts the former responder back when destroyed, so an instance must be
// alive while OnPrint runs, and nested instances must end in reverse order.
class PdfResponder : public plat::ui::PrintDialogResponder {
public:
    explicit PdfResponder(std::string path) : path_(std::move(path)) { previous_ = plat::ui::SetPrintDialogResponder(this); }
    ~PdfResponder() override { plat::ui::SetPrintDialogResponder(previous_); }
    bool RespondPrint(QPrinter& printer) override
    {
        ++asked;
        // The page range is read before the printer is changed, so it is the range the program
        // offered to the user.
        fromPage = printer.fromPage();
        toPage = printer.toPage();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path_));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Full page puts the origin at the corner of the paper instead of inside the margins, so
        // page counts depend on the whole A4 sheet. The fixed size and resolution keep results
        // independent of the machine's default printer.
        printer.setFullPage(true);
        printer.setResolution(100);
        return confirm;
    }
    bool confirm = true;
    int asked = 0;
    int fromPage = 0;
    int toPage = 0;

private:
    std::string path_;
    plat::ui::PrintDialogResponder* previous_ = nullptr;
};

// Gives each test its own folder, message responder and document. Members are built in the order
// declared, so folder must stay ahead of logoFolder, which takes its path; they are destroyed in
// the opposite order.
class LogoPresentation : public ::testing::Test {
protected:
    TestFolder folder{"logo-presentation"};
    LogoFolderScope logoFolder{folder.Path().string()};
    plat::ui::ScriptedResponder messages;
    SDoc doc;

    // A group file of logos L1, L2, ... each a square of `side` units; `prices` per logo.
    std::string WriteGroup(const std::string& name, int logos, int32_t side = 10000,
                           std::vector<double> prices = {})
    {
        CLogo group(&doc);
        for (int i = 1; i <= logos; ++i) {
            // Logos start 20000 units apart, so with the default side of 10000 they do not touch.
            auto logo = MakeLogo("L" + std::to_string(i), 20000 * i, 0, side);
            // prices may be shorter than the number of logos: {10, 75, 2.5} with nine logos prices
            // the first three and leaves the rest without a price.
            if (static_cast<std::size_t>(i) <= prices.size())
                logo::SetPrice(*logo, prices[static_cast<std::size_t>(i) - 1]);
            group.AddLogo(std::move(logo));
        }
        // The logo count and the keyword counts are set here to agree with the list before it is
        // written: one zero count for each logo.
        group.m_logoCount = logos;
        group.m_keywordCounts.assign(static_cast<std::size_t>(logos), 0);
        return WriteGroupFile(group, folder / name, doc);
    }

    void OpenOn(CDlgNewLogo& dialog, const std::string& name) { OpenListedGroup(dialog, name); }

    static void Toggle(CDlgNewLogo& dialog, int id, bool checked)
    {
        // The check state is set first and the handler called directly after it. An id other than
        // IDC_PRESENTATION goes to OnValidation, so this helper suits those two buttons alone.
        dialog.CheckDlgButton(id, checked);
        if (id == CDlgNewLogo::IDC_PRESENTATION)
            dialog.OnPresentation();
        else
            dialog.OnValidation();
    }
};

TEST_F(LogoPresentation, LeavingTheShowOfAFiveLogoGroupWritesItsDefaultSettingsFile)
{
    WriteGroup("five.pic", 5);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "five.pic");
    Toggle(dialog, CDlgNewLogo::IDC_PRESENTATION, true);
    EXPECT_EQ(dialog.zoomMode, 1);
    // The timer is asserted before it is used, because the next line follows the pointer.
    ASSERT_TRUE(dialog.presentationTimer);
    EXPECT_TRUE(dialog.presentationTimer->IsActive());
    // The edit shows seconds, while durations and the settings file hold milliseconds: 4 here is
    // 4000 there.
    EXPECT_EQ(dialog.GetDlgItemText(CDlgNewLogo::IDC_DURATION), "4");
    for (int id : {CDlgNewLogo::IDC_MENU, CDlgNewLogo::IDC_DELETE, CDlgNewLogo::IDC_NEXT, CDlgNewLogo::IDC_VALIDATION})
        EXPECT_FALSE(dialog.IsItemVisible(id)) << id;
    EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_ALL_LOGOS));

    Toggle(dialog, CDlgNewLogo::IDC_PRESENTATION, false);
    EXPECT_FALSE(dialog.presentationTimer->IsActive());
    EXPECT_EQ(dialog.zoomMode, 0);
    EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_NEXT));
    EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_DURATION));

    const std::string bytes = ReadBytes((folder / "five.msc").string());
    ASSERT_EQ(bytes.size(), 339u);
    // The lengths are given explicitly because the text contains zero bytes; without them the
    // strings would stop at the first one. The integers are stored with the low byte first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\0\0\0\x05\0\0\0", 8));
    // The file ends with a two-byte count of 5 and five four-byte durations. The bytes A0 0F 00 00
    // make 0x0FA0, which is 4000, so the tail is 2 + 5 * 4 = 22 bytes long.
    std::string tail("\x05\0", 2);
    for (int i = 0; i < 5; ++i)
        tail += std::string("\xA0\x0F\0\0", 4);
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    // The file is replaced in one step: nothing else is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    // The two files are the group and its settings; a leftover temporary file would make three.
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(messages.Texts().empty());

    // What was written reads back as it was.
    dialog.durations.clear();
    // The list was emptied first, so the values can come from nowhere but the file. The call takes
    // the group's path and finds the settings beside it.
    dialog.OpenPresentation((folder / "five.pic").string());
    EXPECT_EQ(dialog.durations, std::vector<int32_t>(5, 4000));
}

TEST_F(LogoPresentation, ASettingsFileThatCannotBeWrittenIsReported)
{
    WriteGroup("g.pic", 2);
    // A directory with the name of the settings file makes the write fail without relying on
    // access rights, which may not bind the user running the tests.
    std::filesystem::create_directory(folder / "g.msc");
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "g.pic");
    Toggle(dialog, CDlgNewLogo::IDC_PRESENTATION, true);
    Toggle(dialog, CDlgNewLogo::IDC_PRESENTATION, false);
    // The failure is reported by exactly one message, and the directory standing in the way is
    // left alone.
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "g.msc"));
}

TEST_F(LogoPresentation, ASingleLogoShowStartsNoTimer)
{
    WriteGroup("one.pic", 1);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "one.pic");
    Toggle(dialog, CDlgNewLogo::IDC_PRESENTATION, true);
    // Either no timer at all or a stopped one is accepted, since with a single logo there is
    // nothing to move on to.
    EXPECT_FALSE(dialog.presentationTimer && dialog.presentationTimer->IsActive());
}

TEST_F(LogoPresentation, TheDurationSpinRunsFromOneToFifteenSecondsAndGoesRound)
{
    WriteGroup("three.pic", 3);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "three.pic");
    Toggle(dialog, CDlgNewLogo::IDC_PRESENTATION, true);
    struct Case {
        int32_t position, delta;
        bool all;
        int32_t seconds;
        std::vector<int32_t> durations;
    };
    // The cases run in order on one dialog, and each starts from the durations the one before it
    // left. Stepping up from 15 gives 1, and down from 1 gives 15. With all unset just the first
    // logo, the one on show, changes, which is why the others stay at 15000. The new value comes
    // from the position passed in, not from the stored duration: 9 - 1 gives 8 although 5000 was
    // stored.
    const Case cases[] = {
        {15, +1, true, 1, {1000, 1000, 1000}},
        {1, -1, true, 15, {15000, 15000, 15000}},
        {4, +1, false, 5, {5000, 15000, 15000}},
        {9, -1, false, 8, {8000, 15000, 15000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        dialog.CheckDlgButton(CDlgNewLogo::IDC_ALL_LOGOS, c.all);
        EXPECT_EQ(dialog.OnDurationSpin(c.position, c.delta), c.seconds);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgNewLogo::IDC_DURATION), std::to_string(c.seconds));
        EXPECT_EQ(dialog.durations, c.durations);
    }
    // A step of the spin itself goes through the same rule.
    auto* spin = dialog.GetSpin(CDlgNewLogo::IDC_DURATION_SPIN);
    ASSERT_NE(spin, nullptr);
    // The spin and the edit both start at 15, so the wrap to 1 has to reach both of them.
    spin->SetPos(15);
    dialog.SetDlgItemText(CDlgNewLogo::IDC_DURATION, "15");
    spin->Step(true);
    EXPECT_EQ(spin->GetPos(), 1);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgNewLogo::IDC_DURATION), "1");
}

TEST_F(LogoPresentation, ResetPutsTheSettingsOfTheGroupBackToTheirDefaults)
{
    WriteGroup("four.pic", 4);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "four.pic");
    // Each setting is moved away from its default first, so one that the reset missed would show
    // up below.
    dialog.durations = {1000, 2000, 3000, 4000};
    dialog.backgrounds[2].values[10] = 7;
    dialog.soundNames[1] = "/nowhere/a.wav";
    dialog.presentationSoundFlag = 1;
    dialog.presentationSound = "/nowhere/b.wav";
    dialog.currentCopies = 6;
    dialog.OnReset();
    EXPECT_EQ(dialog.durations, std::vector<int32_t>(4, 4000));
    EXPECT_EQ(dialog.backgrounds[2].values[10], 0);
    EXPECT_EQ(dialog.backgrounds[2].values[1], 1002);
    EXPECT_EQ(dialog.soundNames, std::vector<std::string>(4));
    EXPECT_EQ(dialog.presentationSoundFlag, 0);
    EXPECT_EQ(dialog.presentationSound, "");
    // The reset also sizes the marks and copies to the group, with a mark of 0 and one copy per
    // logo, although this test does not enter validation.
    EXPECT_EQ(dialog.validationMarks, std::vector<int32_t>(4, 0));
    EXPECT_EQ(dialog.copiesList, std::vector<int32_t>(4, 1));
    EXPECT_EQ(dialog.currentCopies, 1);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgNewLogo::IDC_COPIES), "1");
}

TEST_F(LogoPresentation, ValidationMarksLogosWithTheirCopiesAndShowsTheStoredPrice)
{
    WriteGroup("nine.pic", 9, 10000, {10, 75, 2.5});
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "nine.pic");
    dialog.OnNext(); // page 2
    Toggle(dialog, CDlgNewLogo::IDC_VALIDATION, true);
    EXPECT_EQ(dialog.zoomMode, 1);
    // Validation zooms in on the first logo of the page in view: (2 - 1) * 4 + 1 = 5.
    EXPECT_EQ(dialog.zoomLogo, 5);
    EXPECT_EQ(dialog.validationMarks, std::vector<int32_t>(9, 0));
    for (int id : {CDlgNewLogo::IDC_MARK, CDlgNewLogo::IDC_COPIES, CDlgNewLogo::IDC_PRINT, CDlgNewLogo::IDC_RESET})
        EXPECT_TRUE(dialog.IsItemVisible(id)) << id;
    for (int id : {CDlgNewLogo::IDC_MENU, CDlgNewLogo::IDC_PRESENTATION, CDlgNewLogo::IDC_SEARCH})
        EXPECT_FALSE(dialog.IsItemVisible(id)) << id;

    // The copies edit: a number, or 0 for anything else.
    const std::pair<const char*, int32_t> typed[] = {{"3", 3}, {"abc", 0}, {"12x", 12}, {"", 0}};
    for (const auto& [text, copies] : typed) {
        dialog.SetDlgItemText(CDlgNewLogo::IDC_COPIES, text);
        dialog.OnCopiesChange();
        EXPECT_EQ(dialog.currentCopies, copies) << text;
    }

    dialog.SetDlgItemText(CDlgNewLogo::IDC_COPIES, "3");
    dialog.OnCopiesChange();
    // The lists count from 0, so logo 5 is entry 4. The mark toggles on each call, and the copies
    // typed before it are found in copiesList.
    dialog.OnToggleMark();
    EXPECT_EQ(dialog.validationMarks[4], 1);
    EXPECT_EQ(dialog.copiesList[4], 3);
    dialog.OnToggleMark();
    EXPECT_EQ(dialog.validationMarks[4], 0);

    // Stepping back and forth: the copies typed go with the logo left, the next one's shown.
    dialog.zoomLogo = 1;
    dialog.SetDlgItemText(CDlgNewLogo::IDC_COPIES, "4");
    // While zoomed, Next moves by one logo, not by one page. The 4 typed for logo 1 must land in
    // entry 0 before the edit is filled for logo 2.
    dialog.OnNext();
    EXPECT_EQ(dialog.zoomLogo, 2);
    EXPECT_EQ(dialog.copiesList[0], 4);
    EXPECT_EQ(dialog.price, "$75.00");
    dialog.SetDlgItemText(CDlgNewLogo::IDC_COPIES, "2");
    // Going back stores 2 for logo 2 and brings back the 4 kept for logo 1, in the edit as well as
    // in the list.
    dialog.OnPrevious();
    EXPECT_EQ(dialog.zoomLogo, 1);
    EXPECT_EQ(dialog.copiesList[1], 2);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgNewLogo::IDC_COPIES), "4");
    EXPECT_EQ(dialog.price, "$10.00");

    Toggle(dialog, CDlgNewLogo::IDC_VALIDATION, false);
    EXPECT_EQ(dialog.zoomMode, 0);
    EXPECT_EQ(dialog.zoomLogo, 1);
    EXPECT_EQ(dialog.currentCopies, 1);
    // Leaving validation empties the marks, so code that runs outside this mode must not index
    // them. As with the slide show, leaving also writes the settings file.
    EXPECT_TRUE(dialog.validationMarks.empty());
    EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_MENU));
    EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_PRINT));
    EXPECT_TRUE(std::filesystem::exists(folder / "nine.msc"));
}

TEST_F(LogoPresentation, MarkedLogosPrintIntoAPdfAndTheDrawingComesBack)
{
    WriteGroup("small.pic", 3);
    SDoc drawing;
    SView view(&drawing);
    // Printing works with the view's own drawing, so the drawing starts with one named element
    // that must still be there, alone and in front, afterwards.
    drawing.AddElement(MakeLogo("mine", 0, 0, 5000), true);
    const std::size_t before = drawing.elements.size();

    struct Case {
        const char* name;
        bool fit;
        int marked; // 0: none
        int copies;
        int pages;
    };
    const Case cases[] = {
        {"none marked", true, 0, 1, 0},
        {"three copies fitted", true, 2, 3, 3},
        {"real size", false, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgNewLogo dialog(nullptr, &view, folder.Path().string());
        OpenOn(dialog, "small.pic");
        Toggle(dialog, CDlgNewLogo::IDC_VALIDATION, true);
        dialog.CheckDlgButton(CDlgNewLogo::IDC_CENTRE_ON_PAGE, c.fit);
        if (c.marked) {
            // The logo is chosen first, then its copies are entered, then it is marked, since the
            // copies and the mark both apply to the logo zoomed at that moment.
            dialog.zoomLogo = c.marked;
            dialog.SetDlgItemText(CDlgNewLogo::IDC_COPIES, std::to_string(c.copies));
            dialog.OnCopiesChange();
            dialog.OnToggleMark();
        }
        // Each case has its own PDF name, so the pages of an earlier case cannot be counted by
        // mistake.
        const std::string pdf = (folder / (std::string(c.name) + ".pdf")).string();
        PdfResponder responder(pdf);
        dialog.OnPrint();
        // The print dialog appears even when nothing is marked; that case then yields no pages,
        // and the loop below does not run.
        EXPECT_EQ(responder.asked, 1);
        EXPECT_EQ(PdfPageCount(pdf), c.pages);
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_GT(DarkPixels(pdf, page), 0) << page;
        EXPECT_EQ(drawing.elements.size(), before);
        EXPECT_EQ(logo::Name(*drawing.elements.front()), "mine");
    }
}

TEST_F(LogoPresentation, ALogoWiderThanThePagePrintsAtRealSizeOnSeveralPages)
{
    // 30 cm by 10 cm on an A4 page (21 x 29.7 cm): two pages across, one down.
    const int32_t cm = static_cast<int32_t>(10000 / 2.54);
    {
        CLogo group(&doc);
        auto logo = std::make_unique<EPicture>();
        // The two squares cover 0 to 10 cm and 20 to 30 cm, which makes the picture 30 cm wide
        // with ink at both ends. Both pages across must therefore show dark pixels.
        Add(*logo, MakeSquare(0, 0, 10 * cm));
        Add(*logo, MakeSquare(20 * cm, 0, 10 * cm));
        logo->Recalc(0);
        logo::SetName(*logo, "wide");
        group.AddLogo(std::move(logo));
        group.m_logoCount = 1;
        group.m_keywordCounts.assign(1, 0);
        WriteGroupFile(group, folder / "wide.pic", doc);
    }
    SDoc drawing;
    SView view(&drawing);
    CDlgNewLogo dialog(nullptr, &view, folder.Path().string());
    OpenOn(dialog, "wide.pic");
    Toggle(dialog, CDlgNewLogo::IDC_VALIDATION, true);
    // Validation opens on logo 1, the single logo here, so zoomLogo needs no change. Two copies of
    // two pages each make the four pages expected below.
    dialog.SetDlgItemText(CDlgNewLogo::IDC_COPIES, "2");
    dialog.OnCopiesChange();
    dialog.OnToggleMark();
    const std::string pdf = (folder / "wide.pdf").string();
    PdfResponder responder(pdf);
    dialog.OnPrint();
    ASSERT_EQ(PdfPageCount(pdf), 4);
    for (int page = 1; page <= 4; ++page)
        EXPECT_GT(DarkPixels(pdf, page), 0) << page;
    EXPECT_TRUE(drawing.elements.empty());
}

TEST_F(LogoPresentation, TheCatalogueOffersOnePageForEachTwentyLogos)
{
    // 41 logos fill two pages of twenty and leave one for a third, while 40 fill exactly two and
    // must not add an empty page.
    const std::pair<int, int> cases[] = {{41, 3}, {40, 2}};
    for (const auto& [logos, pages] : cases) {
        SCOPED_TRACE(logos);
        const std::string name = "cat" + std::to_string(logos) + ".pic";
        WriteGroup(name, logos);
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.LoadThumbnails();
        // The group is looked up by its text because the second round finds both files in the
        // folder. It is selected but not opened, and that makes OnPrint produce the catalogue
        // instead of marked logos.
        for (int i = 0; i < dialog.GroupListCount(); ++i)
            if (dialog.GroupListText(i) == name)
                dialog.SelectGroupListItem(i);
        const std::string pdf = (folder / (name + ".pdf")).string();
        PdfResponder responder(pdf);
        dialog.OnPrint();
        EXPECT_EQ(responder.fromPage, 1);
        // The range offered leaves out the notice page, so 41 logos offer 3 pages but print 4.
        EXPECT_EQ(responder.toPage, pages);
        // The notice page, then the catalogue pages.
        EXPECT_EQ(PdfPageCount(pdf), pages + 1);
        // Printing the catalogue must not leave the group open in the dialog.
        EXPECT_FALSE(dialog.openGroup);
    }
}

TEST_F(LogoPresentation, ControlsTellWhatTheyDo)
{
    WriteGroup("a.pic", 2);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    const std::pair<int, const char*> tips[] = {
        {2, "Retour au Calquerix"},
        {3450, "Retour à la sélection du groupe."},
        {3446, "Suivant"},
        {3451, "Double cliquer sur une image pour visualiser les logos"},
        {4249, "Active la visualisation brouillon."},
        {4351, "Store"},
        {4368, ""},
    };
    for (const auto& [id, text] : tips) {
        // The text is checked both from the static lookup and as attached to the dialog. The last
        // id has no tip and must give an empty string.
        EXPECT_EQ(CDlgNewLogo::ToolTipText(id), text) << id;
        EXPECT_EQ(dialog.GetToolTip(id), text) << id;
    }
}

TEST_F(LogoPresentation, TheRoughDisplayButtonTogglesTheFastDrawing)
{
    // The settings are shared with other tests, so the old value is put back at the end. The
    // assertion that could leave the test early comes before the first change, so the setting is
    // untouched if it fails.
    const bool saved = CurrentSettings().WireFrameMode;
    WriteGroup("a.pic", 2);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    // Starts from a known value, since the saved one may be either; the first click must then turn
    // the mode on and the second turn it off.
    EditSettings().WireFrameMode = false;
    dialog.ClickButton(CDlgNewLogo::IDC_ROUGH_VIEW);
    EXPECT_TRUE(CurrentSettings().WireFrameMode);
    dialog.ClickButton(CDlgNewLogo::IDC_ROUGH_VIEW);
    EXPECT_FALSE(CurrentSettings().WireFrameMode);
    EditSettings().WireFrameMode = saved;
}

TEST_F(LogoPresentation, TheBackgroundButtonSetsTheBackgroundOfTheLogosFromTheZoomedOneInValidation)
{
    WriteGroup("a.pic", 5);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    // The runner below keeps a reference to this counter, so it must be removed before the test
    // ends.
    int runs = 0;
    // The user picks a gradient in the sheet and widens it to three logos.
    auto previous = plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CBkgSheet>([&runs](CBkgSheet& sheet) {
        ++runs;
        // The runner stands in for the modal loop, so it has to initialise the sheet and confirm
        // it itself.
        sheet.OnInitDialog();
        CBkgStyle& style = sheet.StylePage();
        auto* list = style.Item<plat::ui::ComboBox>(CBkgStyle::IDC_TYPE);
        const int index = list->FindStringExact(-1, "Dégradé centre à ellipse");
        list->SetCurSel(index);
        // In Qt, choosing an entry from code does not emit activated, which is kept for the user's
        // own choice. It is emitted by hand so that the page reacts to the new type.
        emit list->activated(index);
        for (int i = 0; i < 2; ++i)
            style.GetSpin(CBkgStyle::IDC_COUNT_SPIN)->Step(true);
        sheet.OnOK();
        return plat::ui::Dialog::IDOK;
    }));
    // Outside validation the button must not open the sheet, even with a logo zoomed, so the
    // counter stays at 0.
    dialog.zoomLogo = 3;
    dialog.OnBackground();
    EXPECT_EQ(runs, 0);

    // In validation, on logo 3 of 5: logos 3, 4 and 5 take the background chosen; 1 and 2
    // keep theirs.
    Toggle(dialog, CDlgNewLogo::IDC_VALIDATION, true);
    // Entering validation chooses the zoomed logo itself, so logo 3 is set again afterwards.
    dialog.zoomLogo = 3;
    dialog.OnBackground();
    EXPECT_EQ(runs, 1);
    for (std::size_t i = 0; i < 5; ++i) {
        // Entries count from 0, so i >= 2 means logos 3 to 5.
        EXPECT_EQ(dialog.backgrounds[i].values[0], i >= 2 ? 1 : 0) << i;
        EXPECT_EQ(dialog.backgrounds[i].values[1], i >= 2 ? 4001 : 1002) << i;
    }
    // Puts the former runner back, so later dialogs do not call a function whose captured counter
    // is gone.
    plat::ui::Dialog::SetModalRunner(previous);
}

TEST_F(LogoPresentation, InSearchResultsThePageButtonsStepThroughTheLogosFound)
{
    WriteGroup("a.pic", 3);
    WriteGroup("b.pic", 6);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    // The state a search would leave is set directly. searchResults and searchResultPositions run
    // in parallel: entry 0 is logo 2 of a.pic, and entry 1 is logo 5 of b.pic.
    dialog.zoomMode = 1;
    dialog.searchResultsMode = 1;
    dialog.useDatabase = 1;
    dialog.searchResults = {(folder / "a.pic").string(), (folder / "b.pic").string()};
    dialog.searchResultPositions = {2, 5};
    dialog.currentSearchResult = 0;
    struct Step {
        bool next;
        int32_t result;
        const char* group;
        int32_t logos;
    };
    // Each direction is tried once more at its end. The second Next stays on result 1 and the
    // second Previous on result 0, so the buttons stop at the ends and do not go round.
    const Step steps[] = {{true, 1, "b.pic", 6}, {true, 1, "b.pic", 6}, {false, 0, "a.pic", 3}, {false, 0, "a.pic", 3}};
    for (const Step& step : steps) {
        if (step.next)
            dialog.OnNext();
        else
            dialog.OnPrevious();
        EXPECT_EQ(dialog.currentSearchResult, step.result);
        // The stored path is a full one, so its last five characters are compared, the length of
        // both file names. The logo count then shows that the group itself was loaded, not just
        // its name.
        EXPECT_EQ(dialog.currentGroupFile.substr(dialog.currentGroupFile.size() - 5), step.group);
        EXPECT_EQ(dialog.logoCount, step.logos);
        EXPECT_EQ(dialog.zoomMode, 1);
    }
}

} // namespace
