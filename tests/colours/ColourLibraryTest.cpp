// The colour library dialog: the palette of a file on the left, the colours the user takes on
// the right, and what the palette panel does with them.

#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CToolLibrairy.h"

#include "platform/Errors.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ColourLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("calquerix-library-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        EditProgramFolders().ProgramFolder = folder_.string();
        plat::Profile::Application().DeleteSection("Settings");
        path_ = folder_ / "stock.pal";
        CToolLibrairy writer(path_);
        const char* names[] = {"Rouge", "Rouge foncé", "Vert", "Bleu", "Noir", "Blanc"};
        const uint32_t colours[] = {0x0000FF, 0x000080, 0x00FF00, 0xFF0000, 0x000000, 0xFFFFFF};
        for (int i = 0; i < 6; ++i)
            writer.AddEntry(PalInfo{colours[i], names[i], "Vinyle", {}, 0.0}, colours[i]);
        writer.AddEntry(PalInfo{0x0000FF, "Rouge bis", "Vinyle", {}, 0.0}, 0x0000FF);
        writer.SetFlag(2);
        writer.SaveAndClose();
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner({});
        plat::Profile::Application().DeleteSection("Settings");
        fs::remove_all(folder_);
    }
    std::vector<std::string> WorkNames(CToolLibrairy& library)
    {
        std::vector<std::string> names;
        for (int i = 0; i < library.GetWorkCount(); ++i)
            names.push_back(library.GetWorkEntry(i).name);
        return names;
    }

    fs::path folder_;
    fs::path path_;
    ScopedProgramFolders folders_;
};

TEST_F(ColourLibrary, CopiesAndRemovesChosenColours)
{
    CToolLibrairy library(nullptr);
    ASSERT_TRUE(library.OpenForReading(path_));
    ASSERT_TRUE(library.OnInitDialog());
    ASSERT_EQ(library.PaletteList()->GetCount(), 7);
    library.AddAll();
    EXPECT_EQ(library.GetWorkCount(), 7);
    library.WorkList()->SetSel(1, true);
    library.WorkList()->SetSel(2, true);
    library.WorkList()->SetSel(5, true);
    library.RemoveSelectionFromWork();
    EXPECT_EQ(WorkNames(library), (std::vector<std::string>{"Rouge", "Bleu", "Noir", "Rouge bis"}));
    EXPECT_EQ(library.WorkList()->GetText(1), "Bleu");

    library.ClearAll();
    library.WorkList()->AddString("Rouge foncé");
    library.ClearAll();
    library.PaletteList()->SetSel(1, true); // "Rouge foncé"
    library.CopySelectionToWork();
    library.PaletteList()->SetSel(-1, false);
    library.PaletteList()->SetSel(0, true); // "Rouge": a work item already begins with it
    library.PaletteList()->SetSel(2, true);
    library.CopySelectionToWork();
    EXPECT_EQ(WorkNames(library), (std::vector<std::string>{"Rouge foncé", "Vert"}));
    EXPECT_THROW(library.GetWorkEntry(2), plat::InvalidArgException);
}

TEST_F(ColourLibrary, CancelLeavesNoWorkEntries)
{
    CToolLibrairy library(nullptr);
    ASSERT_TRUE(library.OpenForReading(path_));
    ASSERT_TRUE(library.OnInitDialog());
    library.AddAll();
    library.OnCancel();
    EXPECT_EQ(library.GetWorkCount(), 0);
}

TEST_F(ColourLibrary, DamagedFileListsWhatWasReadAndSaysSo)
{
    // Two entries announced; the second one's name runs past the end of the file.
    const char bytes[] = "\x02\0\0\0"
                         "\xFF\0\0\0\x05Rouge\0"
                         "\0\xFF\0\0\x20"
                         "ab";
    const fs::path damaged = folder_ / "damaged.pal";
    std::ofstream(damaged, std::ios::binary).write(bytes, sizeof bytes - 1);
    plat::ui::ScriptedResponder responder;
    CToolLibrairy library(nullptr);
    ASSERT_TRUE(library.OpenForReading(damaged));
    ASSERT_TRUE(library.OnInitDialog());
    EXPECT_EQ(library.PaletteList()->GetCount(), 1);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("damaged.pal"), std::string::npos);
}

class ChooseFile : public plat::ui::FileDialogResponder {
public:
    explicit ChooseFile(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path_; }

private:
    std::string path_;
};

TEST_F(ColourLibrary, ThePanelReplacesItsPaletteWithoutDuplicates)
{
    ChooseFile chooser(path_.string());
    plat::ui::FileDialogResponder* saved = plat::ui::SetFileDialogResponder(&chooser);
    for (bool replace : {true, false}) {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CToolLibrairy>([replace](CToolLibrairy& dialog) {
                dialog.AddAll();
                dialog.CheckDlgButton(CToolLibrairy::IDC_REPLACE, replace);
                return dialog.OnOK() ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
            }));
        CDlgColorSetting panel;
        panel.OnLoadPalette();
        if (replace) {
            ASSERT_EQ(panel.Palette().size(), 6u); // "Rouge bis" repeats red
            EXPECT_EQ(panel.Palette()[1].name, "Rouge foncé");
            EXPECT_EQ(panel.GetPage(), 0);
        } else {
            ASSERT_EQ(panel.Palette().size(), 15u); // dark red and pure blue are new to the built-in colours
            EXPECT_EQ(panel.Palette()[13].colour, 0x000080u);
            EXPECT_EQ(panel.Palette()[14].colour, 0xFF0000u);
        }
    }
    plat::ui::SetFileDialogResponder(saved);
}

} // namespace
