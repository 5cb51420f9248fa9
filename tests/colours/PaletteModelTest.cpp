// The palette model of the colour panel: the palette restored at start, colour names, print
// colours and the palette files the panel writes.

#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CToolLibrairy.h"

#include "document/FrameBlock.h"
#include "document/SDoc.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class PaletteModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("calquerix-palette-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        EditProgramFolders().ProgramFolder = folder_.string();
        Profile().DeleteSection("Settings");
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        Profile().DeleteSection("Settings");
        fs::remove_all(folder_);
    }
    static plat::Profile& Profile() { return plat::Profile::Application(); }

    fs::path WriteFile(const std::string& name, const std::vector<PalInfo>& entries, uint32_t from,
                       uint32_t to)
    {
        const fs::path path = folder_ / name;
        CToolLibrairy writer(path);
        for (const PalInfo& entry : entries)
            writer.AddEntry(entry, entry.colour);
        if (from != to)
            writer.AddEntry(PalInfo{from, "", "", {}, 0.0}, to);
        writer.SetFlag(2);
        writer.SaveAndClose();
        return path;
    }

    fs::path folder_;
    ScopedProgramFolders folders_;
};

std::vector<uint32_t> Colours(const std::vector<PalInfo>& palette)
{
    std::vector<uint32_t> colours;
    for (const PalInfo& entry : palette)
        colours.push_back(entry.colour);
    return colours;
}

const std::vector<uint32_t> BuiltInColours = {0xFFFFFF, 0x0000FF, 0xFFFF00, 0xFF00FF, 0xC0C0C0,
                                              0x808080, 0x808000, 0x800080, 0x008000, 0x800000,
                                              0x00FFFF, 0x000000, 0x00FF00};

TEST_F(PaletteModel, StartsWithTheBuiltInColoursWithoutAUsablePaletteSetting)
{
    for (const char* setting : {"", "ARDOVAL", "ardoval", "/no/such/folder/x.pal"}) {
        Profile().WriteString("Settings", "Palette", setting);
        plat::ui::ScriptedResponder responder;
        CDlgColorSetting panel;
        EXPECT_EQ(Colours(panel.Palette()), BuiltInColours) << setting;
        EXPECT_EQ(panel.Palette().at(1).name, "Rouge");
        EXPECT_EQ(panel.Palette().at(12).name, "Vert pâle");
        for (const PalInfo& entry : panel.Palette())
            EXPECT_EQ(entry.group, "Défaut");
        EXPECT_TRUE(responder.Texts().empty()) << setting;
    }
}

TEST_F(PaletteModel, DamagedPaletteAtStartGivesTheBuiltInColoursAndSaysWhichFile)
{
    const fs::path path = folder_ / "broken.pal";
    std::ofstream(path, std::ios::binary) << std::string("\xFE\xFF\xFF\xFF\x02\0\0\0\xFF\0\0", 11);
    Profile().WriteString("Settings", "Palette", path.string());
    plat::ui::ScriptedResponder responder;
    CDlgColorSetting panel;
    EXPECT_EQ(Colours(panel.Palette()), BuiltInColours);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("broken.pal"), std::string::npos);
    EXPECT_TRUE(panel.PrintColours().empty());
}

TEST_F(PaletteModel, NamesColoursByEntryOrByTheirComponents)
{
    CDlgColorSetting panel;
    panel.SetPalette({PalInfo{0x000000, "", "", {}, 0.0}, PalInfo{0x0000FF, "A", "", {}, 0.0},
                      PalInfo{0x0000FF, "B", "", {}, 0.0}});
    EXPECT_EQ(panel.GetColorName(0x0000FF), "A");
    EXPECT_EQ(panel.GetColorName(0x563412), "R: 18, V: 52, B: 86");
    EXPECT_EQ(CDlgColorSetting::FormatColor(2, 0x000000), "C: 0, M: 0, J: 0, N: 255");
    EXPECT_EQ(CDlgColorSetting::FormatColor(1, 0x336699), "C: 102, M: 153, J: 204");
    EXPECT_EQ(CDlgColorSetting::FormatColor(3, 0x336699), "");
    EXPECT_EQ(panel.GetSwatchTip(0), "R: 0, V: 0, B: 0");
    EXPECT_EQ(panel.GetSwatchTip(3), "");
    panel.SetPalette({});
    EXPECT_EQ(panel.GetColorName(0x0000FF), "");
}

TEST_F(PaletteModel, UnnamedBlackInCmykModeReadsAsPureBlack)
{
    Profile().WriteInt("Settings", "SEE_WORLD_P", 2);
    CDlgColorSetting panel;
    panel.SetPalette({PalInfo{0x000000, "", "", {}, 0.0}});
    EXPECT_EQ(panel.GetColorName(0x000000), "C: 0, M: 0, J: 0, N: 255");
}

TEST_F(PaletteModel, AddColorKeepsColoursUniqueAndStopsAt255)
{
    CDlgColorSetting panel;
    panel.AddColor(PalInfo{0x0000FF, "Autre rouge", "", {}, 0.0});
    EXPECT_EQ(panel.Palette().size(), 13u);
    std::vector<PalInfo> full;
    for (uint32_t i = 0; i < CDlgColorSetting::MaxEntries; ++i)
        full.push_back(PalInfo{0x1000000 + i, "", "", {}, 0.0});
    panel.SetPalette(full);
    panel.AddColor(PalInfo{0x123456, "", "", {}, 0.0});
    EXPECT_EQ(panel.Palette().size(), CDlgColorSetting::MaxEntries);
}

TEST_F(PaletteModel, PrintColoursComeFromTheFilesPairsOrTheActiveFrame)
{
    const fs::path first =
        WriteFile("first.pal", {PalInfo{0x0000FF, "Rouge", "", {}, 0.0}}, 0x00FF00, 0xFF0000);
    Profile().WriteString("Settings", "Palette", first.string());
    CDlgColorSetting panel;
    EXPECT_EQ(panel.GetPrintColor(0x00FF00), 0xFF0000u);
    EXPECT_EQ(panel.GetPrintColor(0x0000FF), 0x0000FFu);
    EXPECT_EQ(panel.GetPrintColor(0x123456), 0x123456u);

    // A second file adds its pairs; a key it repeats takes the new value.
    const fs::path second = WriteFile("second.pal", {}, 0x00FF00, 0x000000);
    panel.LoadPalette(second);
    EXPECT_EQ(panel.GetPrintColor(0x00FF00), 0x000000u);
    EXPECT_EQ(panel.GetPrintColor(0x0000FF), 0x0000FFu);

    SDoc doc;
    SView view(&doc);
    doc.GetFileFrame().printColourMap = {{0x00FF00, 0x00FFFF}};
    SetActiveView(&view);
    EXPECT_EQ(panel.GetPrintColor(0x00FF00), 0x00FFFFu);
}

TEST_F(PaletteModel, DefaultPaletteIsWrittenWholeAndRestoredAtTheNextStart)
{
    CDlgColorSetting panel;
    panel.SetPalette({PalInfo{0x123456, "Bleu nuit", "ARDOVAL", {}, 0.0}});
    panel.OnDefaultPalette();
    const fs::path written = folder_ / "Palette" / "DEFAULT.pal";
    EXPECT_EQ(Profile().GetString("Settings", "Palette", ""), written.string());
    ASSERT_TRUE(fs::exists(written));
    for (const auto& item : fs::directory_iterator(written.parent_path()))
        EXPECT_EQ(item.path().filename(), "DEFAULT.pal"); // no temporary file left behind

    CDlgColorSetting next;
    ASSERT_EQ(next.Palette().size(), 1u);
    EXPECT_EQ(next.Palette()[0].name, "Bleu nuit");
    EXPECT_EQ(next.GetPrintColor(0x123456), 0x123456u);

    next.OnResetPalette();
    EXPECT_EQ(Profile().GetString("Settings", "Palette", ""), "ARDOVAL");
    CDlgColorSetting afterReset;
    EXPECT_EQ(Colours(afterReset.Palette()), BuiltInColours);
}

TEST_F(PaletteModel, SavingAnEmptyPaletteSaysSoAndWritesNothing)
{
    CDlgColorSetting panel;
    panel.SetPalette({});
    plat::ui::ScriptedResponder responder;
    panel.OnSavePalette();
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{plat::ui::LoadString(2384)});
    EXPECT_FALSE(fs::exists(folder_ / "Palette" / "custom.pal"));
}

TEST_F(PaletteModel, SetPaletteCopiesIntoNothingElseAndSavedPaletteReloads)
{
    CDlgColorSetting panel;
    std::vector<PalInfo> copy;
    panel.SetPalette({PalInfo{0x111111, "", "", {}, 0.0}});
    panel.GetSavedPalette(copy);
    EXPECT_EQ(Colours(copy), BuiltInColours); // unsaved changes of the panel are dropped
    EXPECT_EQ(Colours(panel.Palette()), BuiltInColours);

    SDoc doc;
    SView view(&doc);
    SetActiveView(&view);
    panel.CopyPaletteToActiveFrame();
    EXPECT_EQ(Colours(doc.GetFileFrame().documentPalette), BuiltInColours);
}

} // namespace
