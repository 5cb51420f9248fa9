// The web picture dialog: its page (colour, picture path, line ends, a file it cannot make)
// and which of its buttons can be used after each check box.

#include "AppTestFolder.h"
#include "app/CDlgWebExport.h"
#include "settings/ProgramFolders.h"
#include "support/ScriptedFileDialog.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <vector>

namespace {

// Splits at CR LF only, so a lone LF stays inside its line and spoils the comparison. Text after
// the last CR LF is marked: "a\r\nb" gives "a" and "<no CR LF>b". A text ending in CR LF adds no
// empty line, and an empty text gives no lines.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("<no CR LF>" + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Gives month/day/year without leading zeros, as the page writes it. The C library counts months
// from 0 and years from 1900, so tm_mon 2 becomes 3 and tm_year 100 becomes 2000.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream date;
    date << local.tm_mon + 1 << '/' << local.tm_mday << '/' << local.tm_year + 1900;
    return date.str();
}

TEST(WebPage, HoldsTheImageOnThePageColourWithCrLfLines)
{
    AppTestFolder folder;
    const std::string page = folder / "Web.html";
    AppTestFolder::Write(page, std::string(5000, 'x')); // an older, longer page is replaced
    // The four numbers are height, width, horizontal space and vertical space, in that order. All
    // four differ, so a swapped pair would show in the IMG line.
    ASSERT_TRUE(CDlgWebExport::WriteHtmlPage(page, "Images\\Web.jpg", 120, 340, 15, 7, 0x0000FF));
    const std::string text = AppTestFolder::Read(page);
    const std::vector<std::string> expected = {
        "<HTML>",
        "<HEAD>",
        "<TITLE>Web1</TITLE>",
        "<META NAME=Generator CONTENT=Calquerix_10>",
        "<META NAME=Date CONTENT=" + Today() + ">",
        "</HEAD>",
        "<BODY BGCOLOR=#FF0000>",
        "<IMG SRC= Images/Web.jpg HEIGHT=120 WIDTH=340 ALIGN=TOP BORDER=0 HSPACE=15 VSPACE=7>",
        "</TR>",
        "</BODY>",
        "</HTML>",
    };
    EXPECT_EQ(CrLfLines(text), expected);
    // The first LF must be the second half of the first CR LF; the equal counts below then catch a
    // surplus CR or LF further on.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

TEST(WebPage, BodyColourIsRedGreenBlueOfTheStoredValue)
{
    struct Case {
        uint32_t colour;
        const char* body;
    };
    // Red sits in the lowest byte, the reverse of the HTML order: 0x0A0B0C has red 0C, green 0B
    // and blue 0A, each written with two digits. The top byte is dropped, so 0xFF123456 gives
    // 563412.
    const Case cases[] = {
        {0xFFFFFF, "<BODY BGCOLOR=#FFFFFF>"}, {0x0000FF, "<BODY BGCOLOR=#FF0000>"},
        {0xFF0000, "<BODY BGCOLOR=#0000FF>"}, {0x00FF00, "<BODY BGCOLOR=#00FF00>"},
        {0x0A0B0C, "<BODY BGCOLOR=#0C0B0A>"}, {0xFF123456, "<BODY BGCOLOR=#563412>"},
    };
    AppTestFolder folder;
    for (const Case& c : cases) {
        const std::string page = folder / "page.html";
        ASSERT_TRUE(CDlgWebExport::WriteHtmlPage(page, "a\\b\\c.jpg", 1, 1, 0, 0, c.colour));
        const std::vector<std::string> lines = CrLfLines(AppTestFolder::Read(page));
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[6], c.body) << std::hex << c.colour;
        EXPECT_NE(lines[7].find("SRC= a/b/c.jpg "), std::string::npos) << lines[7];
    }
}

TEST(WebPage, AFileThatCannotBeMadeIsReportedAndNothingIsWritten)
{
    AppTestFolder folder;
    // The subfolder does not exist, and the call is expected not to create it.
    const std::string page = folder / "missing/Web.html";
    EXPECT_FALSE(CDlgWebExport::WriteHtmlPage(page, "Images\\Web.jpg", 1, 1, 0, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(page));
    // The path is an existing folder, which cannot be opened as a file for writing.
    EXPECT_FALSE(CDlgWebExport::WriteHtmlPage(folder.Path().string(), "x", 1, 1, 0, 0, 0));
}

class WebExportDialog : public ::testing::Test {
protected:
    // Must be set before a dialog is initialised, since OnInitDialog derives its output folder and
    // page path from it. The value has no closing slash; the dialog adds one.
    void SetUp() override { EditProgramFolders().ProgramFolder = folder.Path().string(); }
    // Clicks as the user would, so the box toggles and its handler runs; setting the state
    // directly could bypass the click handler.
    void Click(CDlgWebExport& dialog, int id) { dialog.Item<QCheckBox>(id)->click(); }
    // The first value is for the box that asks for a page, the second for the browse button.
    std::pair<bool, bool> Usable(const CDlgWebExport& dialog)
    {
        return {dialog.IsItemEnabled(CDlgWebExport::IDC_CREATE_HTML),
                dialog.IsItemEnabled(CDlgWebExport::IDC_BROWSE)};
    }

    AppTestFolder folder;
    ScopedProgramFolders folders_;
};

TEST_F(WebExportDialog, StartsWithThePageInTheProgramFolderAndThePictureUnderImages)
{
    CDlgWebExport dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    const std::string expectedFolder = folder.Path().string() + "/";
    EXPECT_EQ(dialog.outputFolder, expectedFolder);
    EXPECT_EQ(dialog.htmlPath, expectedFolder + "Web.html");
    EXPECT_EQ(dialog.GetDlgItemText(CDlgWebExport::IDC_HTML_PATH), expectedFolder + "Web.html");
    // The picture path is shown with a backslash; WriteHtmlPage turns it into a slash for the
    // page.
    EXPECT_EQ(dialog.GetDlgItemText(CDlgWebExport::IDC_IMAGE_PATH), "Images\\Web.jpg");
    EXPECT_EQ(Usable(dialog), std::make_pair(true, false));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgWebExport::IDC_TO_FILE));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CDlgWebExport::IDC_CREATE_HTML));
}

TEST_F(WebExportDialog, ButtonsFollowTheTwoCheckBoxes)
{
    // Each step: the box clicked, then whether "Créer une page HTML" and "Parcourir" can be used.
    struct Step {
        int box;
        bool createUsable;
        bool browseUsable;
    };
    // The page box can be used while the file box is ticked, and browsing needs both ticked.
    // Unticking the file box does not untick the page box: the fourth step disables both, and the
    // fifth makes browsing usable again without another click on the page box.
    const Step steps[] = {
        {CDlgWebExport::IDC_TO_FILE, false, false},   {CDlgWebExport::IDC_TO_FILE, true, false},
        {CDlgWebExport::IDC_CREATE_HTML, true, true}, {CDlgWebExport::IDC_TO_FILE, false, false},
        {CDlgWebExport::IDC_TO_FILE, true, true},     {CDlgWebExport::IDC_CREATE_HTML, true, false},
        {CDlgWebExport::IDC_CREATE_HTML, true, true},
    };
    CDlgWebExport dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // These mirror the dialog's starting state, file box ticked and page box not; each click flips
    // one of them.
    int toFile = 1, createHtml = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Click(dialog, steps[i].box);
        (steps[i].box == CDlgWebExport::IDC_TO_FILE ? toFile : createHtml) ^= 1;
        EXPECT_EQ(Usable(dialog), std::make_pair(steps[i].createUsable, steps[i].browseUsable))
            << "step " << i;
        // The members follow each click at once, without a call to UpdateData.
        EXPECT_EQ(dialog.toFile, toFile) << "step " << i;
        EXPECT_EQ(dialog.createHtml, createHtml) << "step " << i;
    }
    // Reading the controls back must agree with what the click handlers stored.
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.toFile, toFile);
    EXPECT_EQ(dialog.createHtml, createHtml);
}

TEST_F(WebExportDialog, BrowseTakesTheChosenFolderAndNameAsAnHtmlPage)
{
    struct Case {
        // No value stands for a file window that was cancelled.
        std::optional<std::string> chosen;
        const char* name;
        const char* folder; // empty: unchanged
    };
    // The extension is replaced by a lower-case one or added: "accueil.HTML" becomes
    // "accueil.html" and "page" becomes "page.html". After a cancel the name and folder stay as
    // they were.
    const Case cases[] = {
        {"/srv/Site/index.html", "index.html", "/srv/Site/"},
        {"/srv/Site/accueil.HTML", "accueil.html", "/srv/Site/"},
        {"/srv/Site/page", "page.html", "/srv/Site/"},
        {std::nullopt, "Web.html", ""},
    };
    for (const Case& c : cases) {
        // A new dialog for each case starts again from "Web.html" and the program folder, so an
        // earlier choice does not carry over.
        CDlgWebExport dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        const std::string before = dialog.outputFolder;
        ScriptedFileDialog files(c.chosen);
        dialog.ClickButton(CDlgWebExport::IDC_BROWSE);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_TRUE(files.requests[0].saving);
        EXPECT_EQ(files.requests[0].folder, before);
        // The name is proposed without its extension, which is passed separately as the default
        // one.
        EXPECT_EQ(files.requests[0].fileName, "Web");
        EXPECT_EQ(files.requests[0].defaultExtension, "html");
        const std::string folderNow = *c.folder ? c.folder : before;
        EXPECT_EQ(dialog.htmlName, c.name);
        EXPECT_EQ(dialog.outputFolder, folderNow);
        // The folder keeps its closing slash, so the full path is a plain joining of the two.
        EXPECT_EQ(dialog.htmlPath, folderNow + c.name);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgWebExport::IDC_HTML_PATH), folderNow + c.name);
    }
}

} // namespace
