// A solid fill painted again at the transform it was painted at lays the coverage made for it
// after the paint: the pixels must be exactly those the painter gives a fill it has never
// seen, for letters of a real font at several zooms, outlined and filled, in both fill modes,
// with and without antialiasing, painted whole, in two bands on two threads and through a clip
// of several rectangles, with XOR feedback drawn over them; and whatever the making meets (the
// path changed while it is made, another transform noted, a frame that did not paint it).

#include "platform/gdi/FillCoverage.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace plat;
using namespace plat::gdi;

namespace {

constexpr int Width = 320;
constexpr int Height = 180;

struct Letter {
    GraphicsPath path;
    Argb colour;
    bool open = false; // outlined only, with the cap
    LineCap cap = LineCap::Flat;
    // Held while a band draws the letter, as the view holds an element two bands draw: the
    // painter's own working data kept in a path is not for two threads at once.
    std::shared_ptr<std::mutex> drawing = std::make_shared<std::mutex>();
};

// A Qt outline as the program's path: figures of lines and Beziers, each closed.
GraphicsPath FromOutline(const QPainterPath& outline, FillMode mode)
{
    GraphicsPath path(mode);
    QPointF last;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.isMoveTo()) {
            path.CloseFigure();
            last = e;
        } else if (e.isLineTo()) {
            path.AddLine(PointF{float(last.x()), float(last.y())}, PointF{float(e.x), float(e.y)});
            last = e;
        } else if (e.isCurveTo()) {
            const QPointF c1 = e;
            const QPointF c2 = outline.elementAt(i + 1);
            const QPointF end = outline.elementAt(i + 2);
            path.AddBezier(PointF{float(last.x()), float(last.y())}, PointF{float(c1.x()), float(c1.y())},
                           PointF{float(c2.x()), float(c2.y())}, PointF{float(end.x()), float(end.y())});
            last = end;
            i += 2;
        }
    }
    path.CloseFigure();
    return path;
}

// Open figures, outlined only: lines that cross the band edge and leave the device, a curve.
std::vector<GraphicsPath> OpenFigures()
{
    std::vector<GraphicsPath> figures(3);
    const PointF zigzag[] = {{-30, 150}, {60, 20}, {61.5f, 160}, {140, 75.25f}, {400, 77}};
    figures[0].AddLines(zigzag);
    figures[1].AddBezier(PointF{150, 10}, PointF{420, 30}, PointF{100, 200}, PointF{310, 140});
    figures[2].AddLine(PointF{200, 5.5f}, PointF{200.2f, 60});
    figures[2].AddLine(PointF{200.2f, 60}, PointF{230, 60.4f});
    return figures;
}

// "Calque 8@%" in Liberation Sans, a letter a path, with a ring of two figures drawn the same
// way round (its hole shows in the alternate mode only), a thin sliver, and open figures.
std::vector<Letter> Lettering(FillMode mode)
{
    QFont font("Liberation Sans");
    font.setPixelSize(60);
    const QFontMetricsF metrics(font);
    std::vector<Letter> letters;
    double x = 4.0;
    int seed = 0;
    for (const QChar c : QStringLiteral("Calque 8@%")) {
        QPainterPath outline;
        outline.addText(x, 62.0, font, QString(c));
        x += metrics.horizontalAdvance(c);
        if (outline.isEmpty())
            continue;
        letters.push_back(
            {FromOutline(outline, mode), 0xFF000000u | (0x2040C0u + 0x1F3D5Bu * ++seed) % 0xFFFFFFu});
    }
    GraphicsPath ring(mode);
    ring.AddEllipse(20, 80, 90, 60);
    ring.AddEllipse(40, 95, 50, 30);
    letters.push_back({ring, 0xFF30A050});
    GraphicsPath sliver(mode);
    const PointF points[] = {{130, 90}, {300, 92}, {300, 92.6f}, {140, 95}};
    sliver.AddPolygon(points);
    letters.push_back({sliver, 0xFFC03020});
    const LineCap caps[] = {LineCap::Flat, LineCap::Round, LineCap::Square};
    std::vector<GraphicsPath> open = OpenFigures();
    for (std::size_t i = 0; i < open.size(); ++i)
        letters.push_back({open[i], 0xFF6020A0, true, caps[i]});
    return letters;
}

struct ZoomCase {
    std::string name;
    Matrix transform;
};

std::vector<ZoomCase> Zooms()
{
    Matrix turned(0.8f, 0.0f, 0.0f, 0.8f, 60.3f, -20.7f);
    turned.Rotate(17.0f, false);
    return {
        {"fit page", Matrix(0.33f, 0, 0, 0.33f, 3.37f, 5.81f)},
        {"half", Matrix(0.5f, 0, 0, 0.5f, 0.0f, 0.0f)},
        {"one to one, shifted a fraction", Matrix(1, 0, 0, 1, 0.4375f, -0.77f)},
        {"enlarged past the edges", Matrix(2.7f, 0, 0, 2.7f, -97.13f, -41.6f)},
        {"mirrored", Matrix(0.9f, 0, 0, -0.9f, 11.2f, 170.05f)},
        {"turned", turned},
    };
}

enum class Road { Whole, TwoBands, ClipOfTwoRectangles, NoClip };

void PaintLetters(DC& dc, std::vector<Letter>& letters, const Matrix& transform, bool outlined,
                  bool antialias)
{
    Graphics graphics(dc);
    graphics.SetAntialias(antialias);
    graphics.SetTransform(transform);
    const Pen hairline(0xFF000000, 0.0f);
    for (Letter& letter : letters) {
        const std::lock_guard lock(*letter.drawing);
        if (letter.open) {
            Pen pen(letter.colour, 0.0f);
            pen.SetLineCap(letter.cap, letter.cap, DashCap::Flat);
            if (outlined)
                graphics.DrawPath(pen, letter.path);
            continue;
        }
        if (outlined)
            graphics.DrawPath(hairline, letter.path);
        graphics.FillPath(SolidBrush(letter.colour), letter.path);
    }
}

// A page as the view paints it: background, the letters (whole or in bands, always clipped),
// then XOR feedback over them.
// The lower band paints lowerLetters when given (the painter's own pixels need paths that
// neither band has painted).
QImage PaintPage(std::vector<Letter>& letters, const Matrix& transform, bool outlined, bool antialias,
                 Road road, std::vector<Letter>* lowerLetters = nullptr)
{
    auto dc = DC::CreateRaster(Width, Height, 0xE0E0E0);
    if (road == Road::ClipOfTwoRectangles) {
        Region clip = Region::FromRect(0, 0, 150, 100);
        const Region lower = Region::FromRect(90, 60, Width, Height);
        clip.Combine(clip, lower, rgn::Or);
        dc->SelectClipRgn(&clip);
    } else if (road != Road::NoClip) {
        dc->IntersectClipRect(0, 0, Width, Height);
    }
    if (road == Road::TwoBands) {
        auto upper = dc->CreateBand(0, 77);
        auto lower = dc->CreateBand(77, Height);
        std::thread other([&] {
            PaintLetters(*lower, lowerLetters ? *lowerLetters : letters, transform, outlined, antialias);
        });
        PaintLetters(*upper, letters, transform, outlined, antialias);
        other.join();
    } else {
        auto whole = dc->CreateBand(0, Height);
        PaintLetters(*whole, letters, transform, outlined, antialias);
    }
    dc->SelectClipRgn(nullptr);
    dc->SetROP2(rop::XorPen);
    dc->SelectPen(PenRecord{pen::Solid, 0, 0, MakeColor(255, 255, 255)});
    dc->SelectBrush(stock::NullBrush());
    dc->Rectangle(12, 9, 251, 151);
    dc->MoveTo(0, 40);
    dc->LineTo(Width, 97);
    return ImageOf(*dc)->copy();
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(FillCoverage, LaidFillsGiveThePaintersPixels)
{
    const struct {
        const char* name;
        Road road;
    } roads[] = {{"whole", Road::Whole},
                 {"two bands", Road::TwoBands},
                 {"clip of two rectangles", Road::ClipOfTwoRectangles},
                 {"no clip", Road::NoClip}};
    for (const ZoomCase& zoom : Zooms())
        for (const FillMode mode : {FillMode::Alternate, FillMode::Winding})
            for (const bool outlined : {false, true})
                for (const bool antialias : {true, false})
                    for (const auto& road : roads) {
                        SCOPED_TRACE(zoom.name +
                                     std::string(mode == FillMode::Winding ? ", winding" : ", alternate") +
                                     (outlined ? ", outlined" : "") +
                                     (antialias ? ", antialiased" : ", aliased") + ", " + road.name);
                        // The painter's own pixels: paths it has never filled.
                        QImage expected;
                        {
                            std::vector<Letter> fresh = Lettering(mode);
                            std::vector<Letter> freshLower = Lettering(mode);
                            expected =
                                PaintPage(fresh, zoom.transform, outlined, antialias, road.road, &freshLower);
                        }
                        // The same paths painted again and again: noted, painted again before
                        // anything is made, laid from the pixels made after the paint, laid again.
                        std::vector<Letter> kept = Lettering(mode);
                        const std::size_t before = FillCoverage::HeldBytes();
                        PaintPage(kept, zoom.transform, outlined, antialias, road.road);
                        const QImage second = PaintPage(kept, zoom.transform, outlined, antialias, road.road);
                        MakeNotedPixels();
                        const QImage laid = PaintPage(kept, zoom.transform, outlined, antialias, road.road);
                        const QImage again = PaintPage(kept, zoom.transform, outlined, antialias, road.road);
                        EXPECT_GT(FillCoverage::HeldBytes(), before) << "nothing was kept";
                        EXPECT_EQ(DifferingPixels(second, expected), 0);
                        EXPECT_EQ(DifferingPixels(laid, expected), 0);
                        EXPECT_EQ(DifferingPixels(again, expected), 0);
                    }
}

TEST(FillCoverage, OnePixelOutlinesAreLaidToo)
{
    auto openOnly = [] {
        std::vector<Letter> letters = Lettering(FillMode::Alternate);
        std::erase_if(letters, [](const Letter& l) { return !l.open; });
        return letters;
    };
    for (const ZoomCase& zoom : Zooms()) {
        SCOPED_TRACE(zoom.name);
        QImage expected;
        {
            std::vector<Letter> fresh = openOnly();
            expected = PaintPage(fresh, zoom.transform, true, true, Road::Whole);
        }
        std::vector<Letter> kept = openOnly();
        const std::size_t before = FillCoverage::HeldBytes();
        PaintPage(kept, zoom.transform, true, true, Road::Whole);
        MakeNotedPixels();
        EXPECT_EQ(DifferingPixels(PaintPage(kept, zoom.transform, true, true, Road::Whole), expected), 0);
        // Enlarged, every figure spans more pixels than are kept for one: the painter draws them.
        if (zoom.transform.M11() > 2.0f)
            EXPECT_EQ(FillCoverage::HeldBytes(), before);
        else
            EXPECT_GT(FillCoverage::HeldBytes(), before);
    }
}

TEST(FillCoverage, AnOutlineChangedOrPaintedElsewhereIsFilledAnew)
{
    const Matrix zoom(0.5f, 0, 0, 0.5f, 3.25f, 1.5f);
    const struct {
        const char* name;
        void (*change)(std::vector<Letter>&, Matrix&);
    } changes[] = {
        {"moved by a fraction of a pixel",
         [](std::vector<Letter>& letters, Matrix&) {
             for (Letter& l : letters)
                 l.path.Transform(Matrix(1, 0, 0, 1, 0.3f, 0.0f));
         }},
        {"another fill mode",
         [](std::vector<Letter>& letters, Matrix&) {
             for (Letter& l : letters)
                 l.path.SetFillMode(FillMode::Winding);
         }},
        {"a figure added",
         [](std::vector<Letter>& letters, Matrix&) {
             for (Letter& l : letters)
                 l.path.AddRectangle(RectF{30, 20, 7, 9});
         }},
        {"emptied and drawn again",
         [](std::vector<Letter>& letters, Matrix&) {
             for (Letter& l : letters) {
                 l.path.Reset();
                 l.path.AddEllipse(40, 30, 60, 50);
             }
         }},
        {"another zoom", [](std::vector<Letter>&, Matrix& m) { m.Scale(1.25f, 1.25f); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        std::vector<Letter> kept = Lettering(FillMode::Alternate);
        Matrix transform = zoom;
        PaintPage(kept, transform, true, true, Road::Whole);
        MakeNotedPixels();
        PaintPage(kept, transform, true, true, Road::Whole);
        change.change(kept, transform);
        QImage expected;
        {
            std::vector<Letter> fresh = Lettering(FillMode::Alternate);
            Matrix freshTransform = zoom;
            change.change(fresh, freshTransform);
            expected = PaintPage(fresh, freshTransform, true, true, Road::Whole);
        }
        for (int paint = 0; paint < 3; ++paint) {
            EXPECT_EQ(DifferingPixels(PaintPage(kept, transform, true, true, Road::Whole), expected), 0)
                << paint;
            MakeNotedPixels();
        }
    }
}

// The painter's pixels of the letters at transform, from paths it has never painted.
QImage FreshPage(const Matrix& transform, void (*change)(std::vector<Letter>&) = nullptr)
{
    std::vector<Letter> fresh = Lettering(FillMode::Alternate);
    if (change)
        change(fresh);
    return PaintPage(fresh, transform, true, true, Road::TwoBands);
}

void MoveByAFraction(std::vector<Letter>& letters)
{
    for (Letter& l : letters)
        l.path.Transform(Matrix(1, 0, 0, 1, 0.3f, 0.0f));
}

TEST(FillCoverage, APathChangedWhileItsPixelsAreMadeKeepsNone)
{
    const Matrix zoom(0.5f, 0, 0, 0.5f, 3.25f, 1.5f);
    const QImage expected = FreshPage(zoom, MoveByAFraction);
    std::vector<Letter> kept = Lettering(FillMode::Alternate);
    PaintPage(kept, zoom, true, true, Road::TwoBands);
    // The making stops after the first path's pixels are made, before they are kept.
    std::promise<void> reached;
    std::promise<void> go;
    std::shared_future<void> going = go.get_future().share();
    std::atomic<bool> first{true};
    SetKeptPixelsMadeHook([&] {
        if (first.exchange(false)) {
            reached.set_value();
            going.wait();
        }
    });
    std::thread making([] { MakeNotedPixels(); });
    const bool stopped = reached.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    MoveByAFraction(kept);
    go.set_value();
    making.join();
    SetKeptPixelsMadeHook(nullptr);
    ASSERT_TRUE(stopped) << "nothing was made";
    for (int paint = 0; paint < 3; ++paint) {
        EXPECT_EQ(DifferingPixels(PaintPage(kept, zoom, true, true, Road::TwoBands), expected), 0) << paint;
        MakeNotedPixels();
    }
}

TEST(FillCoverage, PathsPaintedWhileTheirPixelsAreMadeGiveThePaintersPixels)
{
    const Matrix zoom(0.5f, 0, 0, 0.5f, 3.25f, 1.5f);
    const QImage expected = FreshPage(zoom);
    for (int round = 0; round < 6; ++round) {
        std::vector<Letter> kept = Lettering(FillMode::Alternate);
        PaintPage(kept, zoom, true, true, Road::TwoBands);
        // Some laid, some painted by the painter, as the making goes on.
        std::thread making([] { MakeNotedPixels(); });
        for (int paint = 0; paint < 3; ++paint)
            EXPECT_EQ(DifferingPixels(PaintPage(kept, zoom, true, true, Road::TwoBands), expected), 0)
                << round;
        making.join();
        EXPECT_EQ(DifferingPixels(PaintPage(kept, zoom, true, true, Road::TwoBands), expected), 0) << round;
    }
}

TEST(FillCoverage, PixelsKeptForOneTransformAreLaidWhileAnotherIsNoted)
{
    const Matrix one(0.5f, 0, 0, 0.5f, 3.25f, 1.5f);
    const Matrix other(0.55f, 0, 0, 0.55f, 3.25f, 1.5f);
    const QImage expectedOne = FreshPage(one);
    const QImage expectedOther = FreshPage(other);
    std::vector<Letter> kept = Lettering(FillMode::Alternate);
    PaintPage(kept, one, true, true, Road::TwoBands);
    MakeNotedPixels();
    // Noted at the other transform; what was kept for the first is laid meanwhile.
    EXPECT_EQ(DifferingPixels(PaintPage(kept, other, true, true, Road::TwoBands), expectedOther), 0);
    EXPECT_EQ(DifferingPixels(PaintPage(kept, one, true, true, Road::TwoBands), expectedOne), 0);
    EXPECT_EQ(DifferingPixels(PaintPage(kept, other, true, true, Road::TwoBands), expectedOther), 0);
    // Made for the other: the first is painted by the painter again, and noted.
    MakeNotedPixels();
    EXPECT_EQ(DifferingPixels(PaintPage(kept, other, true, true, Road::TwoBands), expectedOther), 0);
    EXPECT_EQ(DifferingPixels(PaintPage(kept, one, true, true, Road::TwoBands), expectedOne), 0);
    MakeNotedPixels();
    EXPECT_EQ(DifferingPixels(PaintPage(kept, one, true, true, Road::TwoBands), expectedOne), 0);
    EXPECT_EQ(DifferingPixels(PaintPage(kept, other, true, true, Road::TwoBands), expectedOther), 0);
}

TEST(FillCoverage, NothingIsMadeForWhatTheLastFrameDidNotPaint)
{
    const Matrix zoom(0.5f, 0, 0, 0.5f, 3.25f, 1.5f);
    const QImage expected = FreshPage(zoom);
    std::vector<Letter> kept = Lettering(FillMode::Alternate);
    const std::size_t before = FillCoverage::HeldBytes();
    // Painted in a frame, then a frame that painted none of it (the view zoomed on).
    PaintPage(kept, zoom, true, true, Road::TwoBands);
    KeptPixelsFrameDone();
    KeptPixelsFrameDone();
    MakeNotedPixels();
    EXPECT_EQ(FillCoverage::HeldBytes(), before);
    // Painted in the last frame: made.
    EXPECT_EQ(DifferingPixels(PaintPage(kept, zoom, true, true, Road::TwoBands), expected), 0);
    KeptPixelsFrameDone();
    MakeNotedPixels();
    EXPECT_GT(FillCoverage::HeldBytes(), before);
    EXPECT_EQ(DifferingPixels(PaintPage(kept, zoom, true, true, Road::TwoBands), expected), 0);
    // Paths that go away while noted are left out.
    {
        std::vector<Letter> gone = Lettering(FillMode::Alternate);
        PaintPage(gone, zoom, true, true, Road::TwoBands);
    }
    MakeNotedPixels();
}

} // namespace
