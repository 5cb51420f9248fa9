// The colour look-up curve editor driven through its controls and mouse handlers: opening in
// the identity state, bending and removing points within the curve's rules, resetting, saving
// and opening .lut files, and applying the tables to a bitmap element in one undo level.

#include "dialogs/Clut.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

// Answers the file dialog with one path and remembers what it was asked.
class ClutFileAnswer : public plat::ui::FileDialogResponder {
public:
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        asked = request;
        return path;
    }
    std::string path;
    plat::ui::FileDialogRequest asked;
};

class ClutDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string base = (fs::temp_directory_path() / "lut-editor-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        folder_ = base;
        EditProgramFolders().ProgramFolder = folder_.string();
        previous_ = plat::ui::SetFileDialogResponder(&files);

        ASSERT_EQ(
            imaging::CreateBitmap(picture, 4, 2, 24, imaging::order::Bgr, imaging::perspective::TopLeft),
            imaging::status::Success);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y)
                picture.SetPixelColor(
                    x, y, MakeColor(static_cast<uint8_t>(60 * x), 200, static_cast<uint8_t>(100 * y)));
        dialog.SetImage(picture);
        ASSERT_TRUE(dialog.OnInitDialog());
    }
    void TearDown() override
    {
        plat::ui::SetFileDialogResponder(previous_);
        fs::remove_all(folder_);
    }

    const plat::Rect& Graph() const { return dialog.Tables().Graph(); }
    // The graph point of an input and output percentage.
    plat::Point At(int input, int output) const
    {
        const plat::Rect& g = Graph();
        return {g.left + (g.right - g.left) * input / 100, g.bottom - (g.bottom - g.top) * output / 100};
    }
    void Choose(int id)
    {
        dialog.CheckRadioButton(Clut::IDC_ALL, Clut::IDC_BLACK, id);
        dialog.ClickButton(id);
    }
    void Drag(plat::Point from, plat::Point to)
    {
        dialog.OnLButtonDown(from);
        dialog.OnMouseMove(to);
        dialog.OnLButtonUp();
    }

    ClutFileAnswer files;
    imaging::Bitmap picture;
    Clut dialog;
    fs::path folder_;

private:
    ScopedProgramFolders folders_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

TEST_F(ClutDialog, OpensInTheIdentityStateOnCyan)
{
    EXPECT_EQ(dialog.Channel(), ClutTables::Cyan);
    EXPECT_TRUE(dialog.Tables() == ClutTables(Graph()));
    EXPECT_EQ(dialog.StripColor(0), MakeColor(255, 255, 255));
    EXPECT_EQ(dialog.StripColor(255), MakeColor(0, 255, 255));
    // The preview is the picture through identity tables.
    imaging::Bitmap expected = picture;
    ClutTables().ApplyTables(expected);
    ASSERT_FALSE(dialog.PreviewImage().isNull());
    for (int x = 0; x < 4; ++x) {
        const plat::gdi::Color colour = expected.GetPixelColor(x, 1);
        EXPECT_EQ(dialog.PreviewImage().pixel(x, 1),
                  qRgb(plat::gdi::RedOf(colour), plat::gdi::GreenOf(colour), plat::gdi::BlueOf(colour)));
    }
}

TEST_F(ClutDialog, MouseEditingKeepsTheCurveRising)
{
    Choose(Clut::IDC_MAGENTA);
    const ClutTables::Curve& curve = dialog.Tables().CurveOf(ClutTables::Magenta);

    // A click away from the handles inserts a point, held on the curve's rising side.
    dialog.OnLButtonDown(At(40, 80));
    EXPECT_EQ(curve.size(), 3u);
    EXPECT_EQ(dialog.SelectedPoint(), 1);
    EXPECT_EQ(dialog.InputPercent(), 40);
    EXPECT_EQ(dialog.OutputPercent(), 80);
    dialog.OnLButtonUp();
    EXPECT_GT(dialog.Tables().TableOf(ClutTables::Magenta)[128], 190);
    EXPECT_EQ(dialog.Tables().TableOf(ClutTables::Cyan)[128], 128) << "other inks untouched";

    // A second point to its left, then dragged above its right neighbour and past its x: it stops
    // at the neighbour's height and x.
    dialog.OnLButtonDown(At(20, 10));
    ASSERT_EQ(curve.size(), 4u);
    dialog.OnMouseMove(At(70, 95));
    EXPECT_EQ(curve[1], curve[2]);
    dialog.OnLButtonUp();
    EXPECT_EQ(dialog.SelectedPoint(), -1);

    // The first point stays on the left edge and never rises above the second.
    Drag(curve[0], {Graph().left + 40, Graph().top});
    EXPECT_EQ(curve[0], (plat::Point{Graph().left, curve[1].y}));

    // A right click on an end point removes nothing but rebuilds; on a middle point removes it.
    dialog.Tables().TableOf(ClutTables::Magenta)[5] = -7;
    dialog.OnRButtonUp(curve.back());
    EXPECT_EQ(curve.size(), 4u);
    EXPECT_NE(dialog.Tables().TableOf(ClutTables::Magenta)[5], -7);
    dialog.OnRButtonUp(curve[2]);
    EXPECT_EQ(curve.size(), 3u);

    // Right of the last point nothing is inserted; with "Tous" the mouse changes nothing.
    dialog.OnLButtonDown({Graph().right + 20, Graph().top + 30});
    dialog.OnLButtonUp();
    EXPECT_EQ(curve.size(), 3u);
    Choose(Clut::IDC_ALL);
    const ClutTables before = dialog.Tables();
    Drag(At(30, 30), At(40, 60));
    dialog.OnRButtonUp(curve[1]);
    EXPECT_TRUE(dialog.Tables() == before);
}

TEST_F(ClutDialog, ResetTakesBackOneInkOrAll)
{
    for (int id : {Clut::IDC_CYAN, Clut::IDC_MAGENTA}) {
        Choose(id);
        Drag(At(50, 50), At(50, 90));
    }
    Choose(Clut::IDC_MAGENTA);
    dialog.ClickButton(Clut::IDC_RESET);
    const ClutTables identity(Graph());
    EXPECT_EQ(dialog.Tables().CurveOf(ClutTables::Magenta), identity.CurveOf(ClutTables::Magenta));
    EXPECT_EQ(dialog.Tables().TableOf(ClutTables::Magenta), identity.TableOf(ClutTables::Magenta));
    EXPECT_EQ(dialog.Tables().CurveOf(ClutTables::Cyan).size(), 3u);
    Choose(Clut::IDC_ALL);
    dialog.ClickButton(Clut::IDC_RESET);
    EXPECT_TRUE(dialog.Tables() == identity);
}

TEST_F(ClutDialog, SavedFileOpensEqualAndBadFilesChangeNothing)
{
    Choose(Clut::IDC_YELLOW);
    Drag(At(40, 40), At(40, 75));
    const ClutTables bent = dialog.Tables();

    files.path = (folder_ / "lut" / "mine.LUT").string();
    dialog.ClickButton(Clut::IDC_SAVE);
    EXPECT_TRUE(files.asked.saving);
    EXPECT_EQ(files.asked.fileName, "custom");
    EXPECT_EQ(files.asked.folder, (folder_ / "lut").string());
    ASSERT_TRUE(fs::exists(files.path));
    const std::string saved = files.path;

    dialog.ClickButton(Clut::IDC_RESET);
    Choose(Clut::IDC_ALL);
    dialog.ClickButton(Clut::IDC_RESET);
    ASSERT_FALSE(dialog.Tables() == bent);

    // Another extension is ignored, even when the file is a good one.
    files.path = (folder_ / "lut" / "copy.txt").string();
    fs::copy_file(saved, files.path);
    dialog.ClickButton(Clut::IDC_OPEN);
    EXPECT_TRUE(dialog.Tables() == ClutTables(Graph()));

    files.path = saved;
    dialog.ClickButton(Clut::IDC_OPEN);
    EXPECT_FALSE(files.asked.saving);
    EXPECT_TRUE(dialog.Tables() == bent);

    // A truncated file is refused with the message, and the loaded curves stay.
    files.path = (folder_ / "lut" / "short.lut").string();
    std::ofstream(files.path, std::ios::binary) << std::string(1030, '\x10');
    plat::ui::ScriptedResponder messages;
    dialog.ClickButton(Clut::IDC_OPEN);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind(plat::ui::LoadString(2467), 0), 0u);
    EXPECT_TRUE(dialog.Tables() == bent);
}

TEST_F(ClutDialog, PreviewButtonSwitchesItsText)
{
    EXPECT_TRUE(dialog.PreviewShown());
    dialog.ClickButton(Clut::IDC_TOGGLE_PREVIEW);
    EXPECT_FALSE(dialog.PreviewShown());
    EXPECT_EQ(dialog.GetDlgItemText(Clut::IDC_TOGGLE_PREVIEW), "Visualise ON");
    dialog.ClickButton(Clut::IDC_TOGGLE_PREVIEW);
    EXPECT_TRUE(dialog.PreviewShown());
    EXPECT_EQ(dialog.GetDlgItemText(Clut::IDC_TOGGLE_PREVIEW), "Visualise OFF");
}

TEST_F(ClutDialog, AppliedTablesAreOneUndoLevelOfTheElement)
{
    SDoc doc;
    SView view(&doc);
    auto owned = std::make_unique<EBitmap>();
    EBitmap* element = owned.get();
    element->m_imageData->bitmap = picture;
    doc.AddElementNoUndo(std::move(owned));
    dialog.Tables().TableOf(ClutTables::Cyan).fill(255);

    const int32_t level = doc.docUndoLevel;
    ASSERT_TRUE(dialog.ApplyToElement(doc, *element));
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(2418));
    imaging::Bitmap expected = picture;
    dialog.Tables().ApplyTables(expected);
    ASSERT_NE(expected.GetPixelColor(3, 0), picture.GetPixelColor(3, 0));
    EXPECT_EQ(element->m_imageData->bitmap.GetPixelColor(3, 0), expected.GetPixelColor(3, 0));

    doc.Undo(&view, nullptr);
    auto* restored = dynamic_cast<EBitmap*>(doc.elements.front().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_imageData->bitmap.GetPixelColor(3, 0), picture.GetPixelColor(3, 0));

    // Bitmap undo off: the picture changes without a level; no picture: nothing at all.
    {
        ScopedSettings settings;
        settings->bitmapUndoImages = 0;
        const int32_t before = doc.docUndoLevel;
        EXPECT_TRUE(dialog.ApplyToElement(doc, *restored));
        EXPECT_EQ(doc.docUndoLevel, before);
    }
    EBitmap empty;
    EXPECT_FALSE(dialog.ApplyToElement(doc, empty));
}

} // namespace

namespace {

TEST_F(ClutDialog, CopiedPicturesRunFromTheTopAndEmptyOnesAreRefused)
{
    imaging::Bitmap bottomUp = picture;
    ASSERT_EQ(imaging::FlipRowOrder(bottomUp), imaging::status::Success);
    ASSERT_EQ(bottomUp.viewPerspective, imaging::perspective::BottomLeft);
    imaging::Bitmap copy;
    ASSERT_EQ(Clut::CopyImage(bottomUp, copy), imaging::status::Success);
    EXPECT_EQ(copy.viewPerspective, imaging::perspective::TopLeft);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(copy.GetPixelColor(x, y), picture.GetPixelColor(x, y)) << x << ", " << y;

    // Nothing to copy: the target keeps what it held, and the editor its picture.
    imaging::Bitmap empty;
    EXPECT_EQ(Clut::CopyImage(empty, copy), imaging::status::NotAllocated);
    EXPECT_EQ(copy.width, 4);
    dialog.SetImage(empty);
    EXPECT_EQ(dialog.Picture().width, 4);
    EXPECT_FALSE(dialog.PreviewImage().isNull());
}

TEST_F(ClutDialog, SamplePictureShowsColoursOverAGreyRamp)
{
    dialog.LoadSampleImage();
    const imaging::Bitmap& sample = dialog.Picture();
    ASSERT_EQ(sample.width, Clut::SampleWidth);
    ASSERT_EQ(sample.height, Clut::SampleHeight);
    EXPECT_EQ(sample.bitsPerPixel, 24);
    EXPECT_TRUE(dialog.Outlines().empty());
    // The grey ramp of the lowest rows, black on the left to white on the right.
    EXPECT_EQ(sample.GetPixelColor(0, 239), MakeColor(0, 0, 0));
    EXPECT_EQ(sample.GetPixelColor(319, 239), MakeColor(255, 255, 255));
    // White above the colours, the pure hue in the middle of the sweep.
    EXPECT_EQ(sample.GetPixelColor(0, 0), MakeColor(255, 255, 255));
    const plat::gdi::Color pure = sample.GetPixelColor(0, 89);
    EXPECT_EQ(plat::gdi::RedOf(pure), 255);
    EXPECT_LE(plat::gdi::GreenOf(pure), 2);
    EXPECT_LE(plat::gdi::BlueOf(pure), 2);
    EXPECT_EQ(sample.GetPixelColor(0, 179), MakeColor(0, 0, 0));
    EXPECT_EQ(dialog.PreviewImage().width(), Clut::SampleWidth);
}

} // namespace
