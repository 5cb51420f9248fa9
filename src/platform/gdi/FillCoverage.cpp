// Kept fill coverage: made once by the painter on a coverage image of the device's size, then
// laid into the device's image with the brush colour as the painter's solid fill lays it.

#include "platform/gdi/FillCoverage.h"

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <sched.h>

namespace plat::gdi {

namespace {

// Beyond this, outlines are filled through the painter without keeping their coverage.
constexpr std::size_t HeldBytesLimit = std::size_t{128} << 20;

std::atomic<std::size_t> heldBytes{0};

// Outlines that cover more device pixels than this (their control points' box) are painted by
// the painter: for large shapes its own spans cost no more than laying kept ones.
constexpr double KeptAreaLimit = 96.0 * 96.0;

// Small enough, at painter's transform, for its pixels to be kept.
bool SmallEnough(const QPainter& painter, const QPainterPath& path)
{
    const QRectF box = painter.transform().mapRect(path.controlPointRect());
    return box.width() * box.height() <= KeptAreaLimit;
}

// x * a / 255 for each of the four bytes of x, rounded as the painter rounds a blend.
inline uint32_t ScaleBytes(uint32_t x, uint32_t a)
{
    uint32_t redBlue = (x & 0x00FF00FFu) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint32_t alphaGreen = ((x >> 8) & 0x00FF00FFu) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

FillCoverage::Key KeyOf(const QPainter& painter, const QImage& image)
{
    const QTransform t = painter.transform();
    FillCoverage::Key key;
    const double m[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    std::copy(std::begin(m), std::end(m), std::begin(key.m));
    key.width = image.width();
    key.height = image.height();
    key.antialias = painter.testRenderHint(QPainter::Antialiasing);
    return key;
}

// The painter's coverage of path under transform, read from a coverage image of the
// device's size kept per thread (cleared again where it was drawn on).
std::vector<FillCoverage::Run> MakeRuns(const FillCoverage::Key& key, const QTransform& transform,
                                        const QPainterPath& path, bool& ok)
{
    ok = false;
    thread_local struct Scratch {
        std::unique_ptr<QImage> image;
        std::unique_ptr<QPainter> painter;
    } scratch;
    if (!scratch.image || scratch.image->width() != key.width || scratch.image->height() != key.height) {
        scratch.painter.reset();
        scratch.image = std::make_unique<QImage>(key.width, key.height, QImage::Format_Alpha8);
        if (scratch.image->isNull()) {
            scratch.image.reset();
            return {};
        }
        scratch.image->fill(0);
        scratch.painter = std::make_unique<QPainter>(scratch.image.get());
        if (!scratch.painter->isActive()) {
            scratch.painter.reset();
            scratch.image.reset();
            return {};
        }
        // Clipped to itself, as the window is: the painter then fills by its quicker road.
        scratch.painter->setClipRect(scratch.image->rect());
    }
    // Everything the fill touches lies within its control points' box.
    const QRectF box = transform.mapRect(path.controlPointRect());
    if (!std::isfinite(box.left()) || !std::isfinite(box.right()) || !std::isfinite(box.top()) ||
        !std::isfinite(box.bottom()))
        return {};
    const int left = std::max(0, static_cast<int>(std::floor(box.left())) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(box.top())) - 1);
    const int right = std::min(key.width, static_cast<int>(std::ceil(box.right())) + 2);
    const int bottom = std::min(key.height, static_cast<int>(std::ceil(box.bottom())) + 2);
    QPainter& painter = *scratch.painter;
    painter.setRenderHint(QPainter::Antialiasing, key.antialias);
    painter.setTransform(transform);
    painter.fillPath(path, QBrush(QColor(255, 255, 255)));
    std::vector<FillCoverage::Run> runs;
    const qsizetype stride = scratch.image->bytesPerLine();
    auto* bits = const_cast<uchar*>(scratch.image->constBits());
    for (int y = top; y < bottom; ++y) {
        uchar* row = bits + y * stride;
        int x = left;
        while (x < right) {
            const uchar cover = row[x];
            if (cover == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < right && row[end] == cover && end - x < 0xFFFF)
                ++end;
            runs.push_back(
                {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(end - x), cover});
            x = end;
        }
        if (right > left)
            std::memset(row + left, 0, static_cast<std::size_t>(right - left));
    }
    ok = true;
    return runs;
}

// Lays the runs (in row order) into image with the opaque colour, one after the other,
// inside area. The rows a few ahead are fetched while a row is laid: the image is far larger
// than the processor's caches, and the walk would otherwise wait for every row in turn.
void LayRuns(QImage& image, const FillCoverage& coverage, uint32_t colour, const QRect& area)
{
    if (area.isEmpty())
        return;
    const std::vector<FillCoverage::Run>& runs = coverage.Runs();
    const qsizetype stride = image.bytesPerLine();
    // The pixels are written as the painter writes them, in place, without detaching.
    auto* bits = const_cast<uchar*>(image.constBits());
    const int top = area.top();
    const int bottom = area.bottom();
    const int left = area.left();
    const int right = area.right() + 1;
    const int fetchLeft = std::max(left, coverage.Left());
    const int fetchRight = std::min(right - 1, coverage.Right());
    constexpr int Ahead = 3;
    auto fetchRow = [&](int y) {
        if (y > bottom || fetchLeft > fetchRight)
            return;
        const uchar* row = bits + y * stride;
        for (int x = fetchLeft & ~15; x <= fetchRight; x += 16)
            __builtin_prefetch(row + x * 4, 1);
        __builtin_prefetch(row + fetchRight * 4, 1);
    };
    auto run = std::lower_bound(runs.begin(), runs.end(), top,
                                [](const FillCoverage::Run& r, int y) { return r.y < y; });
    if (run == runs.end() || run->y > bottom)
        return;
    for (int y = run->y; y < run->y + Ahead; ++y)
        fetchRow(y);
    int row = run->y;
    for (; run != runs.end(); ++run) {
        if (run->y != row) {
            if (run->y > bottom)
                break;
            for (int y = std::max<int>(row + 1, run->y) + Ahead - 1; y <= run->y + Ahead - 1; ++y)
                fetchRow(y);
            row = run->y;
        }
        const int from = std::max<int>(run->x, left);
        const int to = std::min<int>(run->x + run->length, right);
        if (from >= to)
            continue;
        auto* target = reinterpret_cast<uint32_t*>(bits + run->y * stride) + from;
        const int count = to - from;
        if (run->cover == 255) {
            std::fill(target, target + count, colour);
        } else {
            const uint32_t source = ScaleBytes(colour, run->cover);
            const uint32_t rest = 255u - run->cover;
            for (int i = 0; i < count; ++i)
                target[i] = source + ScaleBytes(target[i], rest);
        }
    }
}

// ---- the one-pixel antialiased line -------------------------------------------------------
//
// The painter's one-pixel antialiased line, pixel for pixel: each segment in device space is
// cut to the device grown by a pixel, taken to 1/64 pixel, and walked along its longer axis
// in 16.16 steps; every step covers the two pixels across the line in proportion to where the
// line passes between them, the first and last steps in proportion to the part of their pixel
// the segment spans; caps lengthen an open figure's ends by half a pixel; Beziers are halved
// until flat to a quarter of their chord's taxicab length, at most six times.

constexpr int CapBegin = 1;
constexpr int CapEnd = 2;

struct HairlineWalk {
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    std::vector<FillCoverage::Run>& touches;

    HairlineWalk(int width, int height, std::vector<FillCoverage::Run>& out)
        : xmin(-1.0), xmax(width - 1 + 2.0), ymin(-1.0), ymax(height - 1 + 2.0), touches(out)
    {
    }

    static int To26Dot6(double v) { return static_cast<int>(v * 64.0); }
    static int Divide16Dot16(int x, int y)
    {
        if (std::abs(x) > 0x7FFF)
            return static_cast<int>((static_cast<int64_t>(x) * 65536) / y);
        return (x * 65536) / y;
    }
    static int SwapCaps(int caps) { return ((caps & CapBegin) << 1) | ((caps & CapEnd) >> 1); }

    void Touch(int x, int y, int cover)
    {
        if (cover > 0 && x >= -1 && y >= -1 && x <= 32766 && y <= 32766)
            touches.push_back(
                {static_cast<int16_t>(x), static_cast<int16_t>(y), 1, static_cast<uint8_t>(cover)});
    }

    // True when nothing of the segment is left.
    bool Cut(double& x1, double& y1, double& x2, double& y2) const
    {
        return CutAlong(x1, y1, x2, y2, xmin, xmax) || CutAlong(y1, x1, y2, x2, ymin, ymax);
    }

    // Cuts the segment to lo..hi along the axis of `a` (`b` is the other axis): true when
    // nothing of it is left.
    static bool CutAlong(double& a1, double& b1, double& a2, double& b2, double lo, double hi)
    {
        if (a1 < lo) {
            if (a2 <= lo)
                return true;
            b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
            a1 = lo;
        } else if (a1 > hi) {
            if (a2 >= hi)
                return true;
            b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
            a1 = hi;
        }
        if (a2 < lo) {
            b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
            a2 = lo;
        } else if (a2 > hi) {
            b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
            a2 = hi;
        }
        return false;
    }

    // Walks `along` (the longer axis) from a to b, across at c with step `step`; across is
    // the other coordinate. horizontal tells which is which for the touches.
    void Walk(int a1, int a2, int c1, int step, int caps, bool horizontal)
    {
        int across = (c1 - 32) * 1024;
        across -= (((a1 & 63) - 32) * step) >> 6;
        if (caps & CapBegin) {
            a1 -= 32;
            across -= step >> 1;
        }
        if (caps & CapEnd)
            a2 += 32;
        int a = a1 >> 6;
        const int as = a2 >> 6;
        int alphaStart = 0;
        int alphaEnd = 0;
        if (a == as) {
            alphaStart = a2 - a1;
        } else {
            alphaStart = 64 - (a1 & 63);
            alphaEnd = a2 & 63;
        }
        auto pair = [&](int weight, bool whole) {
            const int alpha = static_cast<uint8_t>(across >> 8);
            const int low = whole ? 255 - alpha : (255 - alpha) * weight >> 6;
            const int high = whole ? alpha : alpha * weight >> 6;
            if (horizontal) {
                Touch(a, across >> 16, low);
                Touch(a, (across >> 16) + 1, high);
            } else {
                Touch(across >> 16, a, low);
                Touch((across >> 16) + 1, a, high);
            }
        };
        pair(alphaStart, false);
        across += step;
        ++a;
        while (a < as) {
            pair(0, true);
            across += step;
            ++a;
        }
        if (alphaEnd)
            pair(alphaEnd, false);
    }

    void Segment(double rx1, double ry1, double rx2, double ry2, int caps)
    {
        if (Cut(rx1, ry1, rx2, ry2))
            return;
        int x1 = To26Dot6(rx1);
        int y1 = To26Dot6(ry1);
        int x2 = To26Dot6(rx2);
        int y2 = To26Dot6(ry2);
        const int dx = x2 - x1;
        const int dy = y2 - y1;
        if (std::abs(dx) < std::abs(dy)) {
            const int step = Divide16Dot16(dx, dy);
            if (y1 > y2) {
                std::swap(y1, y2);
                std::swap(x1, x2);
                caps = SwapCaps(caps);
            }
            Walk(y1, y2, x1, step, caps, false);
        } else {
            if (!dx)
                return;
            const int step = Divide16Dot16(dy, dx);
            if (x1 > x2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
                caps = SwapCaps(caps);
            }
            Walk(x1, x2, y1, step, caps, true);
        }
    }

    struct Point {
        double x;
        double y;
    };

    // points[3] is the start, points[0] the end (the halves go on below them).
    void Cubic(Point* points, int level, int caps)
    {
        if (level) {
            const double dx = points[3].x - points[0].x;
            const double dy = points[3].y - points[0].y;
            const double len = 0.25 * (std::abs(dx) + std::abs(dy));
            if (std::abs(dx * (points[0].y - points[2].y) - dy * (points[0].x - points[2].x)) >= len ||
                std::abs(dx * (points[0].y - points[1].y) - dy * (points[0].x - points[1].x)) >= len) {
                Halve(points);
                --level;
                Cubic(points + 3, level, caps & CapBegin);
                Cubic(points, level, caps & CapEnd);
                return;
            }
        }
        Segment(points[3].x, points[3].y, points[0].x, points[0].y, caps);
    }

    static void Halve(Point* p)
    {
        auto halve = [&](double Point::*v) {
            p[6].*v = p[3].*v;
            double c = p[1].*v;
            const double d = p[2].*v;
            double a = (p[0].*v + c) * 0.5;
            double b = (p[3].*v + d) * 0.5;
            p[1].*v = a;
            p[5].*v = b;
            c = (c + d) * 0.5;
            a = (a + c) * 0.5;
            b = (b + c) * 0.5;
            p[2].*v = a;
            p[4].*v = b;
            p[3].*v = (a + b) * 0.5;
        };
        halve(&Point::x);
        halve(&Point::y);
    }

    void Path(const QPainterPath& path, const QTransform& transform, bool drawCaps)
    {
        const int count = path.elementCount();
        int i = 0;
        while (i < count) {
            // A figure: from its move to the next one.
            int end = i + 1;
            while (end < count && !path.elementAt(end).isMoveTo())
                ++end;
            const QPainterPath::Element first = path.elementAt(i);
            const QPainterPath::Element last = path.elementAt(end - 1);
            const bool closed = first.x == last.x && first.y == last.y;
            int caps = (!closed && drawCaps) ? CapBegin : 0;
            QPointF p = transform.map(QPointF(first.x, first.y));
            int e = i + 1;
            while (e < end) {
                const QPainterPath::Element element = path.elementAt(e);
                const QPointF p2 = transform.map(QPointF(element.x, element.y));
                if (element.isLineTo()) {
                    if (!closed && drawCaps && e == end - 1)
                        caps |= CapEnd;
                    Segment(p.x(), p.y(), p2.x(), p2.y(), caps);
                    p = p2;
                    ++e;
                } else {
                    if (!closed && drawCaps && e == end - 3)
                        caps |= CapEnd;
                    const QPointF p3 =
                        transform.map(QPointF(path.elementAt(e + 1).x, path.elementAt(e + 1).y));
                    const QPointF p4 =
                        transform.map(QPointF(path.elementAt(e + 2).x, path.elementAt(e + 2).y));
                    Point points[3 * 6 + 4];
                    points[3] = {p.x(), p.y()};
                    points[2] = {p2.x(), p2.y()};
                    points[1] = {p3.x(), p3.y()};
                    points[0] = {p4.x(), p4.y()};
                    Cubic(points, 6, caps);
                    p = p4;
                    e += 3;
                }
                caps = 0;
            }
            i = end;
        }
    }
};

// The 32-bit image the painter draws on, or null.
QImage* RasterImage(QPainter& painter)
{
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return nullptr;
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0 || image->width() > 32000 || image->height() > 32000)
        return nullptr;
    if (painter.transform().type() > QTransform::TxShear)
        return nullptr;
    return image;
}

// A fully opaque colour that Qt holds as plain 8-bit RGB (an RGB colour converts to itself):
// the only kind whose blend rounding the laid pixels reproduce.
bool OpaquePlainRgb(const QColor& colour)
{
    return colour.isValid() && colour == colour.toRgb() && colour.alpha() == 255;
}

} // namespace

bool LayHairline(QPainter& painter, const QPainterPath& path, const QPen& pen, const QRegion* clip,
                 FillCoverageSlot& slot)
{
    // The painter lays a one-pixel line pixel by pixel only inside a clip of one rectangle.
    if (!clip || clip->rectCount() != 1 || clip->boundingRect().isEmpty() || !painter.hasClipping())
        return false;
    if (!pen.isCosmetic() || pen.widthF() != 1.0 || pen.style() != Qt::SolidLine ||
        pen.brush().style() != Qt::SolidPattern || !OpaquePlainRgb(pen.color()) ||
        !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    QImage* image = RasterImage(painter);
    if (!image)
        return false;
    if (!SmallEnough(painter, path))
        return false;
    FillCoverage::Key key = KeyOf(painter, *image);
    key.variant = pen.capStyle() != Qt::FlatCap ? 2 : 1;
    const std::shared_ptr<const FillCoverage> held = slot.Find(key, path);
    if (!held)
        return false;
    LayRuns(*image, *held, pen.color().rgba(), clip->boundingRect() & image->rect());
    return true;
}

bool FillCoverage::Key::operator==(const Key& other) const
{
    return std::memcmp(m, other.m, sizeof m) == 0 && width == other.width && height == other.height &&
           antialias == other.antialias && variant == other.variant;
}

FillCoverage::FillCoverage(const Key& key, std::vector<Run> runs) : key_(key), runs_(std::move(runs))
{
    for (const Run& run : runs_) {
        left_ = std::min<int>(left_, run.x);
        right_ = std::max<int>(right_, run.x + run.length - 1);
    }
    heldBytes += runs_.capacity() * sizeof(Run);
}

FillCoverage::~FillCoverage()
{
    heldBytes -= runs_.capacity() * sizeof(Run);
}

std::size_t FillCoverage::HeldBytes()
{
    return heldBytes.load(std::memory_order_relaxed);
}

// ---- the making ----------------------------------------------------------------------------

namespace {

// How long no paint may have noted a new transform or path before pixels are made: a zoom or
// a drag that goes on makes nothing.
constexpr std::chrono::nanoseconds QuietTime = std::chrono::milliseconds(150);
// A painting thread tells of its changes at most this often.
constexpr std::chrono::nanoseconds ChangeSpacing = std::chrono::milliseconds(4);

// The view's frames, counted; a slot notes the frame it was painted in.
std::atomic<uint32_t> frameCount{1};
// When a paint last noted a new transform or path (steady clock, nanoseconds).
std::atomic<int64_t> lastChange{0};

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void NoteChange()
{
    thread_local int64_t told = std::numeric_limits<int64_t>::min() / 2;
    const int64_t now = Now();
    if (now - told > ChangeSpacing.count()) {
        told = now;
        lastChange.store(now, std::memory_order_relaxed);
    }
}

// A path of the same elements, that shares nothing with path (whose elements are only read).
QPainterPath ElementsOf(const QPainterPath& path, Qt::FillRule rule)
{
    QPainterPath copy;
    copy.setFillRule(rule);
    const int count = path.elementCount();
    copy.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            copy.moveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            copy.lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < count) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            copy.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    return copy;
}

// A digest of everything a key holds, never 0.
uint64_t DigestOf(const FillCoverage::Key& key)
{
    uint64_t words[12] = {};
    std::memcpy(words, key.m, sizeof key.m);
    words[9] = (uint64_t(uint32_t(key.width)) << 32) | uint32_t(key.height);
    words[10] = (uint64_t(key.antialias) << 32) | uint32_t(key.variant);
    uint64_t digest = 0x84222325CBF29CE4ull;
    for (const uint64_t word : words) {
        digest = (digest ^ word) * 0x9E3779B97F4A7C15ull;
        digest ^= digest >> 29;
    }
    return digest ? digest : 1;
}

QTransform TransformOf(const FillCoverage::Key& key)
{
    return QTransform(key.m[0], key.m[1], key.m[2], key.m[3], key.m[4], key.m[5], key.m[6], key.m[7],
                      key.m[8]);
}

} // namespace

// The slots whose noted pixels are to be made, in the order they were noted, and the thread
// that makes them.
struct KeptPixelsMaker {
    std::mutex mutex;
    std::condition_variable wake; // work came into an empty queue, a finish was asked for, stop
    std::condition_variable done; // a slot was made
    FillCoverageSlot* first = nullptr;
    FillCoverageSlot* last = nullptr;
    FillCoverageSlot* current = nullptr; // taken from the queue, being made
    int finishing = 0;
    bool stop = false;
    std::thread thread;
    std::function<void()> hook;
    // The keys noted lately, by digest: a slot notes only the digest.
    struct KnownKey {
        uint64_t digest = 0;
        FillCoverage::Key key;
        uint64_t used = 0;
    };
    std::array<KnownKey, 64> known{};
    uint64_t uses = 0;

    // From a paint: the key its digest stands for, for the making.
    void Know(uint64_t digest, const FillCoverage::Key& key)
    {
        // Each painting thread tells of the few keys it painted with last once.
        thread_local uint64_t told[4] = {};
        thread_local unsigned next = 0;
        for (const uint64_t t : told)
            if (t == digest)
                return;
        told[next++ % 4] = digest;
        std::lock_guard lock(mutex);
        KnownKey* slot = &known[0];
        for (KnownKey& k : known) {
            if (k.digest == digest) {
                slot = &k;
                break;
            }
            if (k.used < slot->used)
                slot = &k;
        }
        slot->digest = digest;
        slot->key = key;
        slot->used = ++uses;
    }

    // Under mutex.
    const FillCoverage::Key* Known(uint64_t digest) const
    {
        for (const KnownKey& k : known)
            if (k.digest == digest)
                return &k.key;
        return nullptr;
    }

    // Never destroyed: slots of paths that outlive the process's end still find it.
    static KeptPixelsMaker& Get()
    {
        static auto* maker = new KeptPixelsMaker;
        return *maker;
    }

    // Under mutex.
    void Unlink(FillCoverageSlot* slot)
    {
        (slot->previous_ ? slot->previous_->next_ : first) = slot->next_;
        (slot->next_ ? slot->next_->previous_ : last) = slot->previous_;
        slot->previous_ = slot->next_ = nullptr;
        slot->queued_ = false;
        slot->queuedHint_.store(false, std::memory_order_release);
    }

    void Queue(FillCoverageSlot* slot)
    {
        std::lock_guard lock(mutex);
        if (slot->queued_ || stop)
            return;
        const bool wasEmpty = first == nullptr;
        slot->previous_ = last;
        slot->next_ = nullptr;
        (last ? last->next_ : first) = slot;
        last = slot;
        slot->queued_ = true;
        slot->queuedHint_.store(true, std::memory_order_release);
        slot->everQueued_.store(true, std::memory_order_release);
        if (!thread.joinable())
            Start();
        if (wasEmpty)
            wake.notify_one();
    }

    void Start()
    {
        // Stops the thread before the process's statics go.
        struct Stopper {
            ~Stopper()
            {
                KeptPixelsMaker& maker = Get();
                {
                    std::lock_guard lock(maker.mutex);
                    maker.stop = true;
                }
                maker.wake.notify_all();
                if (maker.thread.joinable())
                    maker.thread.join();
            }
        };
        static Stopper stopper;
        // A child process has no making thread: it makes nothing and waits for none.
        pthread_atfork(nullptr, nullptr, [] {
            KeptPixelsMaker& maker = Get();
            new (&maker.mutex) std::mutex;
            new (&maker.wake) std::condition_variable;
            new (&maker.done) std::condition_variable;
            new (&maker.thread) std::thread;
            maker.stop = true;
            maker.current = nullptr;
            maker.first = maker.last = nullptr;
        });
        try {
            thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: nothing is made, paths are painted through the painter.
            stop = true;
        }
    }

    void Run()
    {
        // Idle time only: any paint takes the processor from it at once.
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || first; });
            if (stop)
                return;
            const int64_t change = lastChange.load(std::memory_order_relaxed);
            if (!finishing) {
                const int64_t wait = change + QuietTime.count() + ChangeSpacing.count() - Now();
                if (wait > 0) {
                    wake.wait_for(lock, std::chrono::nanoseconds(wait),
                                  [&] { return stop || finishing > 0; });
                    continue;
                }
            }
            // The paints have stopped noting: what the last frame painted is made, slot by slot,
            // until a paint notes something new.
            while (first && !stop && (finishing || lastChange.load(std::memory_order_relaxed) == change)) {
                FillCoverageSlot* slot = first;
                Unlink(slot);
                current = slot;
                const std::function<void()> madeHook = hook;
                lock.unlock();
                Make(*slot, madeHook);
                lock.lock();
                current = nullptr;
                done.notify_all();
            }
            done.notify_all();
        }
    }

    // Outside the maker's lock; the slot stays alive while it is current.
    void Make(FillCoverageSlot& slot, const std::function<void()>& madeHook)
    {
        if (MakeOne(slot, madeHook))
            Queue(&slot);
    }

    // True when the slot was noted again, at another transform, while it was made: it goes
    // back into the queue.
    bool MakeOne(FillCoverageSlot& slot, const std::function<void()>& madeHook)
    {
        const uint64_t digest = slot.notedDigest_.load(std::memory_order_acquire);
        if (digest == 0 || digest == slot.heldDigest_.load(std::memory_order_acquire))
            return false;
        FillCoverage::Key key;
        {
            std::lock_guard lock(mutex);
            const FillCoverage::Key* known = Known(digest);
            if (!known)
                return false;
            key = *known;
        }
        QPainterPath path;
        uint64_t generation = 0;
        std::shared_ptr<const FillCoverage> stale;
        {
            std::lock_guard lock(slot.mutex_);
            if (slot.notedDigest_.load(std::memory_order_relaxed) != digest || !slot.hasPath_.load())
                return false;
            // Not painted in the last frame, or no room: nothing is made, and a later paint
            // notes it again.
            if (slot.notedFrame_.load(std::memory_order_relaxed) + 1 <
                    frameCount.load(std::memory_order_relaxed) ||
                FillCoverage::HeldBytes() > HeldBytesLimit) {
                slot.notedDigest_.store(0, std::memory_order_relaxed);
                return false;
            }
            path = slot.notedPath_;
            generation = slot.generation_;
            // What was kept for another transform goes now: it is about to be replaced.
            slot.heldDigest_.store(0, std::memory_order_relaxed);
            stale = std::move(slot.held_);
        }
        stale.reset();
        bool ok = false;
        std::vector<FillCoverage::Run> runs;
        const QTransform transform = TransformOf(key);
        // The path's elements are only read here: the paints may be using the same path, and
        // what the painter works out of a path and keeps in it is not shared safely; the fill
        // is made from a copy of the elements of this thread's own.
        if (key.variant == 0 || key.variant == 3) {
            runs = MakeRuns(key, transform,
                            ElementsOf(path, key.variant == 3 ? Qt::WindingFill : Qt::OddEvenFill), ok);
        } else {
            HairlineWalk(key.width, key.height, runs).Path(path, transform, key.variant == 2);
            // Row by row: touches of different pixels may be laid in any order, and the stable
            // sort keeps those of one pixel in theirs.
            std::stable_sort(runs.begin(), runs.end(),
                             [](const FillCoverage::Run& a, const FillCoverage::Run& b) {
                                 return a.y != b.y ? a.y < b.y : a.x < b.x;
                             });
            ok = true;
        }
        path = QPainterPath();
        if (!ok)
            return false;
        runs.shrink_to_fit();
        auto made = std::make_shared<const FillCoverage>(key, std::move(runs));
        if (madeHook)
            madeHook();
        std::lock_guard lock(slot.mutex_);
        // The path changed, or was painted at another transform, while it was made.
        const uint64_t noted = slot.notedDigest_.load(std::memory_order_relaxed);
        if (slot.generation_ != generation || noted != digest)
            return noted != 0 && slot.generation_ == generation;
        slot.held_ = std::move(made);
        slot.heldDigest_.store(digest, std::memory_order_release);
        return false;
    }
};

FillCoverageSlot::~FillCoverageSlot()
{
    if (!everQueued_.load(std::memory_order_acquire))
        return;
    KeptPixelsMaker& maker = KeptPixelsMaker::Get();
    std::unique_lock lock(maker.mutex);
    if (queued_)
        maker.Unlink(this);
    maker.done.wait(lock, [&] { return maker.current != this; });
}

FillCoverageSlot::FillCoverageSlot(const FillCoverageSlot& other)
{
    std::lock_guard lock(other.mutex_);
    held_ = other.held_;
    heldDigest_.store(other.heldDigest_.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

FillCoverageSlot& FillCoverageSlot::operator=(const FillCoverageSlot& other)
{
    if (this == &other)
        return *this;
    std::shared_ptr<const FillCoverage> held;
    uint64_t digest = 0;
    {
        std::lock_guard lock(other.mutex_);
        held = other.held_;
        digest = other.heldDigest_.load(std::memory_order_relaxed);
    }
    std::lock_guard lock(mutex_);
    held_.swap(held);
    heldDigest_.store(digest, std::memory_order_release);
    notedDigest_.store(0, std::memory_order_relaxed);
    notedPath_ = QPainterPath();
    hasPath_.store(false, std::memory_order_relaxed);
    ++generation_;
    return *this;
}

std::shared_ptr<const FillCoverage> FillCoverageSlot::Find(const FillCoverage::Key& key,
                                                           const QPainterPath& path)
{
    const uint64_t digest = DigestOf(key);
    if (heldDigest_.load(std::memory_order_acquire) == digest) {
        std::lock_guard lock(mutex_);
        if (held_ && held_->GetKey() == key)
            return held_;
    }
    const uint32_t frame = frameCount.load(std::memory_order_relaxed);
    // Noted already: queued, or being made.
    if (notedDigest_.load(std::memory_order_relaxed) == digest) {
        notedFrame_.store(frame, std::memory_order_relaxed);
        return nullptr;
    }
    if (FillCoverage::HeldBytes() > HeldBytesLimit)
        return nullptr;
    KeptPixelsMaker& maker = KeptPixelsMaker::Get();
    maker.Know(digest, key);
    if (!hasPath_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mutex_);
        notedPath_ = path;
        hasPath_.store(true, std::memory_order_release);
    }
    notedFrame_.store(frame, std::memory_order_relaxed);
    notedDigest_.store(digest, std::memory_order_release);
    NoteChange();
    // Queued already (the maker's lock is taken only to queue): a slot taken from the queue
    // meanwhile is queued again by the maker if it is noted anew while it is made.
    if (!queuedHint_.load(std::memory_order_acquire))
        maker.Queue(this);
    return nullptr;
}

void FillCoverageSlot::Drop()
{
    if (!hasPath_.load(std::memory_order_relaxed) && heldDigest_.load(std::memory_order_relaxed) == 0 &&
        notedDigest_.load(std::memory_order_relaxed) == 0)
        return;
    std::shared_ptr<const FillCoverage> held;
    std::lock_guard lock(mutex_);
    held_.swap(held);
    heldDigest_.store(0, std::memory_order_relaxed);
    notedDigest_.store(0, std::memory_order_relaxed);
    notedPath_ = QPainterPath();
    hasPath_.store(false, std::memory_order_relaxed);
    ++generation_;
}

void KeptPixelsFrameDone()
{
    frameCount.fetch_add(1, std::memory_order_relaxed);
}

void MakeNotedPixels()
{
    KeptPixelsMaker& maker = KeptPixelsMaker::Get();
    std::unique_lock lock(maker.mutex);
    if (!maker.thread.joinable())
        return;
    ++maker.finishing;
    maker.wake.notify_all();
    maker.done.wait(lock, [&] { return maker.stop || (!maker.first && !maker.current); });
    --maker.finishing;
}

void SetKeptPixelsMadeHook(std::function<void()> hook)
{
    KeptPixelsMaker& maker = KeptPixelsMaker::Get();
    std::lock_guard lock(maker.mutex);
    maker.hook = std::move(hook);
}

bool LayFillCoverage(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QRegion* clip,
                     FillCoverageSlot& slot)
{
    if (brush.style() != Qt::SolidPattern || !OpaquePlainRgb(brush.color()))
        return false;
    if (painter.hasClipping() != (clip != nullptr))
        return false;
    QImage* image = RasterImage(painter);
    if (!image)
        return false;
    if (!SmallEnough(painter, path))
        return false;
    FillCoverage::Key key = KeyOf(painter, *image);
    // The fill rule is part of what is made (the making reads no more of the path than its
    // elements).
    key.variant = path.fillRule() == Qt::WindingFill ? 3 : 0;
    const std::shared_ptr<const FillCoverage> held = slot.Find(key, path);
    if (!held)
        return false;
    const uint32_t colour = brush.color().rgba();
    if (!clip) {
        LayRuns(*image, *held, colour, image->rect());
    } else {
        for (const QRect& area : *clip)
            LayRuns(*image, *held, colour, area & image->rect());
    }
    return true;
}

} // namespace plat::gdi
