// The rectangle tracker: hit codes and handle squares, the handle mask, cursors, drawing,
// and the drag loop run from scripted events and from a widget's own events.

#include "platform/ui/RectTracker.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "support/PlainColours.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;
using namespace plat::ui;

namespace {

using RT = RectTracker;

// A background where neighbouring pixels differ, so that a lost or doubled pixel shows.
std::unique_ptr<gdi::DC> PatternCanvas(int w = 320, int h = 240)
{
    auto dc = gdi::DC::CreateRaster(w, h, White);
    QImage& image = *gdi::ImageOf(*dc);
    // The product is unsigned and wraps at 32 bits. The shift by 8 leaves 24 bits of colour with a
    // zero top byte, which 0xFF000000 then fills as opaque alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8));
    return dc;
}

QImage Snapshot(gdi::DC& dc)
{
    // The deep copy matters: later drawing goes into the same image, and a snapshot sharing it
    // would compare equal to whatever was drawn.
    return gdi::ImageOf(dc)->copy();
}

TrackEvent Move(int32_t x, int32_t y)
{
    return {TrackEvent::Move, {x, y}};
}
TrackEvent Release(int32_t x, int32_t y)
{
    return {TrackEvent::Release, {x, y}};
}
TrackEvent Cancel()
{
    return {TrackEvent::Cancel, {}};
}

// A tracker that keeps a log of the steps of the drag and can constrain the rectangle.
class LoggingTracker : public RectTracker {
public:
    LoggingTracker(const Rect& r, uint32_t s) : RectTracker(r, s) {}
    // Bit n of the mask stands for the handle with hit code n.
    uint32_t GetHandleMask() const override { return mask; }
    // Runs on the proposed rectangle before it is accepted. With keepTop the proposal takes the
    // top of the current rect, so the top keeps its starting value through the whole drag.
    void AdjustRect(int handle, Rect& proposed) override
    {
        log.push_back("adjust " + std::to_string(handle));
        if (keepTop)
            proposed.top = rect.top;
    }
    // Keeps the rectangle that each change replaced, so that a test can check the chain of steps
    // and not just the end.
    void OnChangedRect(const Rect& oldRect) override
    {
        log.push_back("changed");
        oldRects.push_back(oldRect);
    }
    // Drawing and erasing are the same call in an inverting mode, so both are logged as "draw".
    // The base class still paints, which keeps the canvas checks meaningful.
    void DrawTrackerRect(const Rect& r, gdi::DC& dc) override
    {
        log.push_back("draw");
        RectTracker::DrawTrackerRect(r, dc);
    }
    uint32_t mask = AllHandles;
    bool keepTop = false;
    std::vector<std::string> log;
    std::vector<Rect> oldRects;
};

// 100 wide and 60 high with its centre at (150, 130). The side handles are centred on those two
// values, which is where the coordinates in the tests come from.
const Rect Box{100, 100, 200, 160};

TEST(RectTrackerHits, CodesAroundTheRectangleByStyle)
{
    struct Case {
        uint32_t style;
        Point point;
        int hit;
    };
    // Squares include their left and top edges but not their right and bottom ones. The top-left
    // square covers 94 to 99, so 94 hits and 93 misses; the bottom-right one starts at (200, 160),
    // so (205, 165) is its last pixel and (206, 166) lies outside.
    const Case cases[] = {
        // Handles outside: 6-pixel squares beyond the corners and side middles.
        {RT::ResizeOutside, {97, 97}, RT::HitTopLeft},
        {RT::ResizeOutside, {94, 94}, RT::HitTopLeft},
        {RT::ResizeOutside, {93, 93}, RT::HitNothing},
        {RT::ResizeOutside, {203, 97}, RT::HitTopRight},
        {RT::ResizeOutside, {205, 165}, RT::HitBottomRight},
        {RT::ResizeOutside, {206, 166}, RT::HitNothing},
        {RT::ResizeOutside, {97, 163}, RT::HitBottomLeft},
        {RT::ResizeOutside, {150, 97}, RT::HitTop},
        {RT::ResizeOutside, {203, 130}, RT::HitRight},
        {RT::ResizeOutside, {150, 163}, RT::HitBottom},
        {RT::ResizeOutside, {97, 130}, RT::HitLeft},
        {RT::ResizeOutside, {120, 97}, RT::HitNothing},
        {RT::ResizeOutside, {101, 101}, RT::HitMiddle},
        {RT::ResizeOutside, {150, 130}, RT::HitMiddle},
        {RT::ResizeOutside, {50, 50}, RT::HitNothing},
        // Handles inside: the corners of the rectangle win over its inside.
        {RT::ResizeInside, {101, 101}, RT::HitTopLeft},
        {RT::ResizeInside, {198, 101}, RT::HitTopRight},
        {RT::ResizeInside, {198, 158}, RT::HitBottomRight},
        {RT::ResizeInside, {101, 158}, RT::HitBottomLeft},
        {RT::ResizeInside, {150, 101}, RT::HitTop},
        {RT::ResizeInside, {198, 130}, RT::HitRight},
        {RT::ResizeInside, {150, 158}, RT::HitBottom},
        {RT::ResizeInside, {101, 130}, RT::HitLeft},
        {RT::ResizeInside, {97, 97}, RT::HitNothing},
        {RT::ResizeInside, {150, 130}, RT::HitMiddle},
        // No handles at all without a resize style.
        {RT::SolidLine, {101, 101}, RT::HitMiddle},
        {RT::SolidLine, {97, 97}, RT::HitNothing},
        // A hatched border moves the rectangle.
        {RT::HatchedBorder, {97, 130}, RT::HitMiddle},
        {RT::HatchedBorder, {93, 130}, RT::HitNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.point.x << "," << c.point.y);
        RectTracker tracker(Box, c.style);
        EXPECT_EQ(tracker.HitTest(c.point), c.hit);
        // The codes are those of the screen, whichever way the rectangle is stored.
        RectTracker turned({Box.right, Box.bottom, Box.left, Box.top}, c.style);
        // Left is 200 and right is 100 here, yet (97, 97) must still give the top-left code.
        EXPECT_EQ(turned.HitTest(c.point), c.hit);
    }
}

TEST(RectTrackerHits, HandleSquaresFollowTheStyleAndSize)
{
    RectTracker outside(Box, RT::ResizeOutside);
    // An outside square touches the rectangle at its corner: 100 - 6 = 94.
    EXPECT_EQ(outside.GetHandleRect(RT::HitTopLeft), (Rect{94, 94, 100, 100}));
    EXPECT_EQ(outside.GetHandleRect(RT::HitBottomRight), (Rect{200, 160, 206, 166}));
    // A side handle is centred on its side: the middle of 100 and 160 is 130, and half of 6 is
    // taken off to start at 127.
    EXPECT_EQ(outside.GetHandleRect(RT::HitRight), (Rect{200, 127, 206, 133}));
    // Handles outside widen the covered area by the handle size on all four sides.
    EXPECT_EQ(outside.GetTrueRect(), (Rect{94, 94, 206, 166}));
    RectTracker inside(Box, RT::ResizeInside);
    inside.handleSize = 10;
    EXPECT_EQ(inside.GetHandleRect(RT::HitTopLeft), (Rect{100, 100, 110, 110}));
    // With size 10 the square starts at 150 - 5 = 145 across, and at 160 - 10 = 150 down because
    // it lies within the bottom edge.
    EXPECT_EQ(inside.GetHandleRect(RT::HitBottom), (Rect{145, 150, 155, 160}));
    EXPECT_EQ(inside.GetTrueRect(), Box);
    // The middle is a hit code but not a handle, so it has no square.
    EXPECT_EQ(inside.GetHandleRect(RT::HitMiddle), Rect{});
}

TEST(RectTrackerHits, HandlesOutsideTheMaskAreNotHit)
{
    LoggingTracker tracker(Box, RT::ResizeOutside);
    tracker.mask = (1u << RT::HitTop) | (1u << RT::HitBottom); // a flat selection's handles
    EXPECT_EQ(tracker.HitTest({97, 97}), RT::HitNothing);
    EXPECT_EQ(tracker.HitTest({203, 130}), RT::HitNothing);
    EXPECT_EQ(tracker.HitTest({150, 97}), RT::HitTop);
    EXPECT_EQ(tracker.HitTest({150, 163}), RT::HitBottom);

    LoggingTracker inside(Box, RT::ResizeInside);
    inside.mask = 0;
    // A masked inside handle gives way to what lies under it, the body of the rectangle. A masked
    // outside handle has nothing under it, hence HitNothing above.
    EXPECT_EQ(inside.HitTest({101, 101}), RT::HitMiddle);
}

TEST(RectTrackerCursor, ShapeForEachPart)
{
    RectTracker tracker(Box, RT::ResizeOutside);
    // Indexed by hit code: 0 to 3 are the corners, 4 to 7 the sides and 8 the middle. Opposite
    // handles share a shape. The loop includes HitMiddle, so a new code before it needs an entry
    // here.
    const int expected[] = {CursorSizeNWSE, CursorSizeNESW, CursorSizeNWSE, CursorSizeNESW, CursorSizeNS,
                            CursorSizeWE,   CursorSizeNS,   CursorSizeWE,   CursorSizeAll};
    for (int hit = 0; hit <= RT::HitMiddle; ++hit)
        EXPECT_EQ(tracker.SetCursor(hit), expected[hit]) << hit;
    EXPECT_EQ(tracker.SetCursor(RT::HitNothing), CursorUnchanged);
}

TEST(RectTrackerDraw, HandlesInTheirSquaresAndTwiceInXorErases)
{
    auto dc = gdi::DC::CreateRaster(320, 240, White);
    RectTracker tracker(Box, RT::ResizeOutside | RT::DottedLine);
    tracker.Draw(*dc);
    EXPECT_EQ(dc->GetPixel(96, 96), Black);   // top-left handle
    EXPECT_EQ(dc->GetPixel(150, 96), Black);  // top handle
    EXPECT_EQ(dc->GetPixel(203, 130), Black); // right handle
    EXPECT_EQ(dc->GetPixel(120, 96), White);  // beside the handles
    EXPECT_EQ(dc->GetPixel(150, 130), White); // the inside is left alone

    auto canvas = PatternCanvas();
    const QImage before = Snapshot(*canvas);
    // This mode stores NOT (pixel XOR pen), so the same drawing done twice gives the pixel back. A
    // black pen inverts, and inverting again restores.
    canvas->SetROP2(gdi::rop::NotXorPen);
    for (uint32_t style : {RT::ResizeOutside | RT::SolidLine, RT::ResizeInside | RT::HatchedInside,
                           RT::HatchedBorder | RT::DottedLine}) {
        RectTracker styled(Box, style);
        styled.Draw(*canvas);
        // Without this check a Draw that painted nothing would pass the comparison after the
        // second call.
        EXPECT_NE(Snapshot(*canvas), before) << style;
        styled.Draw(*canvas);
        EXPECT_EQ(Snapshot(*canvas), before) << style;
    }
}

// ---- The drag loop -----------------------------------------------------------------------------

TEST(RectTrackerDrag, MovesResizesAndInvertsAsTheMouseSays)
{
    struct Case {
        const char* what;
        Point start;
        std::vector<TrackEvent> events;
        bool allowInvert;
        // The expected return value of Track: whether the drag ended with a rectangle other than
        // the one it began with.
        bool changed;
        Rect result;
    };
    // Results follow from the offset between the start and the release, not from the last move.
    // Grabbing the corner at (203, 163) and releasing at (253, 193) adds 50 and 30, so the corner
    // lands on (250, 190) and the 3 pixels between mouse and corner are kept. A side handle
    // ignores the other axis: the top goes to 100 + 70 - 97 = 73. Dragging the left side by 153
    // puts it at 253, past the right side at 200; without allowInvert the two are swapped, with it
    // they stay crossed.
    const Case cases[] = {
        {"move",
         {150, 130},
         {Move(160, 135), Move(170, 150), Release(170, 150)},
         false,
         true,
         {120, 120, 220, 180}},
        {"release elsewhere",
         {150, 130},
         {Move(160, 135), Release(140, 120)},
         false,
         true,
         {90, 90, 190, 150}},
        {"bottom-right corner outside",
         {203, 163},
         {Move(230, 180), Release(253, 193)},
         false,
         true,
         {100, 100, 250, 190}},
        {"top side", {150, 97}, {Move(150, 80), Release(150, 70)}, false, true, {100, 73, 200, 160}},
        {"left past right, normalised",
         {97, 130},
         {Move(250, 130), Release(250, 130)},
         false,
         true,
         {200, 100, 253, 160}},
        {"left past right, inverted",
         {97, 130},
         {Move(250, 130), Release(250, 130)},
         true,
         true,
         {253, 100, 200, 160}},
        {"back where it started", {150, 130}, {Move(170, 150), Release(150, 130)}, false, false, Box},
        {"release without a move", {150, 130}, {Release(150, 130)}, false, false, Box},
        {"cancel", {150, 130}, {Move(170, 150), Move(180, 150), Cancel()}, false, false, Box},
        {"script runs out", {203, 163}, {Move(230, 180)}, false, false, Box},
        {"start over nothing", {20, 20}, {Move(40, 40), Release(40, 40)}, false, false, Box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto canvas = PatternCanvas();
        const QImage before = Snapshot(*canvas);
        RectTracker tracker(Box, RT::ResizeOutside);
        ScriptedTrackSource source(c.events, canvas.get());
        EXPECT_EQ(tracker.Track(source, c.start, c.allowInvert), c.changed);
        EXPECT_EQ(tracker.rect, c.result);
        // Whatever happened, the feedback is gone and the mouse given back.
        EXPECT_EQ(Snapshot(*canvas), before);
        // Comparing the two, and not expecting true, also suits a start over nothing, where no
        // drag need have begun.
        EXPECT_EQ(source.ended, source.began);
    }
}

TEST(RectTrackerDrag, StepsRunAdjustEraseChangeDraw)
{
    auto canvas = PatternCanvas();
    LoggingTracker tracker(Box, RT::ResizeOutside);
    // From the start at (150, 130) the offsets are (10, 0), the same again, (20, 10) and (25, 10).
    // The repeated move proposes the rectangle already shown.
    ScriptedTrackSource source({Move(160, 130), Move(160, 130), Move(170, 140), Release(175, 140)},
                               canvas.get());
    EXPECT_TRUE(tracker.Track(source, {150, 130}, true));
    const std::vector<std::string> expected = {
        "adjust 8", "changed", "draw",            // the first step has nothing to erase
        "adjust 8",                               // no change: nothing redrawn
        "adjust 8", "draw",    "changed", "draw", // erase, change, draw
        "adjust 8", "draw",    "changed",         // the release erases and settles
    };
    EXPECT_EQ(tracker.log, expected);
    // Three changes for four events. The size is asserted first because the lines below index the
    // vector.
    ASSERT_EQ(tracker.oldRects.size(), 3u);
    EXPECT_EQ(tracker.oldRects[0], Box);
    // The rectangle left by the last move, which the release then replaces with one 5 pixels
    // further right.
    EXPECT_EQ(tracker.oldRects[2], (Rect{120, 110, 220, 170}));
    EXPECT_EQ(tracker.rect, (Rect{125, 110, 225, 170}));
    EXPECT_GE(source.feedbackChanges, 2);
}

TEST(RectTrackerDrag, AdjustedRectangleIsTheResult)
{
    LoggingTracker tracker(Box, RT::ResizeOutside);
    tracker.keepTop = true;
    // No canvas is passed: the drag must work out its result without feedback to draw.
    ScriptedTrackSource source({Move(120, 80), Release(130, 60)});
    EXPECT_TRUE(tracker.Track(source, {97, 97}, false));
    // The left side moves by 130 - 97 = 33. The top would have gone to 100 + 60 - 97 = 63, but
    // AdjustRect put it back to 100.
    EXPECT_EQ(tracker.rect, (Rect{133, 100, 200, 160}));
}

TEST(RectTrackerDrag, RefusedStartTracksNothing)
{
    RectTracker tracker(Box, RT::ResizeOutside);
    ScriptedTrackSource source({Move(170, 150), Release(170, 150)});
    source.refuseBegin = true;
    EXPECT_FALSE(tracker.Track(source, {150, 130}, false));
    EXPECT_EQ(tracker.rect, Box);
    // A drag that never began must not be ended either, or the source would give back a mouse it
    // did not take.
    EXPECT_FALSE(source.ended);
}

// ---- A widget's events ------------------------------------------------------------------------------

void PostMouse(QWidget& widget, QEvent::Type type, int x, int y)
{
    const QPointF at(x, y);
    // Qt reports no causing button for a move, and the buttons held after a release no longer
    // include the released one. The events follow that, so the source sees what a real drag sends.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The queue takes ownership of the event and delivers it later, in posting order.
    QCoreApplication::postEvent(
        &widget, new QMouseEvent(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier));
}

TEST(RectTrackerWidget, DragFollowsTheWidgetsMouseEvents)
{
    QWidget widget;
    widget.resize(320, 240);
    widget.show();
    auto canvas = PatternCanvas();
    const QImage before = Snapshot(*canvas);
    int shown = 0;
    WidgetTrackSource source(&widget, canvas.get(), [&shown] { ++shown; });
    // The whole drag is queued before Track is called, since Track returns only when the drag is
    // over and nothing could be posted in between.
    PostMouse(widget, QEvent::MouseMove, 160, 140);
    PostMouse(widget, QEvent::MouseMove, 180, 150);
    PostMouse(widget, QEvent::MouseButtonRelease, 180, 150);
    RectTracker tracker(Box, RT::ResizeOutside);
    EXPECT_TRUE(tracker.Track(source, {150, 130}, false));
    // The offset from (150, 130) to (180, 150) is 30 across and 20 down.
    EXPECT_EQ(tracker.rect, (Rect{130, 120, 230, 180}));
    EXPECT_GT(shown, 0);
    EXPECT_EQ(Snapshot(*canvas), before);
}

TEST(RectTrackerWidget, EscapeCancelsAndRestores)
{
    QWidget widget;
    widget.resize(320, 240);
    widget.show();
    WidgetTrackSource source(&widget, nullptr);
    PostMouse(widget, QEvent::MouseMove, 180, 150);
    // Queued ahead of the release, which on its own would have accepted a move of 30 and 20. An
    // unchanged Box therefore shows that the key ended the drag.
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    PostMouse(widget, QEvent::MouseButtonRelease, 180, 150);
    RectTracker tracker(Box, RT::ResizeOutside);
    EXPECT_FALSE(tracker.Track(source, {150, 130}, false));
    EXPECT_EQ(tracker.rect, Box);
    // The release behind the Escape key can still be waiting, as the drag ended before it. It is
    // dropped here and not delivered after the test.
    QCoreApplication::removePostedEvents(&widget);
}

TEST(RectTrackerWidget, NoWidgetNoDrag)
{
    WidgetTrackSource source(nullptr, nullptr);
    RectTracker tracker(Box, RT::ResizeOutside);
    // With no widget there are no events to wait for, so Track has to return and not sit in its
    // loop.
    EXPECT_FALSE(tracker.Track(source, {150, 130}, false));
}

} // namespace
