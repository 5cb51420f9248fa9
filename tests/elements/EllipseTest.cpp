// The ellipse element: its record and raw stream, geometry of its sector, transforms, sector
// handles, resize about the centre, eraser, cut output, copies and description.

#include "ElementSamples.h"
#include "elements/RecordCodes.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/archive/MemoryFile.h"
#include "platform/archive/RawStream.h"
#include "platform/gdi/RecordingDC.h"
#include "support/FixedViewMapping.h"
#include "support/RecordingCutOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The box of every point of the ellipse's path copy.
IRect PathCopyBox(SElem& element)
{
    // The box grows from the first point, so the path copy must have at least one. For a sector
    // the centre is among the points and therefore inside the box.
    std::unique_ptr<EPath> copy = element.CreatePathCopy(0, 100);
    IRect box{copy->m_points[0].x, copy->m_points[0].y, copy->m_points[0].x, copy->m_points[0].y};
    for (const IPoint& p : copy->m_points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    return box;
}

// An ellipse 2000 by 1000 with its upper-right quarter as sector.
std::unique_ptr<EEllipse> QuarterSector()
{
    // Start handle at the right end of the axis, end handle at the top, with the direction left at
    // its default of 1. The tests keep the returned owner in a local, because the reference they
    // work with is valid only as long as that owner lives.
    auto e = std::make_unique<EEllipse>(0, 0, 2000, 1000);
    e->SetPiePoints(2000, 500, 1000, 1000);
    return e;
}

// ---- Record and raw stream --------------------------------------------------------------------

class EllipseRecord : public RecordSettings {
protected:
    // Used for the ellipse and for the plain shape in ExpectedRecord alike, so the two agree on
    // everything stored before the ellipse's own part.
    static void FillSample(EShape& s)
    {
        FillSampleElement(s);
        s.m_whiteMask = 1;
        s.m_pen = {2, 40, 7, 0x123456};
        s.m_brush = {2, 0x00FF00, 4};
        s.m_useGradientRect = 1;
    }
    // The few machining values set here sit at scattered positions and the rest stay 0, so a value
    // written in the wrong place shows up. EllipsePart lists the same numbers in record order and
    // must change together with this.
    static void FillSampleEllipse(EEllipse& e)
    {
        FillSample(e);
        e.m_machining.engraveDepth = 0.25;
        e.m_machining.passes = 3;
        e.m_machining.values[0] = 1.0;
        e.m_machining.values[3] = 4.0;
        e.m_machining.flag = 1;
        e.m_machining.moreValues[2] = 7.0;
        // Differs from the default of 1, so that a direction missing from a record can be told
        // from one that was stored.
        e.m_direction = 0;
        e.m_start = {30000, 10000};
        e.m_end = {12345, 40000};
    }
    // The ellipse's own part of the record of the sample, by save-as code.
    static RecordBytes EllipsePart(int32_t code, int32_t machiningFlag = 1)
    {
        // The part grows with the code: four coordinates alone take 32 bytes up to 80, the
        // direction adds 4 at 90 and from 100 on, the machining values add 80 from 104, and one
        // more integer from 105 brings it to 120.
        RecordBytes b;
        if (code >= 105)
            b.I32(1);
        if (code >= 104)
            b.F64(0.25)
                .I32(3)
                .F64(1.0)
                .F64(0.0)
                .F64(0.0)
                .F64(4.0)
                .I32(machiningFlag)
                .F64(0.0)
                .F64(0.0)
                .F64(7.0)
                .F64(0.0);
        if (code == 90 || code >= 100)
            b.I32(0);
        // Coordinates are stored as doubles divided by 10000: 30000 becomes 3.0 and 12345 becomes
        // 1.2345. The start handle comes before the end handle.
        return b.F64(3.0).F64(1.0).F64(1.2345).F64(4.0);
    }
    // The first part is not spelled out but taken from storing a real EShape, so the save-as code
    // in the settings must already equal the code passed in; otherwise the two halves belong to
    // different formats.
    static RecordBytes ExpectedRecord(int32_t code, int32_t machiningFlag = 1)
    {
        EShape shape;
        FillSample(shape);
        RecordBytes b;
        for (uint8_t byte : StoreRecord(shape))
            b.U8(byte);
        return b.Append(EllipsePart(code, machiningFlag));
    }
};

TEST_F(EllipseRecord, WritesEachSaveAsCode)
{
    for (int32_t code : {71, 72, 80, 90, 100, 101, 102, 103, 104, 105, 106, 107}) {
        SCOPED_TRACE(code);
        // Both the ellipse and ExpectedRecord depend on this setting, so it comes before either of
        // them.
        EditRecordCodes().SaveAsCode = code;
        EEllipse e;
        FillSampleEllipse(e);
        EXPECT_EQ(StoreRecord(e), ExpectedRecord(code).Bytes());
    }
    EditRecordCodes().SaveAsCode = 108;
    EEllipse e;
    // An unsupported code leaves the record empty, without even the shape's part.
    EXPECT_TRUE(StoreRecord(e).empty());
}

TEST_F(EllipseRecord, ReadsBackWhatEachCodeHolds)
{
    for (int32_t code : {71, 80, 90, 103, 104, 105, 107}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EEllipse original;
        FillSampleEllipse(original);
        const std::vector<uint8_t> bytes = StoreRecord(original);
        // The save-as code is moved away from the code just written, so a reader that used it in
        // place of m_schemaRead would fail for every code but 105.
        EditRecordCodes().SaveAsCode = 105;
        EEllipse copy;
        // Set to 0 so that the 1 expected at the end must come from loading and not from the
        // constructor.
        copy.m_closed = 0;
        copy.m_schemaRead = code;
        LoadRecord(copy, bytes);
        EXPECT_EQ(copy.m_start, original.m_start);
        EXPECT_EQ(copy.m_end, original.m_end);
        // The thresholds show where each field entered the record: direction at 90, machining at
        // 104, the white mask at 105. Below them the copy ends with the default, for example 1
        // pass in place of the stored 3.
        EXPECT_EQ(copy.m_direction, code >= 90 ? 0 : 1);
        EXPECT_EQ(copy.m_machining.passes, code >= 104 ? 3 : 1);
        EXPECT_EQ(copy.m_machining.flag, code >= 104 ? 1 : 0);
        EXPECT_EQ(copy.m_whiteMask, code >= 105 ? 1 : 0);
        EXPECT_EQ(copy.m_closed, 1);
    }
}

TEST_F(EllipseRecord, MachiningFlagIsSetOnlyByExactlyOne)
{
    EditRecordCodes().SaveAsCode = 104;
    EEllipse e;
    e.m_schemaRead = 104;
    // The flag is stored as 2, which must read as 0 and not as any non-zero value would suggest.
    LoadRecord(e, ExpectedRecord(104, 2).Bytes());
    EXPECT_EQ(e.m_machining.flag, 0);
    // This value is stored after the flag, so it shows that the odd flag did not upset the rest of
    // the reading.
    EXPECT_EQ(e.m_machining.moreValues[2], 7.0);
}

TEST_F(EllipseRecord, OldRecordWithOneHandleReadsAsWholeEllipse)
{
    RecordBytes bytes;
    bytes.I32(5).Append(SampleBoundsBytes()).U8(1);
    // Pen and brush of the old layout, closed by a has-gradient flag of 0; no rectangle flag
    // follows at schema 0.
    bytes.U32(0).I32(30).I32(0).U32(0xFF).U32(0).U32(0xFF00).I32(0).I32(0);
    // Only the start handle is present. The end handle must not keep a stale value, or the ellipse
    // would read as a sector.
    bytes.F64(3.0).F64(1.0);
    EEllipse e;
    e.m_schemaRead = 0;
    LoadRecord(e, bytes.Bytes());
    EXPECT_EQ(e.m_start, (IPoint{30000, 10000}));
    EXPECT_TRUE(e.IsWhole());
}

TEST_F(EllipseRecord, RawStreamCarriesBothHandles)
{
    for (int32_t code : {105, 90, 80}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EEllipse original(0, 0, 2000, 1000);
        // Four different small numbers, so that swapped handles or swapped coordinates cannot go
        // unnoticed.
        original.SetPiePoints(1, 2, 3, 4);
        plat::MemoryFile file;
        original.WriteRawStream(file, 0);

        const std::vector<uint8_t>& data = file.Data();
        // Only the end of the stream is compared, because the blocks of the base classes come
        // before the ellipse's. At 80 the ellipse's block is an empty frame.
        RecordBytes tail;
        tail.Text("DEB").I32(code).I32(0);
        if (code != 80)
            tail.I32(1).I32(2).I32(3).I32(4);
        tail.Text("FIN");
        // Has to hold before the comparison below, which steps back from the end of the data by
        // the length of the tail.
        ASSERT_GE(data.size(), tail.Bytes().size());
        EXPECT_TRUE(std::equal(tail.Bytes().begin(), tail.Bytes().end(), data.end() - tail.Bytes().size()));

        plat::MemoryFile in(data);
        EEllipse copy;
        int32_t count = 0;
        copy.ReadRawStream(in, count);
        EXPECT_EQ(in.BytesRemaining(), 0u);
        // Code 80 carries no handles, so the copy keeps the zero points it was constructed with.
        EXPECT_EQ(copy.m_start, (code == 80 ? IPoint{} : IPoint{1, 2}));
        EXPECT_EQ(copy.m_end, (code == 80 ? IPoint{} : IPoint{3, 4}));
    }
}

// ---- Geometry ----------------------------------------------------------------------------------

TEST(Ellipse, RectangleConstructorMakesAWholeEllipse)
{
    // The corners are given in reverse order. The start handle still lands at the right end, 2000,
    // 500, so the constructor must sort them.
    EEllipse e(2000, 1000, 0, 0);
    EXPECT_EQ(e.m_start, (IPoint{2000, 500}));
    EXPECT_TRUE(e.IsWhole());
    EXPECT_EQ(e.m_closed, 1);
    EXPECT_EQ(e.m_direction, 1);
    EXPECT_EQ(e.m_recordVersion, 6);
    EXPECT_TRUE(e.IsEllipse());
    EXPECT_FALSE(e.IsCircle());
}

TEST(Ellipse, DescribesCentreAndHalfAxes)
{
    const ScopedGeometrySettings unit;
    // The description depends on the unit of measure, so it is fixed here and put back when the
    // scoped object goes.
    EditGeometrySettings().MeasureUnit = 1;
    EEllipse e(0, 0, 2000, 1000);
    std::vector<std::string> lines;
    e.GetDescription(nullptr, lines);
    ASSERT_FALSE(lines.empty());
    // The centre 1000, 500 and the half axes 1000 and 500 are shown divided by 10000. The spacing
    // inside the text is part of the comparison.
    EXPECT_EQ(lines[0], "Ellipse   :(0.100 ,0.050 ), Rayon horizontal (0.100 ), Rayon vertical (0.050 )");
    EXPECT_EQ(lines[1], "Sélectionné.");
}

TEST(Ellipse, SectorCoversItsQuarterOrTheOtherThree)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    // The box ends at the centre 1000, 500 because the sector's outline runs through it.
    EXPECT_EQ(PathCopyBox(e), (IRect{1000, 500, 2000, 1000}));
    e.m_direction = 0;
    const IRect box = PathCopyBox(e);
    // The outline is made of separate points, so the extremes are allowed to miss the true edge by
    // one unit.
    EXPECT_LE(box.left, 1);
    EXPECT_LE(box.top, 1);
    EXPECT_GE(box.right, 1999);
}

TEST(Ellipse, MirrorKeepsTheMirroredSector)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    e.Mirror(1000, 0, 1000, 1000, 0, 0);
    // Mirroring about x = 1000 moves the start handle from 2000 to 0 and leaves the end handle at
    // the top. Without turning the direction round, the same two handles would describe the other
    // three quarters.
    EXPECT_EQ(e.m_direction, 0);
    EXPECT_EQ(e.GetBoundRect(false), (IRect{0, 0, 2000, 1000}));
    EXPECT_EQ(PathCopyBox(e), (IRect{0, 500, 1000, 1000}));

    EEllipse shifted(0, 0, 2000, 1000);
    // Mirrors about x = 0 first and shifts by 100, 50 afterwards: the right edge 2000 goes to
    // -2000 and then to -1900, and the start handle 2000, 500 ends at -1900, 550.
    shifted.Mirror(0, 0, 0, 1000, 100, 50);
    EXPECT_EQ(shifted.GetBoundRect(false), (IRect{-1900, 50, 100, 1050}));
    EXPECT_EQ(shifted.m_start, (IPoint{-1900, 550}));
}

TEST(Ellipse, PointInsideIsStrict)
{
    EEllipse e(0, 0, 2000, 1000);
    EXPECT_TRUE(e.IsPointInside(1000, 999));
    EXPECT_TRUE(e.IsPointInside(1000, 500));
    // A point exactly on the rim counts as outside, while one unit below the top is still inside.
    EXPECT_FALSE(e.IsPointInside(2000, 500));
    EXPECT_FALSE(e.IsPointInside(3000, 500));
    // A half axis of 0 leaves no inside.
    EEllipse flat(0, 0, 2000, 1);
    // Half of the height 1 is 0 in whole units, so this guards the case in which a division by the
    // half axis would have no meaning.
    EXPECT_FALSE(flat.IsPointInside(1000, 0));
}

TEST(Ellipse, TransformsCarryTheHandles)
{
    auto movedOwner = QuarterSector();
    EEllipse& moved = *movedOwner;
    // Only the last two numbers shift the ellipse here; bounds and both handles move by 100, -200
    // together.
    moved.Move(0, 0, 100, -200);
    EXPECT_EQ(moved.GetBoundRect(false), (IRect{100, -200, 2100, 800}));
    EXPECT_EQ(moved.m_start, (IPoint{2100, 300}));
    EXPECT_EQ(moved.m_end, (IPoint{1100, 800}));

    auto scaledOwner = QuarterSector();
    EEllipse& scaled = *scaledOwner;
    scaled.m_pen.width = 40;
    scaled.m_scalePenWidth = 1;
    // The factor 1.5 applies to both axes, so the end handle 1000, 1000 goes to 1500, 1500. The
    // pen grows from 40 to 60 with m_scalePenWidth set.
    scaled.ScaleAbout(0, 0, 1.5, 1);
    EXPECT_EQ(scaled.GetBoundRect(false), (IRect{0, 0, 3000, 1500}));
    EXPECT_EQ(scaled.m_end, (IPoint{1500, 1500}));
    EXPECT_EQ(scaled.m_pen.width, 60);

    auto resizedOwner = QuarterSector();
    EEllipse& resized = *resizedOwner;
    // Each handle keeps its relative place in the box: the right middle becomes 5000, 1000 and the
    // top centre 3000, 2000.
    resized.ResizeToRect(1000, 0, 5000, 2000, 2.0, 2.0, 0);
    EXPECT_EQ(resized.GetBoundRect(false), (IRect{1000, 0, 5000, 2000}));
    EXPECT_EQ(resized.m_start, (IPoint{5000, 1000}));
    EXPECT_EQ(resized.m_end, (IPoint{3000, 2000}));

    auto rawOwner = QuarterSector();
    EEllipse& raw = *rawOwner;
    // Setting the bounds this way does not carry the handles over. The sector is given up and the
    // start handle returns to the right middle, so a caller that needs the sector must use another
    // route.
    raw.SetBoundRectRaw(0, 0, 4000, 1000);
    EXPECT_TRUE(raw.IsWhole());
    EXPECT_EQ(raw.m_start, (IPoint{4000, 500}));
}

TEST(Ellipse, NeverRotatesOrSlantsItself)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    // Both calls are accepted and leave bounds and handles exactly as they were, so a caller
    // cannot tell from the call alone that nothing happened.
    e.Rotate(0, 0, 1.0);
    e.Slant(0, 0, 0.5, -1, -1);
    EXPECT_EQ(e.GetBoundRect(false), (IRect{0, 0, 2000, 1000}));
    EXPECT_EQ(e.m_start, (IPoint{2000, 500}));
    EXPECT_EQ(e.m_end, (IPoint{1000, 1000}));
}

TEST(Ellipse, CountsItselfAsOneEllipse)
{
    // The counters are cleared by the test itself; an ellipse adds 1 to the sixth and leaves the
    // others alone, whatever its size.
    int32_t counters[7] = {0, 0, 0, 0, 0, 0, 0};
    EEllipse e(0, 0, 10, 10);
    e.CountSegments(counters[0], counters[1], counters[2], counters[3], counters[4], counters[5],
                    counters[6]);
    EXPECT_EQ(std::vector<int32_t>(counters, counters + 7), (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 0}));
}

// ---- Handles and resize, with a view of 400 by 400 pixels at 10 units per pixel ----------------

class EllipseEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(400, 400);
        view.scaleX = view.scaleY = 10.0;
    }
    FixedViewMapping view;
    // Takes the drag outlines, so the editing calls can run without a screen.
    plat::gdi::RecordingDC dc{400, 400};
};

TEST_F(EllipseEditing, FindsItsSectorHandles)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    const IPoint start = view.DocToClient(e.m_start), end = view.DocToClient(e.m_end);
    // The result names the handle: 1 for the start, 2 for the end, 0 for neither.
    EXPECT_EQ(e.HitTestPieHandle(&view, start.x, start.y), 1);
    EXPECT_EQ(e.HitTestPieHandle(&view, start.x - 2, start.y + 1), 1);
    // The catching area is not symmetric: 2 pixels to the left still hit, 2 pixels to the right do
    // not.
    EXPECT_EQ(e.HitTestPieHandle(&view, start.x + 2, start.y), 0);
    EXPECT_EQ(e.HitTestPieHandle(&view, end.x, end.y), 2);
    EXPECT_EQ(e.HitTestPieHandle(&view, 10, 10), 0);
}

TEST_F(EllipseEditing, HandleMovesOntoTheOutline)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    // Straight left of the centre, far outside: the end handle lands on the leftmost point.
    e.MovePieHandle(&view, view.DocToClient({-3000, 500}), 2);
    // The distance of the drop point does not matter, only its direction from the centre. The
    // handle never leaves the outline.
    EXPECT_EQ(e.m_end, (IPoint{0, 500}));
    EXPECT_FALSE(e.IsWhole());
}

TEST_F(EllipseEditing, HandlesCloserThan100UnitsCloseTheSector)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    // The drop point is 60 units from the start handle at 2000, 500, which is under the limit, so
    // the end handle joins the start.
    e.MovePieHandle(&view, view.DocToClient({2000, 560}), 2);
    EXPECT_TRUE(e.IsWhole());
    EXPECT_EQ(e.m_start, e.m_end);
    // The missing part of the ellipse becomes visible, so the view must have been told to repaint
    // some area.
    EXPECT_FALSE(view.GetPendingRepaint() == IRect{});
}

TEST_F(EllipseEditing, ResizeAboutTheCentreFollowsTheDrag)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    const IPoint press = view.DocToClient({2000, 500});
    // The first call of a drag has the current point equal to the press point. It records the
    // anchor in page units and must not change the size yet.
    e.DrawHandleDragXor(&view, &dc, press.x, press.y, press.x, press.y);
    EXPECT_EQ(e.GetBoundRect(false), (IRect{0, 0, 2000, 1000}));
    EXPECT_EQ(e.m_dragAnchor, (IPoint{2000, 500}));

    const IPoint release = view.DocToClient({3000, 500});
    e.MoveHandle(&view, press.x, press.y, release.x, release.y);
    // The drag goes from 1000 to 2000 units away from the centre, a factor of 2. The box 2000 by
    // 1000 becomes 4000 by 2000 about the unchanged centre 1000, 500.
    EXPECT_EQ(e.GetBoundRect(false), (IRect{-1000, -500, 3000, 1500}));
    EXPECT_EQ(e.m_start, (IPoint{3000, 500}));
    EXPECT_EQ(e.m_end, (IPoint{1000, 1500}));
    // The anchor is cleared at the end, so the next drag starts from its own press point.
    EXPECT_EQ(e.m_dragAnchor, IPoint{});
}

// A drag that starts on the centre has no scale: the ellipse keeps its size.
TEST_F(EllipseEditing, ResizeFromTheCentreIsRefused)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    const IPoint centre = view.DocToClient({1000, 500});
    e.DrawHandleDragXor(&view, &dc, centre.x, centre.y, centre.x, centre.y);
    // The factor would be the new distance divided by the anchor's distance, which is 0 here, so
    // the call must refuse before it divides.
    EXPECT_FALSE(e.ScaleToAnchor(&view, centre.x + 50, centre.y));
    e.MoveHandle(&view, centre.x, centre.y, centre.x + 50, centre.y);
    EXPECT_EQ(e.GetBoundRect(false), (IRect{0, 0, 2000, 1000}));
    EXPECT_EQ(e.m_start, (IPoint{2000, 500}));
}

TEST_F(EllipseEditing, HitTestsOutlineOrArea)
{
    EEllipse e(0, 0, 2000, 1000);
    e.m_brush.style = plat::gdi::brush::Null;
    const IPoint centre = view.DocToClient({1000, 500}), rim = view.DocToClient({2000, 500});
    // Without a brush only the outline can be hit. The last argument of 1 further down makes the
    // inside count regardless of the brush.
    EXPECT_FALSE(e.HitTest(&view, centre.x, centre.y, 0));
    EXPECT_TRUE(e.HitTest(&view, rim.x - 1, rim.y, 0));
    EXPECT_TRUE(e.HitTest(&view, centre.x, centre.y, 1));
    e.m_brush.style = plat::gdi::brush::Solid;
    EXPECT_TRUE(e.HitTest(&view, centre.x, centre.y, 0));
    EXPECT_FALSE(e.HitTest(&view, 390, 10, 0));
    e.SetLocked(true);
    // The same point hit a moment ago, so only the lock can account for the miss.
    EXPECT_FALSE(e.HitTest(&view, centre.x, centre.y, 0));
}

TEST_F(EllipseEditing, SectorEdgesHitOnlyAlongItsOutline)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    const IPoint onRadius = view.DocToClient({1500, 500});
    // This point is inside the full ellipse but in the quarter opposite the sector, so it tells a
    // test of the sector from a test of the whole outline.
    const IPoint otherSide = view.DocToClient({500, 250});
    // The radius from the centre to the start handle is part of the sector's outline and can be
    // hit like the arc.
    EXPECT_TRUE(e.HitTestSegment(&view, onRadius.x, onRadius.y, IRect{}));
    EXPECT_FALSE(e.HitTestSegment(&view, otherSide.x, otherSide.y, IRect{}));
    EXPECT_TRUE(e.ContainsPoint(&view, view.DocToClient({1300, 700}).x, view.DocToClient({1300, 700}).y));
    EXPECT_FALSE(e.ContainsPoint(&view, otherSide.x, otherSide.y));
}

// ---- Eraser, cut output, copies -------------------------------------------------------------

TEST(Ellipse, EraserRemovesOrClosesTheSector)
{
    // In order: an area far away; one covering the whole sector, which goes without a replacement;
    // one over the start handle and one over the end handle, each leaving a whole ellipse; and one
    // inside the bounds that misses the sector. The last column tells which handle the whole
    // ellipse starts from, which is the one that was not erased.
    const struct {
        IRect area;
        bool replaced;
        int replacements;
        bool wholeAtStart;
    } cases[] = {
        {{5000, 5000, 6000, 6000}, false, 0, false}, {{900, 400, 2100, 1100}, true, 0, false},
        {{1900, 400, 2100, 600}, true, 1, false},    {{900, 900, 1100, 1100}, true, 1, true},
        {{100, 100, 300, 300}, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.left);
        auto eOwner = QuarterSector();
        EEllipse& e = *eOwner;
        SElem::ElemList list;
        // The list starts with an element in it, and the expected sizes count only replacements.
        // The call therefore has to empty the list, even when it returns false.
        list.push_back(std::make_unique<EEllipse>());
        // True means that the original is to go. Together with an empty list it stands for
        // removal, with one entry for replacement.
        EXPECT_EQ(e.EraseInRect(list, c.area), c.replaced);
        ASSERT_EQ(static_cast<int>(list.size()), c.replacements);
        if (c.replacements == 1) {
            auto* whole = static_cast<EEllipse*>(list[0].get());
            EXPECT_TRUE(whole->IsWhole());
            EXPECT_EQ(whole->m_start, (c.wholeAtStart ? IPoint{2000, 500} : IPoint{1000, 1000}));
        }
    }
}

TEST(Ellipse, CutJobFiltersByColourAndStepsTheRouterDepth)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    e.m_pen.color = 0x0000FF;

    RecordingCutOutput otherColour;
    CCutInfo settings;
    // The pen colour is 0x0000FF, so a job for another colour must put out nothing.
    settings.colour = 0x00FF00;
    e.AppendToCutJob(0, 0, &otherColour, &settings);
    EXPECT_TRUE(otherColour.ellipses.empty());

    RecordingCutOutput plain;
    // A job colour of -1 takes elements of every colour.
    settings.colour = -1;
    e.AppendToCutJob(0, 0, &plain, &settings);
    ASSERT_EQ(plain.ellipses.size(), 1u);
    // The rectangle is used as two points: left and top hold the start handle, right and bottom
    // the end handle.
    EXPECT_EQ(plain.ellipses[0].handles, (IRect{2000, 500, 1000, 1000}));

    RecordingCutOutput router;
    // The ellipse's own depth of 0.8 in 2 passes differs from the job's 0.3 in 3, so the output
    // shows which pair was used.
    e.SetEngraveDepth({0.8, 2, 0});
    settings.colour = 0x0000FF;
    settings.routerMode = 1;
    settings.depthOverride = 1;
    settings.passes = 3;
    settings.depth = 0.3;
    e.AppendToCutJob(0, 0, &router, &settings);
    ASSERT_EQ(router.ellipses.size(), 3u);
    // With the override the job's 0.3 is split over its 3 passes, and each pass goes one step
    // deeper than the last. The comparison allows for rounding in the last digits of the doubles.
    EXPECT_DOUBLE_EQ(router.ellipses[0].depth, 0.1);
    EXPECT_DOUBLE_EQ(router.ellipses[1].depth, 0.2);
    EXPECT_DOUBLE_EQ(router.ellipses[2].depth, 0.3);
    // The job's values served this job only.
    EXPECT_DOUBLE_EQ(e.GetEngraveDepth().depth, 0.8);
    EXPECT_EQ(e.GetEngraveDepth().passes, 2);

    // Without the override the ellipse's own depth is stepped, and kept.
    RecordingCutOutput own;
    settings.depthOverride = 0;
    e.AppendToCutJob(0, 0, &own, &settings);
    // Two passes now, from the ellipse and not the 3 still in the settings: 0.8 divided by 2 gives
    // 0.4 and then 0.8.
    ASSERT_EQ(own.ellipses.size(), 2u);
    EXPECT_DOUBLE_EQ(own.ellipses[0].depth, 0.4);
    EXPECT_DOUBLE_EQ(own.ellipses[1].depth, 0.8);
    EXPECT_DOUBLE_EQ(e.GetEngraveDepth().depth, 0.8);
}

TEST(Ellipse, CloneAndCopyTakeTheWholeState)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    // Nearly everything is moved off its default here, so that a member forgotten in copying shows
    // up below.
    e.m_direction = 0;
    e.m_pen = {1, 33, 0, 0x112233};
    e.m_brush = {2, 0x445566, 3};
    e.m_lineCap = 0x100;
    e.SetEngraveDepth({0.5, 4, 0});
    e.SetLocked(true);
    e.m_undoLevel = 7;
    e.Select(true);

    std::unique_ptr<SElem> clone = e.Clone();
    auto& c = static_cast<EEllipse&>(*clone);
    EXPECT_EQ(c.m_start, e.m_start);
    EXPECT_EQ(c.m_end, e.m_end);
    EXPECT_EQ(c.m_direction, 0);
    EXPECT_EQ(c.m_pen, e.m_pen);
    EXPECT_EQ(c.m_brush, e.m_brush);
    EXPECT_EQ(c.GetLineCap(), 0x100);
    EXPECT_EQ(c.GetEngraveDepth().passes, 4);
    EXPECT_TRUE(c.IsLocked());
    // Undo level and selection belong to the original's place in its document, so the clone starts
    // without them, while the lock is carried over.
    EXPECT_EQ(c.m_undoLevel, 0);
    EXPECT_FALSE(c.IsSelected());

    EEllipse target(0, 0, 10, 10);
    // CopyFrom takes the geometry into an existing ellipse but, unlike Clone, does not lock the
    // target.
    target.CopyFrom(e);
    EXPECT_EQ(target.GetBoundRect(false), e.GetBoundRect(false));
    EXPECT_EQ(target.m_end, e.m_end);
    EXPECT_FALSE(target.IsLocked());

    EPath notAnEllipse;
    EEllipse unchanged(0, 0, 10, 10);
    // A source of another kind is ignored and the target keeps its own state.
    unchanged.CopyFrom(notAnEllipse);
    EXPECT_EQ(unchanged.GetBoundRect(false), (IRect{0, 0, 10, 10}));
    EXPECT_TRUE(unchanged.IsSameKind(&target));
    EXPECT_FALSE(unchanged.IsSameKind(&notAnEllipse));
}

TEST(Ellipse, PathCopyIsTheClosedPageOutline)
{
    auto eOwner = QuarterSector();
    EEllipse& e = *eOwner;
    std::unique_ptr<EPath> copy = e.CreatePathCopy(1, 20);
    EXPECT_EQ(copy->m_closed, 1);
    // The checks below start at the second entry and step back from the last one, so a short path
    // has to stop the test here.
    ASSERT_GE(copy->m_kinds.size(), 3u);
    EXPECT_EQ(copy->m_kinds[0], PathMoveTo);
    EXPECT_TRUE(std::all_of(copy->m_kinds.begin() + 1, copy->m_kinds.end(),
                            [](int32_t k) { return k == PathLineTo; }));
    // From the end handle clockwise to the start handle, then the centre and back.
    EXPECT_EQ(copy->m_points.front(), (IPoint{1000, 1000}));
    // The last point but one is the centre, and the closing line from there leads back to the
    // first point.
    EXPECT_EQ(copy->m_points[copy->m_points.size() - 2], (IPoint{1000, 500}));
}

} // namespace
