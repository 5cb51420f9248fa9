// The image placeholder's insertion dialog: its picture loaded from a real file or handed in,
// turned over, zoomed into and cropped by the mouse; and the placeholder that takes it on OK.

#include "dialogs/CDlgInsertImage.h"

#include "elements/CTemplate.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/FileChoice.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace imaging = plat::imaging;
using plat::Point;
using plat::Rect;

// A picture whose red is the column and green the row: every pixel tells where it came from.
imaging::Bitmap PositionPicture(int32_t width, int32_t height)
{
    imaging::Bitmap bitmap;
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, plat::gdi::MakeColor(x, y, 77));
    return bitmap;
}

Point Origin(const imaging::Bitmap& bitmap)
{
    const plat::gdi::Color c = bitmap.GetPixelColor(0, 0);
    return {plat::gdi::RedOf(c), plat::gdi::GreenOf(c)};
}

class InsertImage : public ::testing::Test {
protected:
    void SetUp() override { EditProgramFolders().ImageFolder = (folder / "Images").string(); }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
    }

    // The dialog opened on a 200 x 100 picture for a placeholder twice as wide as high.
    void Open(CDlgInsertImage& dialog, int32_t width = 200, int32_t height = 100)
    {
        dialog.placeRect = {0, 0, 20000, 10000};
        dialog.SetPicture(PositionPicture(width, height));
        ASSERT_TRUE(dialog.OnInitDialog());
        ASSERT_EQ(dialog.CropRect(), dialog.DisplayedRect());
    }

    void Drag(CDlgInsertImage& dialog, Point from, Point to)
    {
        dialog.OnLButtonDown(from);
        dialog.OnMouseMove(to);
        dialog.OnLButtonUp(to);
    }

    // The crop rectangle's corner i (0 top-left, then clockwise).
    static Point Corner(const Rect& r, int i)
    {
        const Point corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        return corners[i];
    }

    std::string WritePng(const std::string& name, int32_t width, int32_t height)
    {
        const std::string path = (folder / name).string();
        EXPECT_EQ(imaging::SaveFile(path, PositionPicture(width, height), imaging::format::Png, 24, 0),
                  imaging::status::Success);
        return path;
    }

    TestFolder folder{"insert-image"};
    plat::ui::ScriptedResponder messages{{plat::ui::Answer::Yes}};
    ScopedProgramFolders folders_;
};

TEST_F(InsertImage, CameraButtonFollowsTheConnectionQuestion)
{
    for (const auto answer : {plat::ui::Answer::Yes, plat::ui::Answer::No}) {
        messages.Clear();
        messages.Script({answer});
        CDlgInsertImage dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], "La caméra est-elle bien connectée?");
        EXPECT_EQ(dialog.IsItemEnabled(CDlgInsertImage::IDC_CAMERA), answer == plat::ui::Answer::Yes);
        // Without a picture the crop rectangle is the preview area and the buttons do nothing.
        EXPECT_EQ(dialog.CropRect(), dialog.PreviewArea());
        dialog.ClickButton(CDlgInsertImage::IDC_MIRROR);
        dialog.ClickButton(CDlgInsertImage::IDC_TURN);
        dialog.ClickButton(CDlgInsertImage::IDC_ZOOM_IN);
        dialog.OnLButtonDown(Corner(dialog.CropRect(), 0));
        EXPECT_EQ(dialog.DraggedCorner(), -1);
        EXPECT_FALSE(dialog.HasPicture());
    }
}

TEST_F(InsertImage, OkUntouchedKeepsTheWholePictureAndCancelDropsIt)
{
    CDlgInsertImage kept;
    Open(kept);
    const Rect area = kept.PreviewArea();
    // A landscape picture keeps the area's width, centred from top to bottom.
    EXPECT_EQ(kept.DisplayedRect().left, area.left);
    EXPECT_EQ(kept.DisplayedRect().right, area.right);
    EXPECT_EQ(kept.SourceRect(), (Rect{0, 0, 200, 100}));
    ASSERT_TRUE(kept.OnOK());
    EXPECT_EQ(kept.picture.width, 200);
    EXPECT_EQ(kept.picture.height, 100);
    EXPECT_EQ(kept.loaded, 0);

    CDlgInsertImage dropped;
    Open(dropped);
    dropped.OnCancel();
    EXPECT_FALSE(dropped.HasPicture());
}

TEST_F(InsertImage, CornerDragKeepsThePlaceholderProportionsInsideThePicture)
{
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        CDlgInsertImage dialog;
        Open(dialog);
        const Rect shown = dialog.DisplayedRect();
        const Point from = Corner(shown, corner);
        // The top-left corner pixel lies inside the rectangle: a press there would move it.
        const Point press = corner == 0 ? Point{from.x - 1, from.y - 1} : from;
        // 30 pixels inward: the rectangle narrows and keeps half its width as height.
        const Point to{from.x + (corner == 0 || corner == 3 ? 30 : -30), from.y};
        dialog.OnLButtonDown(press);
        ASSERT_EQ(dialog.DraggedCorner(), corner);
        dialog.OnMouseMove(to);
        dialog.OnLButtonUp(to);
        const Rect crop = dialog.CropRect();
        EXPECT_EQ(crop.Width(), shown.Width() - 30);
        EXPECT_EQ(crop.Height(), (shown.Width() - 30) / 2);
        EXPECT_TRUE(crop.left >= shown.left && crop.right <= shown.right && crop.top >= shown.top &&
                    crop.bottom <= shown.bottom);
        // The opposite corner stays put.
        EXPECT_EQ(Corner(crop, (corner + 2) % 4), Corner(shown, (corner + 2) % 4));
    }
    // Dragged far out, every edge stops at the shown picture.
    CDlgInsertImage dialog;
    Open(dialog);
    const Rect shown = dialog.DisplayedRect();
    Drag(dialog, Corner(dialog.CropRect(), 2), {shown.right + 400, shown.bottom});
    EXPECT_EQ(dialog.CropRect(), shown);
}

TEST_F(InsertImage, PressInsideMovesAndPressNearACornerResizes)
{
    CDlgInsertImage dialog;
    Open(dialog);
    Drag(dialog, Corner(dialog.DisplayedRect(), 2), {Corner(dialog.DisplayedRect(), 2).x - 60, 0});
    const Rect crop = dialog.CropRect();
    struct Case {
        Point press;
        bool moving;
        int corner;
    };
    const Case cases[] = {
        {{crop.left + 1, crop.top + 1}, true, -1}, // just inside the top-left corner
        {{crop.left - 5, crop.top - 5}, false, 0}, // 5 pixels outside it
        {{crop.right, crop.top}, false, 1},        // the right edge is outside
        {{crop.right + 5, crop.bottom + 5}, false, 2},
        {{crop.left - 3, crop.bottom}, false, 3},
        {{crop.left - 6, crop.top - 6}, false, -1}, // too far
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        dialog.OnLButtonDown(c.press);
        EXPECT_EQ(dialog.IsMoving(), c.moving);
        EXPECT_EQ(dialog.DraggedCorner(), c.corner);
        dialog.OnLButtonUp(c.press);
        EXPECT_FALSE(dialog.IsMoving());
        EXPECT_EQ(dialog.CropRect(), crop);
    }

    // A move past the shown picture is pushed back inside it, size kept.
    const Rect shown = dialog.DisplayedRect();
    Drag(dialog, {crop.left + 2, crop.top + 2}, {crop.left + 2 + 500, crop.top + 2 - 500});
    EXPECT_EQ(dialog.CropRect(),
              (Rect{shown.right - crop.Width(), shown.top, shown.right, shown.top + crop.Height()}));
}

TEST_F(InsertImage, OkCutsThePictureToTheCropRectangleZoomedOrNot)
{
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        CDlgInsertImage dialog;
        Open(dialog);
        const Rect shown = dialog.DisplayedRect();
        // The crop keeps the right half of the picture's width, moved to the right edge.
        Drag(dialog, {shown.left - 1, shown.top - 1}, {shown.left + shown.Width() / 2, shown.top});
        Drag(dialog, {dialog.CropRect().left + 1, dialog.CropRect().top + 1},
             {dialog.CropRect().left + 1 + shown.Width(), dialog.CropRect().top + 1});
        const Rect crop = dialog.CropRect();
        const int32_t left = (crop.left - shown.left) * 200 / shown.Width();
        const int32_t top = (crop.top - shown.top) * 100 / shown.Height();
        const int32_t right = (crop.right - shown.left) * 200 / shown.Width();
        if (zoom) {
            dialog.ClickButton(CDlgInsertImage::IDC_ZOOM_IN);
            EXPECT_TRUE(dialog.IsZoomed());
            EXPECT_EQ(dialog.SourceRect().left, left);
            EXPECT_EQ(dialog.CropRect(), dialog.DisplayedRect());
        }
        dialog.ClickButton(plat::ui::Dialog::IDOK);
        ASSERT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
        EXPECT_NEAR(dialog.picture.width, right - left, 1);
        const Point origin = Origin(dialog.picture);
        EXPECT_NEAR(origin.x, left, 1);
        EXPECT_NEAR(origin.y, top, 1);
    }

    // Zoomed out again, OK keeps the whole picture.
    CDlgInsertImage dialog;
    Open(dialog);
    Drag(dialog, Corner(dialog.DisplayedRect(), 2), {dialog.DisplayedRect().right - 50, 0});
    dialog.ClickButton(CDlgInsertImage::IDC_ZOOM_IN);
    dialog.ClickButton(CDlgInsertImage::IDC_ZOOM_OUT);
    EXPECT_FALSE(dialog.IsZoomed());
    EXPECT_EQ(dialog.SourceRect(), (Rect{0, 0, 200, 100}));
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.picture.width, 200);
}

TEST_F(InsertImage, MirrorFlipAndTurnChangeThePicture)
{
    struct Case {
        int button;
        int32_t width, height;
        Point origin; // where the new top-left pixel came from
    };
    const Case cases[] = {
        {CDlgInsertImage::IDC_MIRROR, 200, 100, {199, 0}},
        {CDlgInsertImage::IDC_FLIP, 200, 100, {0, 99}},
        {CDlgInsertImage::IDC_TURN, 100, 200, {0, 99}}, // clockwise: the bottom-left comes up top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CDlgInsertImage dialog;
        Open(dialog);
        dialog.ClickButton(c.button);
        EXPECT_EQ(dialog.picture.width, c.width);
        EXPECT_EQ(dialog.picture.height, c.height);
        EXPECT_EQ(Origin(dialog.picture), c.origin);
        EXPECT_EQ(dialog.SourceRect(), (Rect{0, 0, c.width, c.height}));
    }

    // Mirrored while zoomed, the shown part follows the picture.
    CDlgInsertImage dialog;
    Open(dialog);
    Drag(dialog, Corner(dialog.DisplayedRect(), 2), {dialog.DisplayedRect().right - 80, 0});
    dialog.ClickButton(CDlgInsertImage::IDC_ZOOM_IN);
    const Rect before = dialog.SourceRect();
    dialog.ClickButton(CDlgInsertImage::IDC_MIRROR);
    EXPECT_EQ(dialog.SourceRect(), (Rect{200 - before.right, before.top, 200 - before.left, before.bottom}));
}

TEST_F(InsertImage, LoadsAPictureFileFromThePictureFolder)
{
    const std::string path = WritePng("photo.png", 60, 90);
    CDlgInsertImage dialog;
    Open(dialog);
    {
        FileChoice choice(path);
        dialog.ClickButton(CDlgInsertImage::IDC_LOAD);
        ASSERT_EQ(choice.requests.size(), 1u);
        EXPECT_EQ(choice.requests[0].folder, CurrentProgramFolders().ImageFolder);
        EXPECT_EQ(choice.requests[0].caption, "Importer un fichier");
        EXPECT_NE(choice.requests[0].filter.find("PNG 1,4,8,24 32 (*.png)"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_directory(CurrentProgramFolders().ImageFolder));
    EXPECT_EQ(dialog.loaded, 1);
    EXPECT_EQ(dialog.picture.width, 60);
    EXPECT_EQ(dialog.picture.height, 90);
    EXPECT_EQ(dialog.SourceRect(), (Rect{0, 0, 60, 90}));
    // A portrait picture keeps the area's height.
    EXPECT_EQ(dialog.DisplayedRect().top, dialog.PreviewArea().top);
    EXPECT_EQ(dialog.DisplayedRect().bottom, dialog.PreviewArea().bottom);
    EXPECT_EQ(dialog.CropRect(), dialog.DisplayedRect());

    // Cancelling the file dialog keeps the picture.
    {
        FileChoice none(std::nullopt);
        dialog.ClickButton(CDlgInsertImage::IDC_LOAD);
    }
    EXPECT_EQ(dialog.picture.width, 60);
}

TEST_F(InsertImage, AFileThatIsNoPictureLeavesNoPicture)
{
    struct Case {
        std::string name, bytes;
    };
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "not a picture at all"},
        {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgInsertImage dialog;
        Open(dialog);
        EXPECT_FALSE(dialog.LoadPicture(folder.Write(c.name, c.bytes)));
        EXPECT_FALSE(dialog.HasPicture());
        dialog.ClickButton(CDlgInsertImage::IDC_FLIP);
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_FALSE(dialog.HasPicture());
    }
}

// ---- The placeholder ------------------------------------------------------------------------

class ImagePlaceholder : public InsertImage {
protected:
    // A 2 x 1 inch image placeholder.
    ImagePlaceholder() : placeholder(1.0, 1.0, 3.0, 2.0) { placeholder.m_type = CTemplate::Image; }

    // Answers the dialog: loads the file when given one, sets the size check, OK or Cancel.
    void Answer(std::string path, bool fixed, bool accept)
    {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgInsertImage>([=, this](CDlgInsertImage& d) {
                placeSeen = d.placeRect;
                handedWidth = d.HasPicture() ? d.picture.width : 0;
                if (!path.empty())
                    d.LoadPicture(path);
                d.CheckDlgButton(CDlgInsertImage::IDC_FIXED_SIZE, fixed);
                if (!accept)
                    return plat::ui::Dialog::IDCANCEL;
                d.OnOK();
                return plat::ui::Dialog::IDOK;
            }));
    }

    EBitmap* Content() { return dynamic_cast<EBitmap*>(placeholder.m_content.get()); }

    CTemplate placeholder;
    IRect placeSeen{};
    int32_t handedWidth = -1;
};

TEST_F(ImagePlaceholder, TakesThePictureFittedOrCoveringItsRectangle)
{
    const IRect frame = placeholder.GetBoundRect(false);
    const std::string path = WritePng("square.png", 40, 40);
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        placeholder.ClearContent();
        Answer(path, fixed, true);
        EXPECT_EQ(placeholder.ChooseImage(nullptr), 1);
        EXPECT_EQ(placeSeen, frame);
        ASSERT_NE(Content(), nullptr);
        EXPECT_EQ(Content()->m_imageData->bitmap.width, 40);
        const IRect bounds = Content()->GetBoundRect(false);
        if (fixed) {
            EXPECT_EQ(bounds, frame);
        } else {
            // A square in a 2 x 1 frame: full height, centred across.
            EXPECT_NEAR(bounds.bottom - bounds.top, frame.bottom - frame.top, 2);
            EXPECT_NEAR(bounds.right - bounds.left, frame.bottom - frame.top, 2);
            EXPECT_NEAR(bounds.left - frame.left, frame.right - bounds.right, 2);
        }
    }
}

TEST_F(ImagePlaceholder, HandsItsPictureInAndKeepsItOnCancel)
{
    Answer(WritePng("first.png", 30, 20), true, true);
    ASSERT_EQ(placeholder.ChooseImage(nullptr), 1);
    const EBitmap* before = Content();

    Answer(WritePng("second.png", 50, 20), false, false);
    EXPECT_EQ(placeholder.ChooseImage(nullptr), 0);
    EXPECT_EQ(handedWidth, 30);
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(Content()->m_imageData->bitmap.width, 30);

    // OK on the handed-in picture untouched keeps a copy of it.
    Answer("", false, true);
    EXPECT_EQ(placeholder.ChooseImage(nullptr), 1);
    EXPECT_EQ(Content()->m_imageData->bitmap.width, 30);

    // OK after a file that is no picture leaves the placeholder as it was.
    placeholder.ClearContent();
    Answer(folder.Write("bad.png", "nothing"), false, true);
    EXPECT_EQ(placeholder.ChooseImage(nullptr), 0);
    EXPECT_EQ(Content(), nullptr);
}

} // namespace
