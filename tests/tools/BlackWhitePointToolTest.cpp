// The black and white point tool: the white and the black point sampled from the picture as the
// view shows it, the stretch of every channel between them in one undo level, and the clicks
// that miss.

#include "TracingFixtures.h"

#include "app/CMainFrame.h"
#include "platform/gdi/DC.h"
#include "platform/ui/CommandRouter.h"
#include "settings/ModelSettings.h"
#include "tools/STool_Noir_Blanc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using plat::gdi::Color;
using plat::gdi::MakeColor;
using tracing_test::Square;
using tracing_test::TracingTest;

// Saturated blue, so that ground counted into a sample would show at once: it pulls red and green
// down and blue up, while the samples the tests expect are greys.
constexpr Color PageColour = MakeColor(0, 0, 255);
// White 200 and black 50 leave a span of 150, so a channel v between them becomes (v - 50) * 255 /
// 150 with the fraction dropped: 125 gives 127 and 199 gives 253.
constexpr Color WhiteSample = MakeColor(200, 200, 200);
constexpr Color BlackSample = MakeColor(50, 50, 50);

// Drives the tool through its mouse handlers against a freshly drawn raster and reads the result
// from the picture's own pixels. The tool's state decides what a click means: phase 1 with no
// target waits for a white point, phase 0 with a target waits for the black point on that same
// picture.
class BlackWhitePointTool : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        // The tool object comes from the tool list and outlives a single test, so an adjustment
        // left half done elsewhere would turn the first click here into a black point.
        Levels().target = nullptr;
        Levels().phase = 1;
    }
    void TearDown() override
    {
        // Several tests end with a white point taken and a picture still held. The target is
        // dropped before the base teardown so that the tool keeps no pointer into this test's
        // document.
        Levels().target = nullptr;
        Levels().phase = 1;
        TracingTest::TearDown();
    }

    static STool_Noir_Blanc& Levels() { return *ToolList::FindAs<STool_Noir_Blanc>(STool_Noir_Blanc::Id); }

    // The page as the view shows it now, on a blue ground.
    std::unique_ptr<plat::gdi::DC> Screen()
    {
        auto screen = plat::gdi::DC::CreateRaster(1000, 1000, PageColour);
        view.OnDraw(*screen);
        return screen;
    }

    // A press of the tool on what the screen shows now.
    void Press(IPoint client)
    {
        // Drawn anew for each press, because the tool samples what is on the screen and an earlier
        // press may have changed the picture.
        auto screen = Screen();
        Levels().OnLButtonDown(&view, screen.get(), MouseFlag::LButton, client.x, client.y);
        Levels().OnLButtonUp(&view, screen.get(), 0, client.x, client.y);
    }

    // Bands of 8 pixels: the white sample, the black sample, then three mixtures.
    static Color Band(int32_t column)
    {
        // The first three mixtures rotate 50, 125 and 199 through the channels, so a channel left
        // out or swapped shows up. The last one has values outside the sampled range, 255 and 201
        // above it and 10 below, to test the clamping.
        const Color bands[] = {WhiteSample,
                               BlackSample,
                               MakeColor(125, 199, 50),
                               MakeColor(199, 50, 125),
                               MakeColor(50, 125, 199),
                               MakeColor(255, 10, 201)};
        // The column must lie in 0 to 47: column 20 gives 20 / 8 = 2, the first mixture, and
        // column 47 gives 5, the last entry.
        return bands[column / 8];
    }
    EBitmap* AddBands()
    {
        return AddPicture(48, 8, 24, [](int32_t x, int32_t) { return Band(x); });
    }
};

TEST_F(BlackWhitePointTool, TwoClicksStretchEveryChannelBetweenTheSampledPointsInOneUndoLevel)
{
    // The value serves both as the setting and as the number of undo levels expected; the pixels
    // must change alike in both passes.
    for (const int32_t undo : {1, 0}) {
        SCOPED_TRACE(undo ? "picture undo on" : "picture undo off");
        EditSettings().bitmapUndoEnabled = undo;
        EBitmap* picture = AddBands();
        const int32_t levels = doc.docUndoLevel;

        // Column 4 is in the middle of the first band and column 12 in the middle of the second,
        // away from the borders, so that neighbouring pixels in a sample have the same colour.
        Press(ClientOfPixel(*picture, 4, 4));
        EXPECT_EQ(Levels().phase, 0);
        EXPECT_EQ(Levels().whitePoint, WhiteSample);
        EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(20, 4), Band(20)) << "nothing changes yet";
        EXPECT_EQ(doc.docUndoLevel, levels);

        Press(ClientOfPixel(*picture, 12, 4));
        EXPECT_EQ(Levels().phase, 1);
        EXPECT_EQ(Levels().blackPoint, BlackSample);
        EXPECT_EQ(Levels().target, nullptr);
        EXPECT_EQ(doc.docUndoLevel, levels + undo);

        // 50 -> 0, 125 -> 127, 199 -> 253, 200 -> 255 whichever channel holds them.
        const struct {
            int32_t column;
            Color expected;
        } pixels[] = {{0, MakeColor(255, 255, 255)}, {9, MakeColor(0, 0, 0)},
                      {16, MakeColor(127, 253, 0)},  {24, MakeColor(253, 0, 127)},
                      {32, MakeColor(0, 127, 253)},  {47, MakeColor(255, 0, 255)}};
        for (const auto& p : pixels)
            for (const int32_t row : {0, 7})
                EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(p.column, row), p.expected)
                    << p.column << ", " << row;
        EXPECT_TRUE(doc.IsModified());
        // Hidden so that the next pass clicks its own new picture, not this one.
        picture->m_deleted = 1;
    }
}

TEST_F(BlackWhitePointTool, UndoGivesThePicturesLevelsBack)
{
    EBitmap* picture = AddBands();
    Press(ClientOfPixel(*picture, 4, 4));
    Press(ClientOfPixel(*picture, 12, 4));
    // Without proof that the stretch took place, an undo that does nothing would pass the checks
    // below.
    ASSERT_EQ(picture->m_imageData->bitmap.GetPixelColor(16, 3), MakeColor(127, 253, 0));
    doc.Undo(&view, nullptr);
    EBitmap* back = nullptr;
    // The picture is looked up again among the live elements, since undo need not hand back the
    // same object.
    for (SElem* element : Order())
        if (!element->m_deleted && element->IsBitmap())
            back = dynamic_cast<EBitmap*>(element);
    ASSERT_NE(back, nullptr);
    for (const int32_t column : {0, 9, 16, 24, 32, 47})
        EXPECT_EQ(back->m_imageData->bitmap.GetPixelColor(column, 3), Band(column)) << column;
}

TEST_F(BlackWhitePointTool, CrossedOrEqualPointsLeaveOnlyFullAndEmptyChannels)
{
    const struct {
        const char* name;
        int32_t whiteColumn;
        int32_t blackColumn;
        bool doubleClick;
        Color band3; // (199, 50, 125) afterwards
    } cases[] = {
        // white 50, black 200: above 200 is full, the rest empty
        {"the white point darker than the black point", 12, 4, false, MakeColor(0, 0, 0)},
        // a double click takes both points on one spot: above 50 full, the rest empty
        {"a double click on one colour", 12, 12, true, MakeColor(255, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EBitmap* picture = AddBands();
        if (c.doubleClick) {
            const IPoint at = ClientOfPixel(*picture, c.whiteColumn, 4);
            auto screen = Screen();
            // The second click arrives as a double click with no button release before it, and
            // both read the same screen, so the two points are equal.
            Levels().OnLButtonDown(&view, screen.get(), MouseFlag::LButton, at.x, at.y);
            Levels().OnLButtonDblClk(&view, screen.get(), MouseFlag::LButton, at.x, at.y);
        } else {
            Press(ClientOfPixel(*picture, c.whiteColumn, 4));
            Press(ClientOfPixel(*picture, c.blackColumn, 4));
        }
        EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(24, 4), c.band3);
        EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(47, 4), MakeColor(255, 0, 255));
        EXPECT_EQ(Levels().phase, 1);
        picture->m_deleted = 1;
    }
}

TEST_F(BlackWhitePointTool, AClickOffTheHeldPictureChangesNothing)
{
    EBitmap* picture = AddBands();
    // Filled with the black sample, so a click wrongly accepted here would supply a valid black
    // point and stretch the held picture from 200 to 255, which the check of pixel (0, 0) would
    // catch.
    EBitmap* other = AddPicture(8, 8, 24, Square(0, 0, 7, 7, BlackSample, BlackSample), 100, 6000, 6000);
    Press(ClientOfPixel(*picture, 4, 4));
    const int32_t levels = doc.docUndoLevel;

    Press(view.DocToClient({5500, 5500})); // the empty page
    Press(ClientOfPixel(*other, 4, 4));    // another picture
    EXPECT_EQ(Levels().phase, 0);
    EXPECT_EQ(Levels().target, picture);
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_EQ(other->m_imageData->bitmap.GetPixelColor(4, 4), BlackSample);
    EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(0, 0), WhiteSample);

    Press(ClientOfPixel(*picture, 12, 4));
    EXPECT_EQ(picture->m_imageData->bitmap.GetPixelColor(0, 0), MakeColor(255, 255, 255));
    EXPECT_EQ(other->m_imageData->bitmap.GetPixelColor(4, 4), BlackSample);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
}

TEST_F(BlackWhitePointTool, APictureRemovedBetweenTheClicksStartsTheAdjustmentOver)
{
    for (const bool forGood : {false, true}) {
        SCOPED_TRACE(forGood ? "removed for good" : "deleted");
        EBitmap* gone = AddBands();
        EBitmap* picture = AddBands();
        // Only one of the two pictures is live at a time, so the click can't land on the other
        // one.
        gone->m_deleted = 1;
        Press(ClientOfPixel(*picture, 4, 4)); // the white point of the lower picture
        picture->m_deleted = 1;
        gone->m_deleted = 0;
        EXPECT_EQ(Levels().target, picture);
        if (forGood)
            doc.DeleteElement(picture);
        else
            doc.SaveUndoState(picture, true, 2406, true);
        Press(ClientOfPixel(*gone, 12, 4)); // a new white point, not a black one
        EXPECT_EQ(Levels().target, gone);
        EXPECT_EQ(Levels().phase, 0);
        // Column 12 holds 50, which is now the white point. Had the click counted as the black
        // point, phase would be back at 1.
        EXPECT_EQ(Levels().whitePoint, BlackSample);
        EXPECT_EQ(gone->m_imageData->bitmap.GetPixelColor(0, 0), WhiteSample);
        // The adjustment on this picture is still open, so it is dropped by hand for the next pass
        // to begin with a white point.
        Levels().target = nullptr;
        Levels().phase = 1;
        gone->m_deleted = 1;
    }
}

TEST_F(BlackWhitePointTool, AClickAtThePicturesEdgeAveragesOnlyWhatLiesOnThePicture)
{
    // One screen pixel per picture pixel: the column at the left edge is 90, the others 0.
    EBitmap* picture = AddPicture(
        20, 20, 24, [](int32_t x, int32_t) { return x == 0 ? MakeColor(90, 90, 90) : MakeColor(0, 0, 0); },
        10);
    IPoint edge = ClientOfPixel(*picture, 0, 10);
    // Moves left until the next pixel no longer hits the picture, so that the sample around the
    // click reaches over the edge.
    while (picture->HitTest(&view, edge.x - 1, edge.y, 0))
        --edge.x;
    ASSERT_EQ(Screen()->GetPixel(edge.x, edge.y), MakeColor(90, 90, 90));
    Press(edge);
    // Equal shares of the 90 column and the 0 column beside it give 45. Blue ground in the average
    // would put red below 45 and blue above it.
    EXPECT_EQ(Levels().whitePoint, MakeColor(45, 45, 45));
}

TEST_F(BlackWhitePointTool, TheStatusBarAsksForTheWhiteThenTheBlackPoint)
{
    plat::ui::CommandRouter router;
    CMainFrame frame(router);
    ASSERT_TRUE(frame.OnCreate(true));
    EBitmap* picture = AddBands();
    const IPoint at = ClientOfPixel(*picture, 4, 4);
    // The prompt is read after a mouse move each time, and it follows the phase: the same position
    // asks for white before the press and for black after it.
    Levels().OnMouseMove(&view, nullptr, 0, at.x, at.y);
    EXPECT_EQ(frame.GetPaneText(0), "Sélectionnez un point sur l'image représentant la couleur blanche.");
    Press(at);
    Levels().OnMouseMove(&view, nullptr, 0, at.x, at.y);
    EXPECT_EQ(frame.GetPaneText(0), "Sélectionnez un point sur l'image représentant la couleur noir.");
}

} // namespace
