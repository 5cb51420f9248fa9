// The bitmap element: its record and corners, the comment file it owns, and its transforms,
// pixel mapping and hit test with the imaging kit's real pictures.

#include "support/FixedViewMapping.h"
#include "support/PlainColours.h"
#include "support/TestFolder.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/GeoMath.h"
#include "platform/imaging/ImageOps.h"
#include "settings/ProgramFolders.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

// A picture of `width` x `height` pixels, red at its top left, placed from the origin at
// 100 pixels per inch.
std::unique_ptr<EBitmap> BitmapOf(int32_t width, int32_t height)
{
    auto element = std::make_unique<EBitmap>();
    imaging::Bitmap& bitmap = element->m_imageData->bitmap;
    // The pixels go straight into the bitmap the element already holds. A depth of 24 bits lets
    // the red marker pixel be stored as a true colour.
    EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
    imaging::FillBitmap(bitmap, White);
    bitmap.SetPixelColor(0, 0, Red);
    // The element records the pixel size apart from the bitmap, so filling the bitmap directly
    // means setting this by hand.
    element->m_imageData->imagePixelSize = {width, height};
    // One pixel covers 100 document units, so 100 x 50 pixels are placed on 10000 x 5000 units.
    // The expected coordinates in the tests below rest on this scale.
    element->SetPlacementRect({0, 0, width * 100, height * 100});
    return element;
}

// A region of one closed polygon through the points.
void GiveRegion(EBitmap& element, const PointList& points)
{
    auto group = std::make_unique<EPicture>();
    EPath path;
    path.m_points = points;
    // Each point needs a kind of its own. All start as lines, then the first becomes the move that
    // opens the polygon, so the list of points must not be empty.
    path.m_kinds.assign(points.size(), PathLineTo);
    path.m_kinds[0] = PathMoveTo;
    path.m_closed = 1;
    path.Recalc(1);
    group->AddChildCopy(path, nullptr);
    group->Recalc(1);
    // The element holds its region by raw pointer, so release() hands the group over to it. Use
    // this on an element that has no region yet. The flag goes with the pointer and tells that a
    // region is present.
    element.m_regionGroup = group.release();
    element.m_regionFlag = 1;
}

IRect RegionBounds(EBitmap& element)
{
    return element.m_regionGroup->GetBoundRect(false);
}

} // namespace

TEST(BitmapElement, NewElementsAndTheRotationCanvas)
{
    EBitmap empty;
    EXPECT_EQ(empty.m_canvasSize, (ISize{0, 0}));
    EXPECT_EQ(empty.m_elementPixelSize, (ISize{0, 0}));
    EXPECT_EQ(empty.m_imageFlag, 1);
    EXPECT_EQ(empty.m_resizeOnRotate, 1);
    EXPECT_FALSE(empty.HasPixels());
    EXPECT_GT(empty.m_imageData->creationTime, 0);

    struct Case {
        int32_t width, height, side;
    };
    // The canvas is a square whose side is the longer edge times the square root of two,
    // truncated. For 100 x 60 that is 141.4, so 141, and 60 x 100 gives the same; for 3 x 3 it is
    // 4.24, so 4. The shorter edge plays no part.
    for (const Case& c : {Case{100, 60, 141}, Case{3, 3, 4}, Case{60, 100, 141}}) {
        auto element = BitmapOf(c.width, c.height);
        EXPECT_EQ(element->ComputeCanvasSize(), (ISize{c.side, c.side})) << c.width << " x " << c.height;
        // The call also stores its result in the element, together with the pixel size it was
        // worked out from.
        EXPECT_EQ(element->m_canvasSize, (ISize{c.side, c.side}));
        EXPECT_EQ(element->m_elementPixelSize, (ISize{c.width, c.height}));
    }

    EBitmap placed(-5, 0, 0, 10);
    EXPECT_EQ(placed.m_centre, (IPoint{-2, 5})); // halves truncate toward zero
    // Corner 0 is the left and top of the rectangle, corner 3 its right and bottom. Later tests
    // count on this numbering.
    EXPECT_EQ(placed.m_corners[0], (IPoint{-5, 0}));
    EXPECT_EQ(placed.m_corners[3], (IPoint{0, 10}));
    // No picture has been loaded here: the size comes from the rectangle alone, 0 - (-5) = 5 by
    // 10.
    EXPECT_EQ(placed.m_imageData->imagePixelSize, (ISize{5, 10}));
}

TEST(BitmapElement, KindAnswers)
{
    EBitmap a, b;
    EPath path(0, 0, 10, 10);
    EXPECT_TRUE(a.IsSameKind(&b));
    EXPECT_FALSE(a.IsSameKind(&path));
    EXPECT_FALSE(path.IsSameKind(&a));
    EXPECT_TRUE(a.IsBitmap());
    EXPECT_FALSE(a.IsPointInside(0, 0));
}

TEST(BitmapElement, TheElementDeletesOnlyItsOwnFileDirectlyInTheMediaFolder)
{
    namespace fs = std::filesystem;
    const TestFolder rootScratch("calquerix-bitmap-media");
    const fs::path& root = rootScratch.Path();
    // Leftovers from an interrupted run have to go, since creating the symbolic link below throws
    // if its name is already taken.
    fs::remove_all(root);
    fs::create_directories(root / "Media" / "sub");
    // The folder must be set before the first element is destroyed, because the destructor decides
    // by it which files it may delete.
    ScopedProgramFolders folders(root.string());
    const auto make = [](const fs::path& file) {
        std::ofstream(file) << "RIFF";
        return file;
    };
    const fs::path own = make(root / "Media" / "note.wav");
    const fs::path outside = make(root / "note.wav");
    const fs::path deeper = make(root / "Media" / "sub" / "note.wav");
    // The link itself lies directly in the media folder but leads to a file outside it. Neither
    // the link nor its target may be deleted.
    fs::create_symlink(outside, root / "Media" / "link.wav");
    struct Case {
        std::string path;
        bool deleted;
    };
    const Case cases[] = {
        {own.string(), true},
        {outside.string(), false},
        {deeper.string(), false},
        {(root / "Media" / "link.wav").string(), false},
        {(root / "Media" / ".." / "note.wav").string(), false},
        {(root / "Media" / "sub" / ".." / ".." / "note.wav").string(), false},
    };
    for (const Case& c : cases) {
        {
            // The inner scope ends the element's life before the check, since it is the destructor
            // that deletes the file.
            EBitmap element;
            element.m_imageData->commentPath = c.path;
        }
        // symlink_status looks at the link and not at its target, so deleting just the link would
        // be noticed too.
        EXPECT_EQ(!fs::exists(fs::symlink_status(c.path)), c.deleted) << c.path;
    }
    // The paths with ".." lead to this same file, so it is checked once more under its plain name
    // after all the cases have run.
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(deeper));
    fs::remove_all(root);
}

TEST(BitmapElement, APictureLoadsToTheSizeOfItsResolution)
{
    namespace fs = std::filesystem;
    const TestFolder folderScratch("calquerix-bitmap-load");
    const fs::path& folder = folderScratch.Path();
    fs::create_directories(folder);
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    // PNG keeps the resolution as whole dots per metre: 150 dots per inch is 5905.5 and is stored
    // as 5906, 75 is 2952.8 and is stored as 2953. The two axes differ on purpose, so that mixing
    // them up changes the size.
    image.setDotsPerMeterX(static_cast<int>(150 / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(75 / 0.0254 + 0.5));
    const std::string png = (folder / "plan.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    EBitmap element;
    ASSERT_EQ(element.LoadFromFile(nullptr, png), 1);
    // 300 pixels at 150 per inch and 150 pixels at 75 per inch are both two inches, or 20000 units
    // at 10000 to the inch. The match is exact, so the rounding to dots per metre must not show in
    // the result.
    EXPECT_EQ(element.GetBoundRect(false), (IRect{0, 0, 20000, 20000}));
    EXPECT_EQ(element.m_placementRect, (IRect{0, 0, 20000, 20000}));
    EXPECT_EQ(element.m_imageData->imagePixelSize, (ISize{300, 150}));
    fs::remove_all(folder);
}

TEST(BitmapTransform, QuarterTurnsAskTheKitInHundredthsAndSwapThePlacement)
{
    // A 300 x 150 picture on 30000 x 15000 units; -90 degrees is a clockwise quarter turn,
    // which the kit receives as -27000 hundredths (a clockwise turn in its own sense).
    auto element = BitmapOf(300, 150);
    // The pivot is the centre of the placement, so the picture turns on the spot and its centre
    // stays at (15000, 7500).
    element->Rotate(15000, 7500, -Pi / 2);
    const imaging::Bitmap& bitmap = element->m_imageData->bitmap;
    EXPECT_EQ(bitmap.width, 150);
    EXPECT_EQ(bitmap.height, 300);
    EXPECT_EQ(bitmap.GetPixelColor(149, 0), Red); // the top left went to the top right
    // The angle is kept as a positive number of degrees: -90 becomes 270.
    EXPECT_EQ(element->m_imageData->rotationAngle, 270);
    EXPECT_EQ(element->m_cornersFlag, 1);
    // Width and height change places around the fixed centre: 15000 plus and minus 7500 across,
    // 7500 plus and minus 15000 down.
    EXPECT_EQ(element->m_placementRect, (IRect{7500, -7500, 22500, 22500}));
    // The corners turn in floating point and are truncated.
    const IRect bounds = element->GetBoundRect(false);
    EXPECT_NEAR(bounds.left, 7500, 1);
    EXPECT_NEAR(bounds.top, -7500, 1);
    EXPECT_NEAR(bounds.right, 22500, 1);
    EXPECT_NEAR(bounds.bottom, 22500, 1);
    EXPECT_EQ(element->m_centre, (IPoint{15000, 7500}));

    struct Case {
        double degrees;
        int32_t resizeOnRotate;
        int32_t width, height; // of the placement afterwards
    };
    // With the resize flag at 0 the placement keeps its 30000 x 15000 units whatever the angle,
    // even for a quarter turn. With the flag at 1, a quarter turn swaps the sides and a half turn
    // leaves them as they were.
    const Case cases[] = {
        {90, 1, 15000, 30000}, {180, 1, 30000, 15000}, {-180, 1, 30000, 15000},
        {90, 0, 30000, 15000}, {45, 0, 30000, 15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        auto turned = BitmapOf(300, 150);
        turned->m_resizeOnRotate = c.resizeOnRotate;
        turned->Rotate(15000, 7500, c.degrees * Pi / 180);
        const IRect& p = turned->m_placementRect;
        EXPECT_EQ(p.right - p.left, c.width);
        EXPECT_EQ(p.bottom - p.top, c.height);
        EXPECT_EQ(((p.left + p.right) / 2), 15000);
        // The recorded pixel size follows the turned bitmap only when resizing is on; otherwise it
        // stays at the size before the turn.
        EXPECT_EQ(turned->m_imageData->imagePixelSize,
                  c.resizeOnRotate
                      ? (ISize{turned->m_imageData->bitmap.width, turned->m_imageData->bitmap.height})
                      : (ISize{300, 150}));
    }
}

TEST(BitmapTransform, AnOddAngleGrowsThePlacementWithThePictureAroundItsCentre)
{
    auto element = BitmapOf(100, 100);
    element->Rotate(5000, 5000, Pi / 4);
    const imaging::Bitmap& bitmap = element->m_imageData->bitmap;
    const IRect& p = element->m_placementRect;
    // The bitmap grows to hold the turned square, about 141 pixels a side, and the placement grows
    // with it at 100 units a pixel. The tolerance is one pixel's worth of units.
    EXPECT_NEAR(p.right - p.left, bitmap.width * 100, 100);
    EXPECT_NEAR(p.bottom - p.top, bitmap.height * 100, 100);
    EXPECT_NEAR((p.left + p.right) / 2, 5000, 1);
    EXPECT_NEAR((p.top + p.bottom) / 2, 5000, 1);
    EXPECT_EQ(element->m_elementPixelSize, (ISize{bitmap.width, bitmap.height}));
    // The corners turned about the centre: c0 from (0, 0) to (5000, 5000 - 7071).
    EXPECT_NEAR(element->m_corners[0].x, 5000, 1);
    EXPECT_NEAR(element->m_corners[0].y, -2071, 1);
}

TEST(BitmapTransform, AFailedTurnLeavesTheRegionWhereThePictureIs)
{
    // No pixels: the kit cannot turn the picture, so nothing turns, the region included.
    EBitmap element(0, 0, 10000, 10000);
    GiveRegion(element, {{1000, 1000}, {4000, 1000}, {4000, 3000}, {1000, 3000}});
    const IRect before = RegionBounds(element);
    element.Rotate(5000, 5000, Pi / 2);
    EXPECT_EQ(RegionBounds(element), before);
    // The flag and the angle are checked as well, since a refused turn must not leave the element
    // marked as turned.
    EXPECT_EQ(element.m_cornersFlag, 0);
    EXPECT_EQ(element.m_imageData->rotationAngle, 0);

    // With pixels, the region turns with the picture.
    auto picture = BitmapOf(100, 100);
    GiveRegion(*picture, {{1000, 1000}, {4000, 1000}, {4000, 3000}, {1000, 3000}});
    picture->Rotate(5000, 5000, Pi / 2);
    const IRect turned = RegionBounds(*picture);
    // This quarter turn about (5000, 5000) takes (x, y) to (10000 - y, x). The region's y range of
    // 1000 to 3000 becomes x from 7000 to 9000, and its x range of 1000 to 4000 becomes the y
    // range.
    EXPECT_NEAR(turned.left, 7000, 1);
    EXPECT_NEAR(turned.top, 1000, 1);
    EXPECT_NEAR(turned.right, 9000, 1);
    EXPECT_NEAR(turned.bottom, 4000, 1);
}

TEST(BitmapTransform, SkewsUpToFortyFiveDegrees)
{
    struct Case {
        double degrees;
        bool done;
    };
    // The limit includes 45 degrees in both directions; 46 is refused whole, leaving angle,
    // corners flag and bitmap width unchanged.
    for (const Case& c :
         {Case{45, true}, Case{-45, true}, Case{46, false}, Case{-46, false}, Case{10, true}}) {
        SCOPED_TRACE(c.degrees);
        auto element = BitmapOf(100, 50);
        element->Slant(0, 0, c.degrees * Pi / 180, 0, 0);
        // The angle goes in as radians and is stored in whole degrees, so the expected value is
        // rounded, not truncated, after the conversion.
        EXPECT_EQ(element->m_imageData->skewAngle, c.done ? static_cast<int32_t>(std::lround(c.degrees)) : 0);
        EXPECT_EQ(element->m_cornersFlag, c.done ? 1 : 0);
        EXPECT_EQ(element->m_imageData->bitmap.width > 100, c.done);
        EXPECT_EQ(element->m_imageData->imagePixelSize.cx, element->m_imageData->bitmap.width);
    }
}

TEST(BitmapTransform, MovesAndScalesKeepTurnedCornersAndMirrorsRebuildThem)
{
    auto element = BitmapOf(100, 50);
    // A turn of 30 degrees leaves corners that no upright rectangle could give, so the checks
    // below can tell corners that were carried along from corners that were rebuilt.
    element->Rotate(0, 0, Pi / 6);
    const IPoint turned = element->m_corners[1];
    element->Move(0, 0, 1000, 2000);
    EXPECT_EQ(element->m_corners[1], (IPoint{turned.x + 1000, turned.y + 2000}));
    EXPECT_EQ(element->GetBoundRect(false), element->GetCornersBoundRect());
    const IPoint moved = element->m_corners[1];
    element->ScaleAbout(0, 0, 2.0, 0);
    // Scaling by 2 about the origin just doubles both coordinates, so the turned shape is kept.
    EXPECT_EQ(element->m_corners[1], (IPoint{moved.x * 2, moved.y * 2}));
    element->Mirror(0, 0, 0, 100, 1, 0);
    const IRect b = element->GetBoundRect(false);
    // After a mirror the corners are those of the upright bounds again, and the slanted positions
    // are gone.
    EXPECT_EQ(element->m_corners[0], (IPoint{b.left, b.top}));
    EXPECT_EQ(element->m_corners[3], (IPoint{b.right, b.bottom}));

    // An unturned element rebuilds its corners from the scaled bounds, the placement with them.
    auto plain = BitmapOf(100, 50);
    plain->ScaleAbout(0, 0, 0.5, 0);
    EXPECT_EQ(plain->m_corners[3], (IPoint{5000, 2500}));
    EXPECT_EQ(plain->m_placementRect, (IRect{0, 0, 5000, 2500}));
}

TEST(BitmapTransform, MirrorsTurnThePicture)
{
    struct Case {
        bool horizontal;
        IPoint red;
    };
    for (const Case& c : {Case{true, {99, 0}}, Case{false, {0, 49}}}) {
        auto element = BitmapOf(100, 50);
        GiveRegion(*element, {{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}});
        if (c.horizontal)
            element->MirrorHorizontalAbout(0, 0, 0, 100, 10000, 0, 1);
        else
            element->MirrorVerticalAbout(0, 0, 100, 0, 0, 5000, 1);
        EXPECT_EQ(element->m_imageData->bitmap.GetPixelColor(c.red.x, c.red.y), Red);
        // The mirror line runs through the middle, so the bounds do not change while the region
        // moves inside them. Across, x from 1000 to 3000 becomes 10000 - 3000 = 7000 to 9000;
        // down, y from 1000 to 2000 becomes 5000 - 2000 = 3000 to 4000.
        EXPECT_EQ(element->GetBoundRect(false), (IRect{0, 0, 10000, 5000}));
        EXPECT_EQ(RegionBounds(*element),
                  c.horizontal ? (IRect{7000, 1000, 9000, 2000}) : (IRect{1000, 3000, 3000, 4000}));
    }
}

TEST(BitmapTransform, ANegativeResizeReversesThePictureOnceAndNotTheRegionTwice)
{
    auto element = BitmapOf(100, 50);
    GiveRegion(*element, {{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}});
    // The target rectangle equals the present one, so the factor of -1 is the only change asked
    // for.
    element->ResizeToRect(0, 0, 10000, 5000, -1.0, 1.0, 0);
    EXPECT_EQ(element->m_imageData->bitmap.GetPixelColor(99, 0), Red);
    EXPECT_EQ(element->GetBoundRect(false), (IRect{0, 0, 10000, 5000}));
    // The corners were mirrored by the factor, then flipped about the new centre.
    EXPECT_EQ(element->m_corners[0], (IPoint{10000, 0}));
    // Traced for corner 1: the factor takes x from 10000 to -10000, and the flip about 5000 makes
    // it 10000 + 10000 = 20000. The bounds checked above therefore do not come from these corners.
    EXPECT_EQ(element->m_corners[1], (IPoint{20000, 0}));
    // The region is fitted with the factors and centred, not flipped again.
    const IRect r = RegionBounds(*element);
    EXPECT_EQ(r.right - r.left, 2000);
    // The region was centred at 2000 and is now at 5000, the middle of the new rectangle. A plain
    // mirror would have put it at 8000.
    EXPECT_EQ((r.left + r.right) / 2, 5000);
}

TEST(BitmapTransform, PixelMapping)
{
    auto element = BitmapOf(100, 50); // 100 units a pixel, placement (0, 0, 10000, 5000)
    struct Case {
        IPoint doc, pixel;
    };
    // Rows count down from the top while document y grows upwards, so the row is (5000 - y) / 100:
    // y = 4850 gives 1.5 and so row 1. Points outside are not clamped: x = -100 gives column -1,
    // and the far corner gives (100, 50), one past the last pixel.
    const Case cases[] = {
        {{0, 5000}, {0, 0}},   {{9999, 1}, {99, 49}},   {{-100, 5000}, {-1, 0}},
        {{150, 4850}, {1, 1}}, {{10000, 0}, {100, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(element->DocToPixel(c.doc), c.pixel) << c.doc.x << ", " << c.doc.y;
    // The way back gives the middle of the pixel: 0.5 x 100 = 50 across and 5000 - 50 = 4950 up.
    // Going there and back thus does not return the first point.
    EXPECT_EQ(element->PixelToDoc({0, 0}), (IPoint{50, 4950}));
    EXPECT_EQ(element->PixelToDoc({99, 49}), (IPoint{9950, 50}));
    auto thin = BitmapOf(1, 50);
    // A picture only one pixel wide gives the origin, whichever row is asked for.
    EXPECT_EQ(thin->PixelToDoc({0, 3}), (IPoint{0, 0}));
    // A placement with no width puts points right of it beyond every column, and never
    // converts an infinite value.
    EBitmap flat(0, 0, 0, 0);
    imaging::CreateBitmap(flat.m_imageData->bitmap, 4, 4, 24);
    EXPECT_EQ(flat.DocToPixel({10, 10}).x, std::numeric_limits<int32_t>::max());
    // A point exactly on the left edge gives column 0, although the placement has no width to
    // divide by.
    EXPECT_EQ(flat.DocToPixel({0, 10}).x, 0);
}

TEST(BitmapTransform, HitsInsideTheCornersAndTheRegionOnly)
{
    SDoc doc;
    FixedViewMapping view;
    view.document = &doc;
    view.SetClientSize(400, 400);
    view.scaleX = view.scaleY = 100.0; // 100 units a pixel, origin at the lower left
    view.originX = view.originY = 0;
    auto element = BitmapOf(100, 100); // 100 x 100 pixels on screen
    // The points are written in document units and turned into client pixels by the view itself,
    // since HitTest expects client coordinates.
    const auto at = [&view](int32_t x, int32_t y) { return view.DocToClient({x, y}); };
    IPoint p = at(5000, 5000);
    EXPECT_TRUE(element->HitTest(&view, p.x, p.y, 0));
    p = at(12000, 5000);
    EXPECT_FALSE(element->HitTest(&view, p.x, p.y, 0));
    // A locked element refuses even a point in its middle. The lock is taken off again before the
    // region is tried, or the refusal there would prove nothing.
    element->SetLocked(true);
    p = at(5000, 5000);
    EXPECT_FALSE(element->HitTest(&view, p.x, p.y, 0));
    element->SetLocked(false);

    // With a region present, being inside the corners is no longer enough. The point at 2000 lies
    // in the square from 1000 to 4000, the one at 7000 does not.
    GiveRegion(*element, {{1000, 1000}, {4000, 1000}, {4000, 4000}, {1000, 4000}});
    p = at(2000, 2000);
    EXPECT_TRUE(element->HitTest(&view, p.x, p.y, 0));
    p = at(7000, 7000); // inside the corners, outside the region
    EXPECT_FALSE(element->HitTest(&view, p.x, p.y, 0));
}
