// The picture drawing tool through the view's mouse: the pixels each shape fills on a small
// picture with the current pen and brush, one undo level per drawing, the pen width in pixels,
// and the shape names.

#include "PictureToolFixtures.h"
#include "document/KindProbe.h"

#include "colours/elements/PenBrushSettings.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "tools/SToolFillBmp.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using picture_test::PictureToolTest;
using plat::gdi::Color;

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

class BitmapDrawingTool : public PictureToolTest {
protected:
    void SetUp() override
    {
        PictureToolTest::SetUp();
        savedBrushStyle_ = CurrentSettings().CurrentBrushStyle;
        settings_->currentPenColour = Black;
        settings_->currentBrushColour = Blue;
        settings_->currentPenStyle = plat::gdi::pen::Solid;
        settings_->currentPenWidth = 0;
        EditSettings().CurrentBrushStyle = plat::gdi::brush::Solid;
        SetCurrentTool(&view, nullptr, SToolFillBmp::Id, true);
        tool().polygonPoints.clear();
    }
    void TearDown() override
    {
        EditSettings().CurrentBrushStyle = savedBrushStyle_;
        PictureToolTest::TearDown();
    }
    static SToolFillBmp& tool() { return *ToolList::FindAs<SToolFillBmp>(SToolFillBmp::Id); }

    EBitmap* AddWhite(int32_t side = 20)
    {
        return AddPicture(side, side, 24, [](int32_t, int32_t) { return White; });
    }
    IPoint At(EBitmap& picture, int32_t x, int32_t y) { return ClientOfPixel(picture, x, y); }
    void DragOver(EBitmap& picture, IPoint from, IPoint to)
    {
        Press(At(picture, from.x, from.y));
        MoveTo(At(picture, (from.x + to.x) / 2, (from.y + to.y) / 2));
        MoveTo(At(picture, to.x, to.y));
        Release(At(picture, to.x, to.y));
    }
    // The pixels of that colour.
    static PixelSet Coloured(const EBitmap& picture, Color colour)
    {
        PixelSet pixels;
        const plat::imaging::Bitmap& image = picture.m_imageData->bitmap;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                if (image.GetPixelColor(x, y) == colour)
                    pixels.insert({x, y});
        return pixels;
    }
    static PixelSet Box(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        PixelSet pixels;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x)
                pixels.insert({x, y});
        return pixels;
    }
    static PixelSet Minus(PixelSet a, const PixelSet& b)
    {
        for (const auto& p : b)
            a.erase(p);
        return a;
    }

private:
    uint32_t savedBrushStyle_ = 0;
    ScopedSettings settings_;
};

TEST_F(BitmapDrawingTool, EachShapeFillsItsPixelsInOneUndoLevel)
{
    const struct {
        const char* name;
        int32_t shape;
        PixelSet black, blue;
    } cases[] = {
        {"point: the brush colour on the pixel released on", SToolFillBmp::Point, {}, {{5, 7}}},
        // The pen runs from the first pixel up to the last one, which it leaves.
        {"line", SToolFillBmp::Line, Box(2, 10, 11, 10), {}},
        {"rectangle: pen outline, brush inside", SToolFillBmp::Rectangle,
         Minus(Box(3, 3, 8, 6), Box(4, 4, 7, 5)), Box(4, 4, 7, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddWhite();
        const std::vector<Color> start = Pixels(*picture);
        const int32_t levels = doc.docUndoLevel;
        tool().shape = c.shape;
        if (c.shape == SToolFillBmp::Point)
            ClickAt(At(*picture, 5, 7));
        else if (c.shape == SToolFillBmp::Line)
            DragOver(*picture, {2, 10}, {12, 10});
        else
            DragOver(*picture, {3, 3}, {9, 7});
        EXPECT_EQ(Coloured(*picture, Black), c.black);
        EXPECT_EQ(Coloured(*picture, Blue), c.blue);
        EXPECT_EQ(doc.docUndoLevel, levels + 1);
        EXPECT_EQ(tool().drag, 0);
        doc.Undo(&view, nullptr);
        EXPECT_EQ(Pixels(*picture), start);
    }
}

TEST_F(BitmapDrawingTool, APolygonClickedPointByPointIsFilledByTheDoubleClick)
{
    EBitmap* picture = AddWhite();
    const std::vector<Color> start = Pixels(*picture);
    tool().shape = SToolFillBmp::Polygon;
    // A right triangle: the upper edge, the right edge and the diagonal back.
    ClickAt(At(*picture, 2, 2));
    ClickAt(At(*picture, 17, 2));
    ClickAt(At(*picture, 17, 17));
    EXPECT_EQ(tool().polygonPoints.size(), 3u);
    // Collecting the points changes no pixel.
    EXPECT_EQ(Pixels(*picture), start);
    EXPECT_EQ(doc.docUndoLevel, 0);

    view.OnLButtonDblClk(MouseFlag::LButton, At(*picture, 17, 17));
    Release(At(*picture, 17, 17));
    EXPECT_TRUE(tool().polygonPoints.empty());
    EXPECT_EQ(doc.docUndoLevel, 1);
    const PixelSet blue = Coloured(*picture, Blue);
    const PixelSet black = Coloured(*picture, Black);
    EXPECT_TRUE(blue.count({14, 5}));
    EXPECT_TRUE(blue.count({16, 12}));
    EXPECT_TRUE(black.count({2, 2}));
    EXPECT_TRUE(black.count({10, 2}));
    EXPECT_TRUE(black.count({17, 10}));
    // Nothing below the diagonal or outside the triangle's box.
    for (const auto& [x, y] : blue) {
        EXPECT_GT(x, y) << x << ", " << y;
        EXPECT_TRUE(x >= 2 && x <= 17 && y >= 2 && y <= 17) << x << ", " << y;
    }
    for (const auto& [x, y] : black)
        EXPECT_GE(x + 1, y) << x << ", " << y;
    EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(3, 14), White);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Pixels(*picture), start);
}

TEST_F(BitmapDrawingTool, ADoubleClickOutsideThePolygonShapeOrBesideThePictureDrawsNothing)
{
    EBitmap* picture = AddWhite();
    const std::vector<Color> start = Pixels(*picture);
    tool().shape = SToolFillBmp::Polygon;
    ClickAt(At(*picture, 2, 2));
    ClickAt(At(*picture, 17, 2));
    view.OnLButtonDblClk(MouseFlag::LButton, At(*picture, 40, 10));
    EXPECT_TRUE(tool().polygonPoints.empty());

    tool().polygonPoints = {{1000, 1000}, {2000, 1000}, {2000, 2000}};
    tool().shape = SToolFillBmp::Point;
    view.OnLButtonDblClk(MouseFlag::LButton, At(*picture, 10, 10));
    EXPECT_TRUE(tool().polygonPoints.empty());
    EXPECT_EQ(Pixels(*picture), start);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(BitmapDrawingTool, ALineFromBesideThePictureDrawsItsPartOnThePicture)
{
    EBitmap* picture = AddWhite();
    tool().shape = SToolFillBmp::Line;
    DragOver(*picture, {-6, 5}, {6, 5});
    EXPECT_EQ(Coloured(*picture, Black), Box(0, 5, 5, 5));
}

TEST_F(BitmapDrawingTool, ARectangleWithTheNullBrushIsAnOutline)
{
    EBitmap* picture = AddWhite();
    EditSettings().CurrentBrushStyle = plat::gdi::brush::Null;
    tool().shape = SToolFillBmp::Rectangle;
    DragOver(*picture, {3, 3}, {9, 7});
    EXPECT_EQ(Coloured(*picture, Black), Minus(Box(3, 3, 8, 6), Box(4, 4, 7, 5)));
    EXPECT_TRUE(Coloured(*picture, Blue).empty());
}

TEST_F(BitmapDrawingTool, ThePenWidthFollowsThePictureResolution)
{
    const struct {
        uint32_t style;
        int32_t width; // document units
        int32_t rows;  // rows a horizontal line covers on a 300 dots-per-inch picture
    } cases[] = {
        {plat::gdi::pen::Solid, 500, 15},                                      // 0.05 inch
        {plat::gdi::pen::Dash, 500, 1},        {plat::gdi::pen::Solid, 20, 1}, // 0.6 pixel
        {plat::gdi::pen::Solid, 50, 2},                                        // 1.5 pixels
        {plat::gdi::pen::InsideFrame, 100, 3},
    };
    tool().shape = SToolFillBmp::Line;
    for (const auto& c : cases) {
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        EBitmap* picture = AddWhite(40);
        picture->m_imageData->bitmap.xResolution = 300;
        EditSettings().currentPenStyle = c.style;
        EditSettings().currentPenWidth = c.width;
        DragOver(*picture, {5, 20}, {35, 20});
        int32_t rows = 0;
        for (int32_t y = 0; y < 40; ++y)
            if (picture->m_imageData->bitmap.GetPixelColor(20, y) == Black)
                ++rows;
        EXPECT_EQ(rows, c.rows) << c.style << " " << c.width;
    }
}

TEST_F(BitmapDrawingTool, AGroupUnderThePointIsRefused)
{
    EBitmap* picture = AddWhite();
    Add(std::make_unique<KindProbe>(KindProbe::Picture, IRect{1000, 1000, 3000, 3000}));
    const std::vector<Color> start = Pixels(*picture);
    tool().shape = SToolFillBmp::Point;
    plat::ui::ScriptedResponder messages;
    ClickAt(At(*picture, 5, 5));
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_NE(messages.Texts().front().find("groupe"), std::string::npos);
    EXPECT_EQ(Pixels(*picture), start);
}

TEST_F(BitmapDrawingTool, OnlyTheUpperCaseNamesChooseAShape)
{
    const struct {
        const char* name;
        int32_t shape;
    } cases[] = {{"POINT", SToolFillBmp::Point},
                 {"Ligne", SToolFillBmp::Point},
                 {"LIGNE", SToolFillBmp::Line},
                 {"RECTANGLE", SToolFillBmp::Rectangle},
                 {"polygone", SToolFillBmp::Rectangle},
                 {"POLYGONE", SToolFillBmp::Polygon},
                 {"", SToolFillBmp::Polygon}};
    for (const auto& c : cases) {
        tool().polygonPoints = {{1, 1}};
        tool().SetShape(c.name);
        EXPECT_EQ(tool().shape, c.shape) << c.name;
        EXPECT_TRUE(tool().polygonPoints.empty());
    }
}

} // namespace
