// Whole-picture tracing side by side with Potrace on the same bitmaps: a 2000 x 2000 one-bit
// logo, a scanned lettering sample (rendered, noised, thresholded), a four-colour picture
// split into masks, and the tracing tests' pictures (discs with holes, rings, Liberation Sans
// lettering at 300 dpi, a noisy scan). Before the timings (at 100 dots per inch) it prints how
// the shapes compare, with the pictures placed at 100 and at 300 dots per inch: both results are
// filled even-odd at the bitmap's size and compared with each other and with
// the mask, and the area each covers (measured with Clipper) is compared with the mask's ink. Our
// tracing leaves out the first region it meets (the background that meets the top-left
// frame); when that region is ink, it is left out of Potrace's result and the mask as well.
//
// Our side is the program's own whole-picture tracing (the colour vectorising command) on the
// mask as a one-bit picture, paths and all.

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/PixelView.h"
#include "settings/ModelSettings.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include "support/TracePictures.h"

#include <benchmark/benchmark.h>
#include <potracelib.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace imaging = plat::imaging;
using plat::gdi::Color;

namespace {

// One bit a pixel, row 0 at the top: true where the shape is.
struct Mask {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits;
    bool At(int32_t x, int32_t y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
};

Mask FromImage(const QImage& image, QRgb ink)
{
    Mask mask{image.width(), image.height(), {}};
    mask.bits.resize(static_cast<std::size_t>(mask.width) * mask.height);
    for (int32_t y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int32_t x = 0; x < mask.width; ++x)
            mask.bits[static_cast<std::size_t>(y) * mask.width + x] = (row[x] & 0xFFFFFF) == (ink & 0xFFFFFF);
    }
    return mask;
}

// ---- The bitmaps --------------------------------------------------------------------------------

QImage MakeLogo()
{
    QImage image(2000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPainterPath rings;
    rings.setFillRule(Qt::OddEvenFill);
    for (int r = 900; r > 100; r -= 120)
        rings.addEllipse(QPointF(1000, 1000), r, r * 0.8);
    painter.drawPath(rings);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5;
        const double r = i % 2 ? 150 : 380;
        star << QPointF(1000 + r * std::sin(a), 1000 - r * std::cos(a));
    }
    painter.setBrush(Qt::white);
    painter.drawPolygon(star);
    painter.setBrush(Qt::black);
    for (int i = 0; i < 12; ++i)
        painter.drawRoundedRect(QRectF(80 + i * 155, 1850, 120, 100), 30, 30);
    QFont font("DejaVu Sans");
    font.setPixelSize(180);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 20, 2000, 220), Qt::AlignCenter, "CALQUE & CO");
    painter.end();
    return image.convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32);
}

QImage MakeLettering()
{
    QImage image(1600, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font("DejaVu Serif");
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const char* lines[] = {"Enseignes, lettrage adhesif", "et vitrines sur mesure.",
                           "Devis gratuit: 0123 456 789", "Jeudi 9h-18h, samedi 10h-16h",
                           "Qualite, rapidite, precision."};
    int y = 90;
    for (const char* text : lines) {
        painter.drawText(60, y, QString::fromLatin1(text));
        y += 120;
    }
    painter.end();
    trace_pictures::ScanNoise(image, 12345);
    return image;
}

const QRgb FourColours[4] = {qRgb(255, 255, 255), qRgb(200, 30, 30), qRgb(20, 120, 200), qRgb(30, 30, 30)};

QImage MakeFourColours()
{
    QImage image(1200, 1200, QImage::Format_RGB32);
    image.fill(FourColours[0]);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    std::mt19937 random(777);
    std::uniform_int_distribution<int> place(0, 1100), size(30, 400), colour(1, 3);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor(FourColours[colour(random)]));
        const QRect box(place(random), place(random), size(random), size(random));
        if (i % 3 == 0)
            painter.drawEllipse(box);
        else if (i % 3 == 1)
            painter.drawRect(box);
        else
            painter.drawPolygon(
                QPolygon({box.topLeft(), box.bottomRight(), QPoint(box.left(), box.bottom())}));
    }
    painter.end();
    return image;
}

// ---- Our side -----------------------------------------------------------------------------------

struct Polygon {
    std::vector<QPointF> points;
    bool touchesEdge = false;
    bool ink = false; // ours: filled in the shape's colour; Potrace's: an outer outline
};

struct OurResult {
    std::vector<Polygon> polygons;
};

// Document units a pixel (10000 an inch): 100 dots per inch, and 300 as the cut preparation
// renders and the tracing tests place their pictures. The fitting after the trace smooths a
// path by its size on the page, so the same picture comes out differently at each.
constexpr int32_t UnitsAt100Dpi = 100;
constexpr int32_t UnitsAt300Dpi = 33;

// A page with the mask on it as a one-bit picture, `units` document units a pixel, as the
// colour vectorising command finds it.
class Desk {
public:
    explicit Desk(const Mask& mask, int32_t units = UnitsAt100Dpi) : mask_(mask), units_(units)
    {
        auto element = std::make_unique<EBitmap>();
        imaging::Bitmap& image = element->m_imageData->bitmap;
        imaging::CreateBitmap(image, mask.width, mask.height, 1);
        imaging::PixelView pixels(image);
        const int32_t black = pixels.ExactIndex(Black), white = pixels.ExactIndex(White);
        for (int32_t y = 0; y < mask.height; ++y)
            for (int32_t x = 0; x < mask.width; ++x)
                pixels.Put(x, y, mask.At(x, y) ? Black : White, mask.At(x, y) ? black : white);
        element->m_imageData->imagePixelSize = {mask.width, mask.height};
        element->SetPlacementRect({0, 0, mask.width * units, mask.height * units});
        element->Recalc(1);
        picture_ = element.get();
        doc_.AddElementNoUndo(std::move(element));
    }

    // The program's whole-picture tracing; the paths lie over the picture.
    int32_t Run()
    {
        ToolOptions.vectorOn = 1;
        auto* tool = ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id);
        return tool->VectorizeColorImage(false, &view_, picture_, nullptr, false);
    }

    // The paths added, flattened, in picture pixels with row 0 at the top.
    OurResult Result() const
    {
        OurResult result;
        for (const auto& element : doc_.elements) {
            auto* path = dynamic_cast<EPath*>(element.get());
            if (!path || path->m_deleted)
                continue;
            std::unique_ptr<SElem> clone = path->Clone();
            auto& flat = static_cast<EPath&>(*clone);
            flat.Flatten(10);
            Polygon polygon;
            polygon.ink = path->GetBrushColor() == Black;
            for (const IPoint& p : flat.m_points) {
                const double px = p.x / static_cast<double>(units_),
                             py = mask_.height - p.y / static_cast<double>(units_);
                polygon.points.emplace_back(px, py);
                polygon.touchesEdge |=
                    px <= 1.5 || py <= 1.5 || px >= mask_.width - 1.5 || py >= mask_.height - 1.5;
            }
            result.polygons.push_back(std::move(polygon));
        }
        return result;
    }

private:
    static constexpr Color Black = plat::gdi::MakeColor(0, 0, 0);
    static constexpr Color White = plat::gdi::MakeColor(255, 255, 255);
    const Mask& mask_;
    const int32_t units_;
    SDoc doc_;
    SView view_{&doc_};
    EBitmap* picture_ = nullptr;
};

// ---- Potrace's side -----------------------------------------------------------------------------

struct PotraceBitmap {
    potrace_bitmap_t bitmap{};
    std::vector<potrace_word> words;
    explicit PotraceBitmap(const Mask& mask)
    {
        constexpr int Bits = 8 * sizeof(potrace_word);
        bitmap.w = mask.width;
        bitmap.h = mask.height;
        bitmap.dy = (mask.width + Bits - 1) / Bits;
        words.assign(static_cast<std::size_t>(bitmap.dy) * mask.height, 0);
        for (int32_t y = 0; y < mask.height; ++y)
            for (int32_t x = 0; x < mask.width; ++x)
                if (mask.At(x, y))
                    words[static_cast<std::size_t>(y) * bitmap.dy + x / Bits] |= potrace_word{1}
                                                                                 << (Bits - 1 - x % Bits);
        bitmap.map = words.data();
    }
};

potrace_state_t* RunPotrace(const PotraceBitmap& input)
{
    potrace_param_t* param = potrace_param_default();
    potrace_state_t* state = potrace_trace(param, &input.bitmap);
    potrace_param_free(param);
    return state;
}

// Potrace's curves as polygons, each Bezier cut into 16 straight pieces.
std::vector<Polygon> Flatten(const potrace_state_t* state)
{
    std::vector<Polygon> polygons;
    for (const potrace_path_t* path = state->plist; path; path = path->next) {
        const potrace_curve_t& curve = path->curve;
        Polygon polygon;
        polygon.ink = path->sign == '+';
        potrace_dpoint_t current = curve.c[curve.n - 1][2];
        polygon.points.emplace_back(current.x, current.y);
        for (int i = 0; i < curve.n; ++i) {
            const potrace_dpoint_t* c = curve.c[i];
            if (curve.tag[i] == POTRACE_CORNER) {
                polygon.points.emplace_back(c[1].x, c[1].y);
            } else {
                for (int k = 1; k < 16; ++k) {
                    const double t = k / 16.0, s = 1 - t;
                    polygon.points.emplace_back(s * s * s * current.x + 3 * s * s * t * c[0].x +
                                                    3 * s * t * t * c[1].x + t * t * t * c[2].x,
                                                s * s * s * current.y + 3 * s * s * t * c[0].y +
                                                    3 * s * t * t * c[1].y + t * t * t * c[2].y);
                }
            }
            polygon.points.emplace_back(c[2].x, c[2].y);
            current = c[2];
        }
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

// ---- Comparing ----------------------------------------------------------------------------------

// Fills the polygons together even-odd, sampling each pixel at its centre.
Mask FillEvenOdd(const std::vector<Polygon>& polygons, int32_t width, int32_t height)
{
    std::vector<std::vector<double>> crossings(static_cast<std::size_t>(height));
    for (const Polygon& polygon : polygons) {
        const auto& p = polygon.points;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const QPointF a = p[i], b = p[(i + 1) % p.size()];
            if (a.y() == b.y())
                continue;
            const double low = std::min(a.y(), b.y()), high = std::max(a.y(), b.y());
            for (int32_t y = std::max(0, static_cast<int32_t>(std::ceil(low - 0.5)));
                 y < height && y + 0.5 < high; ++y) {
                const double yc = y + 0.5;
                if (yc < low)
                    continue;
                crossings[y].push_back(a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
        }
    }
    Mask mask{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height, 0)};
    for (int32_t y = 0; y < height; ++y) {
        auto& row = crossings[y];
        std::sort(row.begin(), row.end());
        for (std::size_t i = 0; i + 1 < row.size(); i += 2)
            for (int32_t x = std::max(0, static_cast<int32_t>(std::ceil(row[i] - 0.5)));
                 x < width && x + 0.5 < row[i + 1]; ++x)
                mask.bits[static_cast<std::size_t>(y) * width + x] ^= 1;
    }
    return mask;
}

// Connected parts (side neighbours) of the shape, and of the background not touching the edge.
std::pair<int32_t, int32_t> CountRegionsAndHoles(const Mask& mask)
{
    std::vector<int32_t> label(mask.bits.size(), 0);
    int32_t regions = 0, holes = 0;
    std::vector<int32_t> stack;
    for (int32_t start = 0; start < static_cast<int32_t>(mask.bits.size()); ++start) {
        if (label[start])
            continue;
        const uint8_t value = mask.bits[start];
        bool edge = false;
        label[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            const int32_t x = i % mask.width, y = i / mask.width;
            edge |= x == 0 || y == 0 || x == mask.width - 1 || y == mask.height - 1;
            const int32_t next[4] = {x > 0 ? i - 1 : -1, x + 1 < mask.width ? i + 1 : -1,
                                     y > 0 ? i - mask.width : -1, y + 1 < mask.height ? i + mask.width : -1};
            for (const int32_t n : next)
                if (n >= 0 && !label[n] && mask.bits[n] == value) {
                    label[n] = 1;
                    stack.push_back(n);
                }
        }
        if (value)
            ++regions;
        else if (!edge)
            ++holes;
    }
    return {regions, holes};
}

struct Difference {
    int64_t differing = 0; // pixels where the two fills differ
    int64_t beyondOne = 0; // of those, pixels where neither fill's border lies within one pixel
};

// True when the fill holds `value` at the pixel or one of its eight neighbours.
bool HasNear(const Mask& mask, int32_t x, int32_t y, bool value)
{
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < mask.width && ny < mask.height && mask.At(nx, ny) == value)
                return true;
        }
    return false;
}

Difference Compare(const Mask& a, const Mask& b)
{
    Difference d;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x) {
            const bool value = a.At(x, y);
            if (value == b.At(x, y))
                continue;
            ++d.differing;
            d.beyondOne += !HasNear(a, x, y, !value) && !HasNear(b, x, y, value);
        }
    return d;
}

// Even-odd test of a point against one polygon.
bool Contains(const Polygon& polygon, double x, double y)
{
    bool inside = false;
    const auto& p = polygon.points;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y() > y) != (p[j].y() > y) &&
            x < p[j].x() + (y - p[j].y()) * (p[i].x() - p[j].x()) / (p[i].y() - p[j].y()))
            inside = !inside;
    return inside;
}

// Our tracing leaves out the first region its scan meets, the background that meets the frame
// (the top row and the left column): the region of pixel (1, 1). When that pixel is ink,
// Potrace traced that region: the index of its outer outline, the largest one around the
// pixel, or -1 when the first region is not ink.
int32_t FirstRegionOutline(const std::vector<Polygon>& theirs, const Mask& mask)
{
    if (!mask.At(1, 1))
        return -1;
    int32_t found = -1;
    double largest = 0;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        if (!theirs[i].ink || !Contains(theirs[i], 1.5, 1.5))
            continue;
        double area = 0;
        const auto& p = theirs[i].points;
        for (std::size_t k = 0, j = p.size() - 1; k < p.size(); j = k++)
            area += p[j].x() * p[k].y() - p[k].x() * p[j].y();
        if (std::abs(area) > largest) {
            largest = std::abs(area);
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

// Our shape: the ink regions and every enclosed background region (the holes), even-odd.
Mask OurFill(const OurResult& result, int32_t width, int32_t height)
{
    std::vector<Polygon> kept;
    for (const Polygon& polygon : result.polygons)
        if (polygon.ink || !polygon.touchesEdge)
            kept.push_back(polygon);
    return FillEvenOdd(kept, width, height);
}

// The area the polygons cover filled together even-odd, in square pixels (Clipper, on
// hundredths of a pixel).
double AreaOf(const std::vector<Polygon>& polygons)
{
    ClipperLib::Paths paths;
    for (const Polygon& polygon : polygons) {
        paths.emplace_back();
        for (const QPointF& p : polygon.points)
            paths.back().push_back({std::llround(p.x() * 100), std::llround(p.y() * 100)});
    }
    return trace_pictures::EvenOddArea(paths) / 1e4;
}

std::vector<Polygon> OurKept(const OurResult& result)
{
    std::vector<Polygon> kept;
    for (const Polygon& polygon : result.polygons)
        if (polygon.ink || !polygon.touchesEdge)
            kept.push_back(polygon);
    return kept;
}

// ---- The samples --------------------------------------------------------------------------------

struct Sample {
    std::string name;
    Mask mask;
};

std::vector<Sample>& Samples()
{
    static std::vector<Sample> samples = [] {
        std::vector<Sample> made;
        made.push_back({"logo 2000x2000", FromImage(MakeLogo(), qRgb(0, 0, 0))});
        made.push_back({"lettering 1600x700", FromImage(MakeLettering(), qRgb(0, 0, 0))});
        const QImage colours = MakeFourColours();
        for (int i = 0; i < 4; ++i)
            made.push_back({"4 colours, mask " + std::to_string(i), FromImage(colours, FourColours[i])});
        made.push_back({"disc and ring", FromImage(trace_pictures::DiscAndRing(), qRgb(0, 0, 0))});
        made.push_back({"rings", FromImage(trace_pictures::Rings(), qRgb(0, 0, 0))});
        made.push_back({"Liberation 300 dpi", FromImage(trace_pictures::Lettering(), qRgb(0, 0, 0))});
        made.push_back({"noisy scan", FromImage(trace_pictures::NoisyScan(), qRgb(0, 0, 0))});
        return made;
    }();
    return samples;
}

void PrintComparison(int32_t units)
{
    std::printf("\nAt %d dots per inch (%d document units a pixel):\n",
                units == UnitsAt300Dpi ? 300 : 10000 / units, units);
    std::string notes;
    std::printf("%-22s %8s %8s %8s %8s %8s %8s %8s %9s %9s %9s %10s %9s %9s\n", "bitmap", "regions", "holes",
                "ours", "holes", "potrace", "holes", "paths", "differ", ">1 px", "ours>1px", "ink px", "ours %",
                "potrace %");
    for (const Sample& sample : Samples()) {
        const Mask& mask = sample.mask;
        Desk desk(mask, units);
        const int32_t paths = desk.Run();
        const Mask ourFill = OurFill(desk.Result(), mask.width, mask.height);
        const PotraceBitmap input(mask);
        potrace_state_t* state = RunPotrace(input);
        std::vector<Polygon> theirs = Flatten(state);
        potrace_state_free(state);
        // Like with like: without the first region on both sides, in Potrace's result and in
        // the mask (the mask changed where that region's outer outline encloses).
        Mask reference = mask;
        if (const int32_t first = FirstRegionOutline(theirs, mask); first >= 0) {
            const Mask enclosed =
                FillEvenOdd({theirs[static_cast<std::size_t>(first)]}, mask.width, mask.height);
            for (std::size_t i = 0; i < reference.bits.size(); ++i)
                reference.bits[i] ^= enclosed.bits[i];
            theirs.erase(theirs.begin() + first);
            notes += sample.name + ": the first region is ink; left out of Potrace's result and the mask\n";
        }
        const Mask theirFill = FillEvenOdd(theirs, mask.width, mask.height);
        const auto [regions, holes] = CountRegionsAndHoles(mask);
        const auto [ourRegions, ourHoles] = CountRegionsAndHoles(ourFill);
        const auto [theirRegions, theirHoles] = CountRegionsAndHoles(theirFill);
        const Difference between = Compare(ourFill, theirFill);
        const Difference toMask = Compare(ourFill, reference);
        int64_t ink = 0;
        for (const uint8_t bit : reference.bits)
            ink += bit;
        const double ourArea = AreaOf(OurKept(desk.Result())), theirArea = AreaOf(theirs);
        std::printf("%-22s %8d %8d %8d %8d %8d %8d %8d %9lld %9lld %9lld %10lld %+9.3f %+9.3f\n",
                    sample.name.c_str(), regions, holes, ourRegions, ourHoles, theirRegions, theirHoles, paths,
                    static_cast<long long>(between.differing), static_cast<long long>(between.beyondOne),
                    static_cast<long long>(toMask.beyondOne), static_cast<long long>(ink),
                    100.0 * (ourArea - ink) / ink, 100.0 * (theirArea - ink) / ink);
    }
    std::printf("%s", notes.c_str());
    std::fflush(stdout);
}

// ---- Timings ------------------------------------------------------------------------------------

void BM_Ours(benchmark::State& state)
{
    const Mask& mask = Samples()[static_cast<std::size_t>(state.range(0))].mask;
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(mask);
        state.ResumeTiming();
        benchmark::DoNotOptimize(desk->Run());
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
    state.SetLabel(Samples()[static_cast<std::size_t>(state.range(0))].name);
}

void BM_Potrace(benchmark::State& state)
{
    const Mask& mask = Samples()[static_cast<std::size_t>(state.range(0))].mask;
    const PotraceBitmap input(mask);
    for (auto _ : state) {
        potrace_state_t* traced = RunPotrace(input);
        benchmark::DoNotOptimize(traced);
        potrace_state_free(traced);
    }
    state.SetLabel(Samples()[static_cast<std::size_t>(state.range(0))].name);
}

// With --benchmark_repetitions the least time of the repetitions too: on a busy machine the
// fairest figure of either side.
double Least(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_Ours)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_Potrace)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    // --timings-only leaves the comparison out, for profiling the timings.
    bool compare = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--timings-only") == 0) {
            compare = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    if (compare)
        for (const int32_t units : {UnitsAt100Dpi, UnitsAt300Dpi})
            PrintComparison(units);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
