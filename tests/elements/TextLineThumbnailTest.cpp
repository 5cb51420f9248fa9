// The text line in pictures: thumbnails in its own colours, checked against the screen drawing
// of the same text in a real face (Liberation Sans), the gradient route on a recording device,
// and one-colour silhouettes.

#include "TextLineSamples.h"
#include "elements/EPath.h"
#include "support/FontFaces.h"
#include "support/GradientBands.h"
#include "support/PlainColours.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "elements/PrintQualityFlag.h"
#include "elements/SGradient.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/imaging/Bitmap.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

// A TrueType text 0.5 inch high from (1000, 2000), filled red.
std::unique_ptr<ETextLine> FilledTrueType(const std::string& text, int32_t penStyle, int32_t brushStyle)
{
    // The pen and the fill share one red, so whatever a later test draws, as stroke or as fill,
    // counts as ink alike. The styles go onto the characters that SetText has made, so SetText has
    // to come first.
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.5, 1000, 2000, nullptr, nullptr, "Liberation Sans", 1, Face("Liberation Sans"), 1);
    for (CCaractere& c : line->m_chars) {
        c.m_penStyle = penStyle;
        c.m_penWidth = 1;
        c.m_penColor = Red;
        c.m_brushStyle = brushStyle;
        c.m_brushColor = Red;
    }
    // Recalc comes after the styles, so the bounds that tests read from GetBoundRect belong to the
    // characters as they will be drawn.
    line->Recalc(1);
    return line;
}

// A white 24-bit picture of 200 by 100 pixels at 100 dots per inch.
imaging::Bitmap WhitePicture()
{
    imaging::Bitmap bitmap;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns a bitmap.
    EXPECT_EQ(imaging::CreateBitmap(bitmap, 200, 100, 24), imaging::status::Success);
    // An inch is 10000 document units, so 100 dots per inch make one pixel 100 units wide, and the
    // 200 by 100 picture covers 20000 by 10000 units. That is the source rectangle most tests
    // pass.
    imaging::SetResolution(bitmap, 100, 100);
    imaging::FillBitmap(bitmap, White);
    return bitmap;
}

// Asks for each pixel of a 200 by 100 area row by row, so pixel (3, 2) lands in entry 2 * 200 + 3
// = 403. Two results can therefore be compared entry by entry. Only exact white counts as blank; a
// softened edge pixel is ink.
std::vector<bool> Inked(const std::function<gdi::Color(int, int)>& pixel)
{
    std::vector<bool> inked;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            inked.push_back(pixel(x, y) != White);
    return inked;
}

// Pixels inked in both over pixels inked in either.
double Overlap(const std::vector<bool>& a, const std::vector<bool>& b)
{
    // The length of a drives the loop, so b must be at least as long. With 90 pixels inked in both
    // and 100 inked in either the result is 0.9.
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    // Two blank pictures give 0 instead of a division by zero, so a text that vanished from both
    // drawings fails a minimum overlap rather than passing as a perfect match.
    return either == 0 ? 0.0 : static_cast<double>(both) / either;
}

TEST(TextThumbnail, MatchesTheScreenDrawingOfTheSameText)
{
    struct Case {
        const char* what;
        int32_t penStyle;
        int32_t brushStyle;
    } cases[] = {
        {"as text", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Solid)},
        {"from outlines", static_cast<int32_t>(gdi::pen::Solid), static_cast<int32_t>(gdi::brush::Solid)},
    };
    for (const Case& t : cases) {
        auto line = FilledTrueType("Ob", t.penStyle, t.brushStyle);
        // The screen at the thumbnail's scale: 100 document units per pixel from (0, 0).
        FixedViewMapping view;
        view.SetClientSize(200, 100);
        view.scaleX = view.scaleY = 100.0;
        gdi::RecordingDC screen(200, 100);
        line->m_fullRedraw = 1;
        line->Draw(&view, &screen, view.GetClientRect(), gdi::rop::CopyPen);
        // The view counts its rows from one below the client area, one row lower than the picture.
        const auto drawn =
            Inked([&](int x, int y) { return y + 1 < 100 ? screen.GetPixel(x, y + 1) : White; });

        // A second, equal element draws the thumbnail, so nothing that Draw may have left in the
        // first one can influence the comparison.
        auto thumbnailLine = FilledTrueType("Ob", t.penStyle, t.brushStyle);
        imaging::Bitmap picture = WhitePicture();
        // Without a device the drawing lands in the picture itself, whose pixels are read below.
        // The last argument but one is 0, so the source is not fitted: its 20000 by 10000 units
        // fall on 200 by 100 pixels, the same scale as the view above.
        ASSERT_TRUE(thumbnailLine->DrawThumbnail(1, picture, nullptr, {0, 0, 20000, 10000}, 0, 0, 0, 0))
            << t.what;
        const auto thumbnail = Inked([&](int x, int y) { return picture.GetPixelColor(x, y); });
        // A floor on the ink, so that a few stray pixels cannot stand for the text. The overlap
        // below stops short of 1 to leave room for edge pixels that differ between the two
        // drawings.
        EXPECT_GT(std::count(thumbnail.begin(), thumbnail.end(), true), 300) << t.what;
        EXPECT_GT(Overlap(drawn, thumbnail), 0.85) << t.what;
        EXPECT_EQ(thumbnailLine->GetText(), "Ob") << "the characters are left as they are";
    }
}

TEST(TextThumbnail, FittedSourceFillsThePicture)
{
    auto line = FilledTrueType("I", static_cast<int32_t>(gdi::pen::Solid), static_cast<int32_t>(gdi::brush::Solid));
    // The corners are put in order, since the bounds may come with top and bottom the other way
    // round and the source is to run from the smaller to the larger coordinate.
    IRect box = line->GetBoundRect(false);
    box = {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
           std::max(box.top, box.bottom)};
    imaging::Bitmap picture = WhitePicture();
    ASSERT_TRUE(line->DrawThumbnail(1, picture, nullptr, box, 0, 0, 1, 0));
    const auto inked = Inked([&](int x, int y) { return picture.GetPixelColor(x, y); });
    // The limit is 12000 of 20000 pixels. Scaled evenly, even a square box would cover no more
    // than 100 by 100 = 10000, so the test passes only if width and height are stretched
    // independently.
    EXPECT_GT(std::count(inked.begin(), inked.end(), true), 200 * 100 * 6 / 10) << "the letter fills its box";
}

TEST(TextThumbnail, RefusesWhatItCannotDraw)
{
    // The text starts at (1000, 2000) and is half an inch, 5000 units, high, far from a source
    // that begins at 50000. The two resolution cases clear one axis each, and fitting does not
    // make up for a missing resolution.
    struct Case {
        const char* what;
        std::function<void(imaging::Bitmap&)> change;
        IRect source;
        int32_t fit;
    } cases[] = {
        {"outside the source", [](imaging::Bitmap&) {}, {50000, 50000, 60000, 60000}, 0},
        {"no resolution", [](imaging::Bitmap& b) { b.xResolution = 0; }, {0, 0, 20000, 10000}, 0},
        {"no resolution, fitted", [](imaging::Bitmap& b) { b.yResolution = 0; }, {0, 0, 20000, 10000}, 1},
        {"not allocated", [](imaging::Bitmap& b) { imaging::FreeBitmap(b); }, {0, 0, 20000, 10000}, 0},
    };
    for (const Case& t : cases) {
        auto line =
            FilledTrueType("O", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Solid));
        imaging::Bitmap picture = WhitePicture();
        t.change(picture);
        EXPECT_FALSE(line->DrawThumbnail(1, picture, nullptr, t.source, 0, 0, t.fit, 0)) << t.what;
        // A freed bitmap has no pixels to read, so that case checks the return value alone. In the
        // others a refused call must also leave the picture white.
        if (imaging::IsAllocated(picture)) {
            const auto inked = Inked([&](int x, int y) { return picture.GetPixelColor(x, y); });
            EXPECT_EQ(std::count(inked.begin(), inked.end(), true), 0) << t.what;
        }
    }
}

TEST(TextThumbnail, CharactersWithNeitherPenNorFillAreNotDrawn)
{
    auto line = FilledTrueType("O", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Null));
    gdi::RecordingDC paper(200, 100);
    imaging::Bitmap picture = WhitePicture();
    // Having nothing to paint is still a success, unlike the refusals above. The device passed as
    // third argument records the calls, and the three names below cover both the text route and
    // the outline route.
    EXPECT_TRUE(line->DrawThumbnail(1, picture, &paper, {0, 0, 20000, 10000}, 0, 0, 0, 0));
    EXPECT_TRUE(paper.CallsNamed("TextOut").empty());
    EXPECT_TRUE(paper.CallsNamed("Graphics.FillPath").empty());
    EXPECT_TRUE(paper.CallsNamed("Graphics.DrawPath").empty());
}

TEST(TextThumbnail, HatchedLettersGoThroughTheOutlines)
{
    auto line =
        FilledTrueType("O", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Hatched));
    gdi::RecordingDC paper(200, 100);
    imaging::Bitmap picture = WhitePicture();
    EXPECT_TRUE(line->DrawThumbnail(1, picture, &paper, {0, 0, 20000, 10000}, 0, 0, 0, 0));
    // TextOut paints in a single text colour and cannot show a hatch, so a hatched letter has to
    // leave the text route even though it has no pen.
    EXPECT_TRUE(paper.CallsNamed("TextOut").empty());
    EXPECT_EQ(paper.CallsNamed("Graphics.SetTransform").size(), 1u);
    EXPECT_EQ(line->m_brush.style, gdi::brush::Hatched) << "the element keeps the last letter's brush";
}

TEST(TextThumbnail, AttachedOutlinesLieUnderTheLettersAndInlinesOverThem)
{
    struct Case {
        const char* what;
        int32_t firstPenStyle;
        double inlineDistance;
        std::size_t fills; // outline under the letters, inline over them
    } cases[] = {
        {"first letter as text", static_cast<int32_t>(gdi::pen::Null), 0.0, 1},
        {"first letter from outlines", static_cast<int32_t>(gdi::pen::Solid), 0.0, 1},
        {"with an inline", static_cast<int32_t>(gdi::pen::Null), 50.0, 2},
    };
    for (const Case& t : cases) {
        auto line =
            FilledTrueType("OO", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Solid));
        CCaractere& first = line->m_chars[0];
        first.m_penStyle = t.firstPenStyle;
        first.m_valueD = t.inlineDistance;
        EPath ring;
        // Kinds and points pair up by index: one move and four lines, the last returning to the
        // first point, which closes the square around the letter.
        ring.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        ring.m_points = {{-1000, -1000}, {9000, -1000}, {9000, 9000}, {-1000, 9000}, {-1000, -1000}};
        ring.m_closed = 1;
        ring.m_level = 1;
        // Green differs from the red letters, so its fills can be told apart in the recording. It
        // occupies the middle byte, so the value reads the same in either byte order; the
        // recording puts a full alpha in front, giving 0xFF00FF00.
        ring.m_brush = {gdi::brush::Solid, 0x00FF00, 0};
        first.m_attachedPaths.push_back(ring);
        gdi::RecordingDC paper(200, 100);
        imaging::Bitmap picture = WhitePicture();
        ASSERT_TRUE(line->DrawThumbnail(1, picture, &paper, {0, 0, 20000, 10000}, 0, 0, 0, 0)) << t.what;
        std::size_t ringFills = 0;
        // rfind with position 0 tests for a prefix, here the solid green brush. Fills whose
        // recorded bounds are all zero cover nothing and are left out of the count.
        for (const auto& call : paper.CallsNamed("Graphics.FillPath"))
            ringFills += call.arguments.rfind("solid 0xFF00FF00", 0) == 0 &&
                         call.arguments.find(",bounds 0 0 0 0") == std::string::npos;
        EXPECT_EQ(ringFills, t.fills) << t.what;
        // The calls are listed in the order they were made, so positions in this list tell what
        // lies under what.
        const auto calls = paper.CallTexts();
        const auto firstText = std::find_if(calls.begin(), calls.end(),
                                            [](const std::string& c) { return c.rfind("TextOut(", 0) == 0; });
        const auto firstRing = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("Graphics.FillPath(solid 0xFF00FF00", 0) == 0;
        });
        // A missing ring fill gives the end position and fails here. When the first letter goes
        // through its outlines, the TextOut found is that of the second letter, which keeps its
        // null pen.
        EXPECT_LT(firstRing - calls.begin(), firstText - calls.begin()) << t.what << ": under the letters";
    }
}

TEST(TextThumbnail, GradientLettersClipTheGradientAndAreStroked)
{
    // Neither pen nor fill, which alone would leave the letter undrawn as tested above; here the
    // gradient is what makes it appear.
    auto line = FilledTrueType("O", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Null));
    line->m_gradient = std::make_unique<SGradient>();
    line->m_gradientFlag = 1;
    line->m_useGradientRect = 1;
    // Columns are 1000 / 100 = 10 and 3000 / 100 = 30. Document y grows upwards and rows
    // downwards, so 4000 becomes row 100 - 40 = 60 and 2000 becomes row 100 - 20 = 80.
    line->m_gradientRect = {1000, 2000, 3000, 4000};
    gdi::RecordingDC paper(200, 100);
    imaging::Bitmap picture = WhitePicture();
    EXPECT_TRUE(line->DrawThumbnail(1, picture, &paper, {0, 0, 20000, 10000}, 0, 0, 0, 0));
    const auto polylines = paper.CallsNamed("PolyPolyline");
    // Each call carries both contours of the letter together; a call per contour would make four.
    ASSERT_EQ(polylines.size(), 2u) << "the clip, then the stroke, of the two contours of O";
    EXPECT_EQ(paper.CallsNamed("SelectClipPath").size(), 1u);
    // (1000, 2000)-(3000, 4000) in pixels of 100 units, rows from the top of 100.
    ExpectGradientFills(paper, {10, 60, 30, 80});
    EXPECT_EQ(paper.CallsNamed("StrokePath").size(), 1u);
    EXPECT_EQ(line->m_closed, 1);
}

// Points of the first polyline group drawn ("[x y;x y;...],[counts]").
std::size_t PolylinePoints(const gdi::RecordingDC& paper)
{
    const auto polylines = paper.CallsNamed("PolyPolyline");
    if (polylines.empty())
        return 0;
    const std::string& arguments = polylines.front().arguments;
    // The first closing bracket ends the point list, which keeps the counts after it out of the
    // search. Semicolons stand between points, so "[0 0;5 0;5 5" has two of them and three points.
    const std::string points = arguments.substr(0, arguments.find(']'));
    return static_cast<std::size_t>(std::count(points.begin(), points.end(), ';')) + 1;
}

TEST(TextThumbnail, GradientLettersAreFlattenedFinelyWhateverTheViewSetting)
{
    // A letter fitted into a large picture, where leaving out near points drops nothing.
    const auto pointsWhenDrawn = [](int32_t outsideFlag) {
        auto line =
            FilledTrueType("O", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Null));
        line->m_gradient = std::make_unique<SGradient>();
        line->m_gradientFlag = 1;
        const IRect box = line->GetBoundRect(false);
        imaging::Bitmap picture;
        EXPECT_EQ(imaging::CreateBitmap(picture, 2000, 2000, 24), imaging::status::Success);
        imaging::SetResolution(picture, 100, 100);
        gdi::RecordingDC paper(2000, 2000);
        // Held in an optional so that the scope exists only when asked for, yet lasts to the end
        // of the lambda. The check after the drawing thus still runs inside it and sees the value
        // the thumbnail had to restore.
        std::optional<PrintQualityScope> outside;
        if (outsideFlag != 0)
            outside.emplace();
        EXPECT_TRUE(line->DrawThumbnail(1, picture, &paper, box, 0, 0, 1, 0));
        EXPECT_EQ(PrintQualityFlag, outsideFlag) << "the caller's setting is put back";
        return PolylinePoints(paper);
    };
    const std::size_t onScreen = pointsWhenDrawn(0);
    EXPECT_EQ(onScreen, pointsWhenDrawn(1)) << "the thumbnail flattens as finely as printing does";

    // The letter's contours flattened coarsely: leaving out near points only lowers the count.
    auto line = FilledTrueType("O", static_cast<int32_t>(gdi::pen::Null), static_cast<int32_t>(gdi::brush::Null));
    std::vector<std::unique_ptr<EPath>> contours;
    line->GetCharacterPaths(nullptr, contours, 1, line->m_chars.front(), 1, 0);
    ASSERT_EQ(contours.size(), 2u);
    // With the flag set the copies below would not be the coarse ones the comparison needs.
    ASSERT_EQ(PrintQualityFlag, 0) << "no fine rendering runs";
    std::size_t coarse = 0;
    for (const std::unique_ptr<EPath>& contour : contours)
        coarse += contour->CreatePathCopy(0, 0)->m_points.size();
    // Equal counts above would also result if both runs were coarse, so the thumbnail must have
    // over half as many points again: for 40 coarse points, more than 60.
    EXPECT_GT(onScreen, coarse + coarse / 2);
}

TEST(TextSilhouette, OnlyClosedFilledOutlinesAreFilled)
{
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ETextLine>()> make;
        bool filled;
    } cases[] = {
        {"TrueType", [] { return FilledTrueType("I", static_cast<int32_t>(gdi::pen::Solid), 0); }, true},
        {"stroke font",
         [&] {
             // StrokeLine only sets the text, so Recalc is called here, while FilledTrueType does
             // it itself.
             auto line = StrokeLine(folder, "I", 0.5, 1000, 2000);
             line->Recalc(1);
             return line;
         },
         false},
    };
    for (const Case& t : cases) {
        auto line = t.make();
        imaging::Bitmap mask;
        ASSERT_TRUE(line->RenderToBitmap(mask, White, {0, 0, 100, 100}, {0, 0, 100, 100}, 10, 10, 0, nullptr))
            << t.what;
        // RenderToBitmap gives the mask its size, so the width is confirmed before the loops read
        // 100 columns.
        ASSERT_EQ(mask.width, 100);
        int lit = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                lit += mask.GetPixelColor(x, y) == White;
        // Stretched over 80 by 80 pixels: a filled bar covers most of it, a stroke a thin line.
        if (t.filled)
            EXPECT_GT(lit, 3000) << t.what;
        else
            EXPECT_LT(lit, 600) << t.what;
        // Keeps the stroke case from passing with an empty mask, since its other limit is only an
        // upper one.
        EXPECT_GT(lit, 50) << t.what;
    }
}

TEST(TextSilhouette, ThroughTheViewKeepsClientPixelsFromTheInset)
{
    auto line = FilledTrueType("I", static_cast<int32_t>(gdi::pen::Solid), static_cast<int32_t>(gdi::brush::Solid));
    FixedViewMapping view;
    view.SetClientSize(100, 100); // the letter shows inside the clip rectangle
    view.scaleX = view.scaleY = 100.0;
    imaging::Bitmap mask;
    ASSERT_TRUE(line->RenderToBitmap(mask, White, {0, 0, 100, 100}, {0, 0, 100, 100}, 5, 5, 0, &view));
    // Starts inside out, so the first lit pixel replaces all four sides: (5, 7) alone gives 5, 7,
    // 6, 8, with right and bottom one past the pixel. If nothing is lit, left stays 100 and the
    // checks fail.
    IRect lit{100, 100, -1, -1};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (mask.GetPixelColor(x, y) == White)
                lit = {std::min(lit.left, x), std::min(lit.top, y), std::max(lit.right, x + 1),
                       std::max(lit.bottom, y + 1)};
    // The letter's bounds start at the inset, at the view's 100 units per pixel.
    IRect bounds = line->GetBoundRect(false);
    // The text starts at x 1000, client pixel 10 in this view, but its ink is expected at 5: the
    // mask is placed by the inset, and only the scale comes from the view.
    EXPECT_NEAR(lit.left, 5, 2);
    EXPECT_NEAR(lit.top, 5, 2);
    // The absolute value allows for bounds whose sides come in either order.
    EXPECT_NEAR(lit.right - lit.left, std::abs(bounds.right - bounds.left) / 100, 3);
    EXPECT_NEAR(lit.bottom - lit.top, std::abs(bounds.bottom - bounds.top) / 100, 3);
}

} // namespace
