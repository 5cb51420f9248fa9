// The view's mapping, zooming, zoom history, cursor read-out and undo/redo item texts.

#include "support/PathBuilders.h"

#include "document/SDoc.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The 1000 x 1000 client makes the expected scales easy to work out: a fitted rectangle gets 90
// percent of it, 900 pixels.
class DrawingViewMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(1000, 1000);
        // With this flag cleared, zooms enter the history. The history test makes a second view
        // without clearing it and expects no records.
        view.firstShowPending = 0;
        // This preference also limits the zoom history, so the history test counts on 40.
        EditSettings().undoLevels = 40;
    }
    SDoc doc;
    SView view{&doc};
};

TEST_F(DrawingViewMapping, ClientBottomLeftIsTheOriginAndHalvesRoundUp)
{
    view.originX = 500;
    view.originY = -300;
    view.scaleX = view.scaleY = 1.5;
    // Client y grows downwards and document y upwards, so the client's bottom, not its top, maps
    // to originY.
    EXPECT_EQ(view.ClientToDoc({0, view.clientBottom}), (IPoint{500, -300}));
    // clientBottom is 1001 for a client 1000 pixels high, and 1501.5 rounds up to 1502.
    EXPECT_EQ(view.ClientToDocY(0), -300 + 1502); // RoundToInt(1001 * 1.5)
    EXPECT_EQ(view.ClientToDocX(1), 502);
    // Halves go up, not away from zero: -1.5 becomes -1 and gives 499, while 1.5 above becomes 2
    // and gives 502.
    EXPECT_EQ(view.ClientToDocX(-1), 499);
}

TEST_F(DrawingViewMapping, ZoomToRectFitsNinetyPercentOrStopsAtTheSmallestScale)
{
    view.ZoomToRect({0, 0, 10000, 5000}, false);
    // The scale is in document units per pixel, so the larger ratio wins: 10000 / 900 is about
    // 11.1, 5000 / 900 only about 5.6. Taking the smaller would cut off the width.
    EXPECT_NEAR(view.scaleX, 10000.0 / 900.0, 1e-9);
    EXPECT_EQ(view.scaleX, view.scaleY);
    // The rectangle's centre lies at the centre of the client area.
    EXPECT_NEAR(view.DocToClientX(5000), 500, 1);
    EXPECT_NEAR(view.DocToClientY(2500), 500, 1);

    // Fitting 10 units into 900 pixels would need a scale of about 0.011, far below the limit of
    // 0.6.
    view.ZoomToRect({0, 0, 10, 10}, false);
    EXPECT_DOUBLE_EQ(view.scaleX, 0.6);
    EXPECT_DOUBLE_EQ(view.scaleY, 0.6);
}

TEST_F(DrawingViewMapping, ZoomSelectionWithNothingSelectedShowsThePage)
{
    doc.pageWidth = 200000;
    doc.pageHeight = 100000;
    view.OnZoomSelection();
    // The page's width decides: 200000 / 900 is about 222, against 111 for its height.
    EXPECT_NEAR(view.scaleX, 200000 / 900.0, 1e-9);
}

TEST_F(DrawingViewMapping, RubberBandOfAClickChangesNothingAndADragZooms)
{
    view.scaleX = view.scaleY = 1.0;
    view.SetClientSize(800, 800);
    const SZoomRecord before = view.CurrentZoomRecord();
    // A band of 3 x 3 pixels counts as a click, so neither the view nor the history may change.
    view.ZoomToClientRect({10, 10, 13, 13});
    EXPECT_EQ(view.CurrentZoomRecord(), before);
    EXPECT_TRUE(view.zoomHistory.empty());

    // A band of 100 x 50 pixels: measured in pixels, not document units, it zooms at any scale.
    view.scaleX = view.scaleY = 100.0;
    // Both values are read before the zoom, which changes the mapping they come from. The band's
    // lower-left corner must become the new origin.
    const int32_t bandLeft = view.ClientToDocX(200);
    const int32_t bandBottom = view.ClientToDocY(450);
    view.ZoomToClientRect({200, 400, 300, 450});
    // 100 pixels of 100 units spread over 800 pixels give 12.5 units per pixel; the height would
    // need just 6.25. The band fills the client without the 90 percent margin.
    EXPECT_DOUBLE_EQ(view.scaleX, 100.0 * 100 / 800);
    EXPECT_EQ(view.originX, bandLeft);
    EXPECT_EQ(view.originY, bandBottom);
    EXPECT_EQ(view.zoomHistory.size(), 1u);
}

TEST_F(DrawingViewMapping, TwoZoomOutStepsAndTwoZoomPreviousRestoreEveryField)
{
    // Zooming out needs something in the document; on an empty one it does nothing, as the next
    // test shows.
    doc.AddElement(MakeRect(0, 0, 40000, 20000), false);
    // Passing false keeps this zoom out of the history, so the two steps out are its only records
    // and two steps back empty it.
    view.ZoomToRect({0, 0, 40000, 20000}, false);
    view.scrollPos = {123, 456};
    const SZoomRecord first = view.CurrentZoomRecord();
    view.OnZoomOutMessage();
    view.OnZoomOutMessage();
    EXPECT_GT(view.scaleX, first.scaleX);
    view.OnZoomPrevious();
    view.OnZoomPrevious();
    EXPECT_EQ(view.CurrentZoomRecord(), first);
    EXPECT_TRUE(view.zoomHistory.empty());
}

TEST_F(DrawingViewMapping, ZoomOutOnAnEmptyDocumentAndZoomPreviousWithoutHistory)
{
    const SZoomRecord before = view.CurrentZoomRecord();
    view.OnZoomOutMessage();
    EXPECT_EQ(view.CurrentZoomRecord(), before);
    // Without history "Zoom précédent" is "Zoom tout": the page of an empty document.
    view.OnZoomPrevious();
    EXPECT_NEAR(view.scaleX, std::max(doc.pageWidth / 900.0, doc.pageHeight / 900.0), 1e-9);
}

TEST_F(DrawingViewMapping, HistoryKeepsTheUndoPreferenceCountAndNothingBeforeTheFirstPaint)
{
    // 41 zooms, one more than the limit. Each records the state it replaces, and the width grows
    // from 10000 to 50000 so that every record has a scale of its own.
    for (int i = 0; i < 41; ++i)
        view.ZoomToRect({0, 0, 10000 + i * 1000, 10000}, true);
    ASSERT_EQ(view.zoomHistory.size(), 40u);
    // The oldest record (the state before the first zoom) went; the next is the first zoom's.
    EXPECT_NEAR(view.zoomHistory.front().scaleX, 10000 / 900.0, 1e-9);

    // A view that has not been shown yet: its zooms work but leave no records.
    SView fresh(&doc);
    fresh.SetClientSize(1000, 1000);
    fresh.OnZoomAllWithPage();
    fresh.OnZoomToDrawingMessage();
    fresh.OnZoomSelection();
    EXPECT_TRUE(fresh.zoomHistory.empty());
}

TEST_F(DrawingViewMapping, CursorReadOutInCentimetres)
{
    const ScopedGeometrySettings geometry;
    ScopedSettings settings;
    EditGeometrySettings().MeasureUnit = 0;
    EditSettings().displayPrecision = 2;
    view.scaleX = view.scaleY = 100.0;
    view.originX = view.originY = 0;
    // 100 pixels at 100 units each are 10000 units, one inch, which reads 2.54 in centimetres. The
    // client's bottom is document y 0.
    view.ShowCursorCoordinates(100, view.clientBottom);
    EXPECT_EQ(view.lastCoordinatesText, "X: 2.54 , Y: 0.00 ");
}

TEST_F(DrawingViewMapping, UndoAndRedoItemTexts)
{
    plat::ui::CommandUI undo, redo;
    view.OnUpdateEditUndo(undo);
    view.OnUpdateEditRedo(redo);
    EXPECT_FALSE(undo.enabled);
    // With nothing to undo, the item is disabled and shows the bare verb without an operation.
    EXPECT_EQ(undo.text, "&Annule\tCrtl+Z");
    EXPECT_FALSE(redo.enabled);
    EXPECT_EQ(redo.text, "&Rétablir\tCtrl+R");

    doc.AddElement(MakeRect(0, 0, 1000, 1000), false);
    doc.SelectAll();
    doc.SaveUndoSelection(true, 2636, true); // what a cut records
    view.OnUpdateEditUndo(undo);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, "&Annule   Couper vers le presse-papiers\tCtrl+Z");
    view.OnEditUndo();
    // Undoing hands the step over to redo, and the operation's text goes with it.
    view.OnUpdateEditRedo(redo);
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.text, "&Rétablir   Couper vers le presse-papiers\tCtrl+R");
}

TEST_F(DrawingViewMapping, RepaintRequestsAreClippedAndOneOffScreenRepaintsTheWindow)
{
    struct Case {
        IRect asked;
        IRect pending;
    };
    // Clipping alone would leave nothing both for an empty request and for one wholly outside, yet
    // the first asks for no repaint and the second for the whole window, so the two have to be
    // told apart.
    const Case cases[] = {
        {{100, 200, 300, 400}, {100, 200, 300, 400}},
        {{300, 400, 100, 200}, {100, 200, 300, 400}},   // corners in any order
        {{-50, 900, 80, 1200}, {0, 900, 80, 1000}},     // clipped to the window
        {{2000, 2000, 2500, 2600}, {0, 0, 1000, 1000}}, // wholly outside: the whole window
        {{-900, -900, -10, -10}, {0, 0, 1000, 1000}},
        {{100, 100, 100, 400}, {}}, // empty: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.asked.left << "," << c.asked.top << "," << c.asked.right << "," << c.asked.bottom);
        // Cleared for each case so that the result comes from its own request alone.
        view.ClearPendingRepaint();
        view.InvalidateArea(c.asked, true);
        EXPECT_EQ(view.GetPendingRepaint(), c.pending);
    }
}

} // namespace
