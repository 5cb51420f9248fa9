// The whole picture traced into paths, one per region of one colour: each region found by a
// scan is traced, made into a path, and painted with a marker so that the scan passes over
// it from then on.

#include "tools/SToolTakeColBmp.h"

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/RegionPlane.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "pathops/PathNesting.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PixelView.h"
#include "platform/ui/MessageBox.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int IDS_MEMORY_ERROR = 2358; // "Erreur de mémoire."

namespace imaging = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

constexpr Color Black = MakeColor(0, 0, 0);
constexpr Color Yellow = MakeColor(255, 255, 0);
// Regions already traced in a colour picture are painted with this colour.
constexpr Color ColourMarker = MakeColor(1, 0, 0);

// The progress window is moved and asked for "Annuler" at most this often: it handles the
// pending events each time, which costs more than a row of the scan.
constexpr auto VectorizePollInterval = std::chrono::milliseconds(30);
// The scan looks at the clock for the progress window every this many rows.
constexpr int32_t RowsBetweenLooks = 8;
// A run shorter than this shows no progress window: opening and painting it would cost more
// than the run.
constexpr int32_t ProgressDelayMs = 300;

// What the scan works on: one cell per pixel, `Done` for a pixel traced or of the marker
// colour and for the frame (the top row and the left column, as if drawn in a colour of their
// own: the background meets them, so that it is the first region found, and every region met
// at the start of a row has its border there). A one-bit picture's cells are the index of its
// colour, a colour picture's cells its colour.
template <typename Cell> struct Cells {
    static constexpr Cell Done = RegionPlane<Cell>::Outside - 1;
    RegionPlane<Cell> plane;
    // The colour of each cell value below Done when the cells are indices.
    std::vector<Color> colours;
    Color ColourOf(Cell cell) const
    {
        if constexpr (sizeof(Cell) == 1)
            return colours[cell];
        else
            return cell;
    }
};

// The colours of a one-bit picture as its 16-colour copy has them: each palette entry's
// nearest colour of the standard 16, found by converting a picture of the two entries.
std::vector<Color> SixteenColourPalette(const imaging::Bitmap& picture)
{
    imaging::Bitmap pair;
    if (imaging::CreateBitmap(pair, 2, 1, 1, picture.colorOrder) != imaging::status::Success)
        return {};
    pair.palette = picture.palette;
    pair.Row(0)[0] = 0x40; // index 0, then index 1
    if (imaging::ChangeDepth(pair, 4, 0, 16) != imaging::status::Success)
        return {};
    const imaging::PixelView pixels(pair);
    return {pixels.At(0, 0), pixels.At(1, 0)};
}

Cells<uint8_t> BlackAndWhiteCells(const imaging::Bitmap& picture)
{
    std::vector<Color> colours = SixteenColourPalette(picture);
    if (colours.size() != 2)
        return {RegionPlane<uint8_t>(picture.width, picture.height), std::move(colours)};
    Cells<uint8_t> cells{RegionPlane<uint8_t>(picture.width, picture.height, RegionPlane<uint8_t>::MarginOnly{}),
                         std::move(colours)};
    // The marker colour is done; two entries of one colour are one.
    uint8_t cellOf[2] = {0, 1};
    if (cells.colours[1] == cells.colours[0])
        cellOf[1] = 0;
    for (int i = 0; i < 2; ++i)
        if (cells.colours[static_cast<std::size_t>(i)] == Yellow)
            cellOf[i] = Cells<uint8_t>::Done;
    // The eight cells of each byte of the picture's rows, looked up once.
    std::array<std::array<uint8_t, 8>, 256> eights{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            eights[byte][bit] = cellOf[(byte >> (7 - bit)) & 1];
    const int32_t whole = picture.width / 8;
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* bits = picture.Row(y);
        uint8_t* row = cells.plane.Row(y);
        for (int32_t i = 0; i < whole; ++i)
            std::memcpy(row + 8 * i, eights[bits[i]].data(), 8);
        for (int32_t x = 8 * whole; x < picture.width; ++x)
            row[x] = cellOf[(bits[x >> 3] >> (7 - (x & 7))) & 1];
    }
    return cells;
}

Cells<uint32_t> ColourCells(const imaging::Bitmap& picture)
{
    Cells<uint32_t> cells{
        RegionPlane<uint32_t>(picture.width, picture.height, RegionPlane<uint32_t>::MarginOnly{}), {}};
    const imaging::PixelView pixels(picture);
    for (int32_t y = 0; y < picture.height; ++y) {
        uint32_t* row = cells.plane.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            const Color colour = pixels.At(x, y);
            row[x] = colour == ColourMarker ? Cells<uint32_t>::Done : colour;
        }
    }
    return cells;
}

// The first index from `i` on, before `end`, whose byte is `byte` (`Same` false) or is not
// (`Same` true); `end` when none. The bytes are read sixteen at a time with SSE2, else eight.
template <bool Same> std::size_t FindByte(const uint8_t* cells, std::size_t i, std::size_t end, uint8_t byte)
{
#if defined(__SSE2__)
    const __m128i all = _mm_set1_epi8(static_cast<char>(byte));
    // Long runs (a row of the background) are passed over 64 bytes a step, four reads under
    // way at once; the sixteen-byte steps below then find the answer within the last one.
    const auto load = [cells, all](std::size_t at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at)), all);
    };
    for (; i + 64 <= end; i += 64) {
        const __m128i a = load(i), b = load(i + 16), c = load(i + 32), d = load(i + 48);
        const auto equal = static_cast<unsigned>(
            _mm_movemask_epi8(Same ? _mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d))
                                   : _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))));
        if (equal != (Same ? 0xFFFFu : 0u))
            break;
    }
    for (; i + 16 <= end; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, all)));
        const unsigned found = Same ? ~equal & 0xFFFFu : equal;
        if (found != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(found));
    }
#else
    constexpr uint64_t EachByte = 0x0101010101010101ull;
    const uint64_t all = EachByte * byte;
    for (; i + 8 <= end; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, cells + i, 8);
        const uint64_t x = eight ^ all; // a zero byte where the cell is
        if (Same ? x != 0 : ((x - EachByte) & ~x & (EachByte << 7)) != 0)
            break;
    }
#endif
    while (i < end && (cells[i] == byte) == Same)
        ++i;
    return i;
}

// The first index from `i` on, before `end`, whose cell differs from `cell` (`end` when none).
template <typename Cell> std::size_t RunEnd(const Cell* cells, std::size_t i, std::size_t end, Cell cell)
{
    if constexpr (sizeof(Cell) == 1)
        return FindByte<true>(cells, i, end, cell);
    while (i < end && cells[i] == cell)
        ++i;
    return i;
}

// The first column from `from` on, before `end`, whose cell is not done; `end` when none.
template <typename Cell> int32_t SkipDone(const Cell* row, int32_t from, int32_t end)
{
    return static_cast<int32_t>(
        RunEnd(row, static_cast<std::size_t>(from), static_cast<std::size_t>(end), Cells<Cell>::Done));
}

// Whether the left edge of a cell was passed, a bit a cell in the order of the plane's cells.
inline bool Passed(const uint8_t* passed, std::size_t cell)
{
    return ((passed[cell >> 3] >> (cell & 7)) & 1) != 0;
}

// The first column from `from` on, before `end`, where a region not yet traced begins: its cell
// differs from the one on its left, is not done, and has a left edge no traced outline passed
// (`passed`, a bit a cell; `rowStart` is the plane index of the row's first cell). The rows are
// read sixteen cells at a time with SSE2.
int32_t NextUntraced(const uint8_t* row, const uint8_t* passed, std::size_t rowStart, int32_t from, int32_t end,
                     uint8_t done)
{
    int32_t x = from;
#if defined(__SSE2__)
    const __m128i doneCells = _mm_set1_epi8(static_cast<char>(done));
    for (; x + 16 <= end; x += 16) {
        const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - 1));
        const __m128i skipped = _mm_or_si128(_mm_cmpeq_epi8(cells, left), _mm_cmpeq_epi8(cells, doneCells));
        // The sixteen cells' bits lie within four bytes from the first one's.
        const std::size_t cell = rowStart + static_cast<std::size_t>(x);
        uint32_t bits;
        std::memcpy(&bits, passed + (cell >> 3), sizeof(bits));
        const unsigned found =
            ~(static_cast<unsigned>(_mm_movemask_epi8(skipped)) | (bits >> (cell & 7))) & 0xFFFFu;
        if (found != 0)
            return x + __builtin_ctz(found);
    }
#endif
    for (; x < end; ++x)
        if (row[x] != row[x - 1] && row[x] != done && !Passed(passed, rowStart + static_cast<std::size_t>(x)))
            return x;
    return end;
}

// One run of the scan: the working copy, what the user asked, and what it made so far.
template <typename Cell> class Vectorizing {
public:
    Vectorizing(SToolTakeColBmp& tool, SView& view, EBitmap& copy, Cells<Cell>&& cells, bool select,
                bool placeOver)
        : tool_(tool), view_(view), copy_(copy), cells_(std::move(cells)), plane_(cells_.plane),
          select_(select), blackAndWhite_(sizeof(Cell) == 1), inkCell_(InkCell(cells_)), placeOver_(placeOver),
          placement_(SToolTakeColBmp::PlacementOfTrace(copy, placeOver))
    {
        if (blackAndWhite_ && cells_.colours.size() == 2 && cells_.colours[0] != Yellow &&
            cells_.colours[1] != Yellow)
            // Four bytes more, for the scan's reads of four bytes from the last cells' byte.
            leftEdges_.assign((static_cast<std::size_t>(plane_.Stride()) *
                                   (static_cast<std::size_t>(plane_.Height()) + 2 * RegionPlane<Cell>::Margin) +
                               7) / 8 + 4,
                              0);
        progress_.SetRange(0, plane_.Height());
        progress_.SetStep(1);
        progress_.CreateDelayed(ProgressDelayMs);
    }
    ~Vectorizing() { progress_.DestroyWindow(); }

    void Scan();
    // The paths made, in one undo level, unless the user stopped the run.
    int32_t Finish();

private:
    static constexpr Cell Done = Cells<Cell>::Done;
    // Esc on the tool or "Annuler" in the progress window.
    bool Cancelled()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPoll_ >= VectorizePollInterval) {
            lastPoll_ = now;
            if (progress_.CheckCancelButton())
                tool_.cancelFlag = 1;
        }
        return tool_.cancelFlag != 0;
    }
    // Traces the region of the pixel, keeps its path, and marks the region done. False when
    // the user stopped the run.
    bool TakeRegion(int32_t x, int32_t y, Cell cell);
    // Marks the region of the pixel (side neighbours of its cell value, and corner neighbours
    // too with `cornersJoin`) done.
    void MarkRegion(int32_t x, int32_t y, Cell cell, bool cornersJoin);
    // Marks the left edges the traced outline passed, for the scan of a black-and-white
    // picture.
    void MarkLeftEdges(const PointList& outline);
    // In a black-and-white picture the ink's pixels that touch by a corner are one region (and
    // the paper's are not), as a scan's thin strokes need: the darker colour's cell.
    static int32_t InkCell(const Cells<Cell>& cells)
    {
        if (sizeof(Cell) != 1 || cells.colours.size() != 2 || cells.colours[0] == cells.colours[1])
            return -1;
        const auto level = [](Color c) {
            return plat::gdi::RedOf(c) + plat::gdi::GreenOf(c) + plat::gdi::BlueOf(c);
        };
        return level(cells.colours[0]) <= level(cells.colours[1]) ? 0 : 1;
    }
    void KeepPath(Color colour);

    SToolTakeColBmp& tool_;
    SView& view_;
    EBitmap& copy_;
    Cells<Cell> cells_;
    RegionPlane<Cell>& plane_;
    const bool select_;
    const bool blackAndWhite_;
    const int32_t inkCell_;
    const bool placeOver_;
    // A black-and-white picture's regions are not marked done: a region not yet traced begins
    // where a cell differs from the one on its left across an edge no outline has passed (one
    // bit a cell, in the order of the plane's cells). See MarkLeftEdges. A picture with a colour that
    // counts as done has regions of three kinds: it is marked.
    std::vector<uint8_t> leftEdges_;
    // A cell the marking goes on from, with the span whose scan found it: those cells of the
    // neighbouring row are done already, so the seed's own scan of that row passes over them.
    struct Seed {
        std::size_t cell;
        std::size_t foundFromLeft;
        std::size_t foundFromEnd;
    };
    // The marking's seeds, kept from region to region.
    std::vector<Seed> seeds_;
    bool firstRegion_ = true;
    std::chrono::steady_clock::time_point lastPoll_{};
    ProgressWindow progress_;
    // Where the traced points go on the page.
    const SToolTakeColBmp::TracePlacement placement_;
    SElem::ElemList paths_;
    std::optional<IRect> repaint_;
};

template <typename Cell> void Vectorizing<Cell>::Scan()
{
    const int32_t width = plane_.Width(), height = plane_.Height();
    // Without the picture's colours the scan could not tell traced regions: it stops at once.
    if (blackAndWhite_ && cells_.colours.size() != 2)
        return;
    for (int32_t x = 0; x < width; ++x)
        plane_.Row(0)[x] = Done;
    for (int32_t y = 0; y < height; ++y)
        plane_.Row(y)[0] = Done;
    // A black-and-white picture is scanned whole; a colour picture from inside its border,
    // since regions that reach the border are traced from within.
    const int32_t edge = blackAndWhite_ ? 0 : 1;
    for (int32_t y = edge; y < height - edge; ++y) {
        // A row costs less than a look at the clock: every few rows look.
        if ((y - edge) % RowsBetweenLooks == 0) {
            if (std::chrono::steady_clock::now() - lastPoll_ >= VectorizePollInterval)
                progress_.SetPos(y + 1);
            if (Cancelled())
                return;
        } else if (tool_.cancelFlag != 0) {
            return;
        }
        const Cell* row = plane_.Row(y);
        if constexpr (sizeof(Cell) == 1) {
            if (!leftEdges_.empty()) {
                const uint8_t* passed = leftEdges_.data();
                const std::size_t rowStart = plane_.Index(0, y);
                for (int32_t x = NextUntraced(row, passed, rowStart, 0, width, Done); x < width;
                     x = NextUntraced(row, passed, rowStart, x + 1, width, Done))
                    if (!TakeRegion(x, y, row[x]))
                        return;
                continue;
            }
        }
        for (int32_t x = SkipDone(row, edge, width - edge); x < width - edge;
             x = SkipDone(row, x + 1, width - edge))
            if (!TakeRegion(x, y, row[x]))
                return;
    }
}

template <typename Cell> bool Vectorizing<Cell>::TakeRegion(int32_t x, int32_t y, Cell cell)
{
    copy_.ClearTracedPoints();
    const bool cornersJoin = inkCell_ >= 0 && static_cast<int32_t>(cell) == inkCell_;
    const bool marked = !leftEdges_.empty();
    const bool traced = copy_.TraceColorRegion(plane_, x, y, cell, cornersJoin);
    if (marked)
        MarkLeftEdges(copy_.TracedPoints());
    if (traced) {
        if (Cancelled()) {
            copy_.ClearTracedPoints();
            return false;
        }
        KeepPath(cells_.ColourOf(cell));
    }
    copy_.ClearTracedPoints();
    // Marked done whether or not it was traced, so that the scan goes on past it.
    if (!marked)
        MarkRegion(x, y, cell, cornersJoin);
    return true;
}

// The outline runs with the region on its right: up along the left edges of the region's own
// cells, down along those of the cells beside it. A cell on the left end of a run (its left
// neighbour differs) belongs to a traced region exactly when its left edge was passed:
// - going up, by its own region's outer outline;
// - going down, by the outer outline of the region on its left, when that region lies inside
//   the frame and the picture's last row and column without touching them. Then every cell
//   beyond its outline is of the one region around it (the ink's cells join at their corners,
//   the paper's only at their sides, so an outline has one region on each side), and that
//   region begins above it, before it in the scan.
// And when the cell's region was traced, its left edge lies either on its outer outline or on
// the outline of a hole, a region that lies inside it and begins before the cell: one of the
// two passed it. A region touching the frame or the picture's edge may run along other regions
// that do not surround it; it marks its own cells only.
template <typename Cell> void Vectorizing<Cell>::MarkLeftEdges(const PointList& outline)
{
    if (outline.size() < 2)
        return;
    int32_t left = outline[0].x, top = outline[0].y, right = left, bottom = top;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const IPoint to = outline[i];
        left = std::min(left, to.x);
        right = std::max(right, to.x);
        top = std::min(top, to.y);
        bottom = std::max(bottom, to.y);
    }
    // The frame is the first row and column: a region touches it with cells in the second.
    const bool enclosed = left > 1 && top > 1 && right < plane_.Width() && bottom < plane_.Height();
    uint8_t* passed = leftEdges_.data();
    const auto mark = [this, passed](int32_t x, int32_t y) {
        const std::size_t cell = plane_.Index(x, y);
        passed[cell >> 3] |= static_cast<uint8_t>(1u << (cell & 7));
    };
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const IPoint from = outline[i - 1], to = outline[i];
        if (to.y < from.y)
            mark(from.x, to.y);
        else if (to.y > from.y && enclosed)
            mark(from.x, from.y);
    }
}

// The first index from `i` on, before `end`, whose cell is `cell` (`end` when none).
template <typename Cell> std::size_t FindCell(const Cell* cells, std::size_t i, std::size_t end, Cell cell)
{
    if constexpr (sizeof(Cell) == 1)
        return FindByte<false>(cells, i, end, cell);
    while (i < end && cells[i] != cell)
        ++i;
    return i;
}

template <typename Cell> void Vectorizing<Cell>::MarkRegion(int32_t x, int32_t y, Cell cell, bool cornersJoin)
{
    // Row spans: each seed is widened to the run of its row, and the runs above and below
    // it seed the next spans. The plane's margin holds no region, so the runs stop there.
    Cell* cells = plane_.Data();
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(plane_.Stride());
    std::vector<Seed>& seeds = seeds_;
    seeds.assign(1, Seed{plane_.Index(x, y), 0, 0});
    while (!seeds.empty()) {
        const Seed found = seeds.back();
        const std::size_t seed = found.cell;
        seeds.pop_back();
        if (cells[seed] != cell)
            continue;
        std::size_t left = seed;
        while (cells[left - 1] == cell)
            --left;
        // The margin ends every run within a row's length.
        const std::size_t end = RunEnd(cells, seed, seed + plane_.Stride(), cell);
        std::fill(cells + left, cells + end, Done);
        // One seed per run of the region in the rows above and below the span; the span that
        // found this one holds none.
        const auto scan = [&](std::size_t next, std::size_t last) {
            while ((next = FindCell(cells, next, last, cell)) < last) {
                seeds.push_back({next, left, end});
                next = RunEnd(cells, next, last, cell);
            }
        };
        // Corner neighbours: the rows above and below one cell further each way.
        const std::ptrdiff_t widen = cornersJoin ? 1 : 0;
        for (const std::ptrdiff_t offset : {-stride, stride}) {
            const std::size_t last =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + offset + widen);
            const std::size_t first =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(left) + offset - widen);
            if (found.foundFromLeft < last && first < found.foundFromEnd) {
                scan(first, std::max(first, found.foundFromLeft));
                scan(std::min(last, found.foundFromEnd), last);
            } else {
                scan(first, last);
            }
        }
    }
}

template <typename Cell> void Vectorizing<Cell>::KeepPath(Color colour)
{
    std::unique_ptr<EPath> path = SToolTakeColBmp::PathFromTrace(copy_, placeOver_, placement_);
    if (!path)
        return;
    IRect bounds{path->m_points[0].x, path->m_points[0].y, path->m_points[0].x, path->m_points[0].y};
    for (const IPoint& p : path->m_points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.right = std::max(bounds.right, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    if (bounds.left == bounds.right)
        ++bounds.right;
    if (bounds.top == bounds.bottom)
        ++bounds.bottom;
    path->SetBoundRect(bounds);
    path->m_closed = 1;

    if (select_ && !blackAndWhite_)
        path->Select(true);
    if (path->m_kinds.size() < 3)
        return;
    if (blackAndWhite_) {
        path->SetPenColor(Black, 0);
    } else {
        path->SetPenStyle(plat::gdi::pen::Null, 0);
        path->SetBrushStyle(plat::gdi::brush::Solid, 0);
    }
    path->SetBrushColor(colour, 0);
    repaint_ = repaint_ ? UnionRects(*repaint_, bounds) : bounds;
    // The first region is the background that meets the frame: it is not kept, nor fitted.
    if (firstRegion_) {
        firstRegion_ = false;
        return;
    }
    if (path->m_points.size() > 3) {
        path->ComputeOrientation();
        path->SmoothKeepingCorners(blackAndWhite_ ? 3 : 6, true);
        path->Simplify(false, true, true);
    }
    if (select_ && blackAndWhite_)
        path->Select(true);

    if (path->m_kinds.size() <= 2 || path->m_deleted)
        return;
    paths_.push_back(std::move(path));
}

template <typename Cell> int32_t Vectorizing<Cell>::Finish()
{
    if (tool_.cancelFlag) {
        paths_.clear();
        return 0;
    }
    // Outlines run clockwise and the holes inside them the other way, so that a cut or a fill
    // leaves the holes open.
    std::vector<EPath*> all;
    for (auto& element : paths_)
        all.push_back(static_cast<EPath*>(element.get()));
    // A traced outline runs clockwise on the page (its region on its right) and its fitting
    // keeps that way round: only the holes are turned, with no flattened copy to find which way
    // each runs, and only they need their bounds and extreme vertex again (the fitting ended
    // with them).
    const std::vector<int32_t> outer = epath::CountNestingAll(all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->m_requestedDirection = outer[i];
        all[i]->m_clockwise = 1;
        if (outer[i] == 0) {
            all[i]->Reverse();
            all[i]->Recalc(0);
        }
    }
    const auto count = static_cast<int32_t>(paths_.size());
    SDoc& doc = *view_.GetDocument();
    doc.AddElements(std::move(paths_), true);
    paths_.clear();
    if (repaint_)
        doc.InvalidateArea(&view_, *repaint_);
    return count;
}

} // namespace

int32_t SToolTakeColBmp::VectorizeColorImage(bool select, SView* view, EBitmap* bitmap, void*, bool)
{
    if (!bitmap || !view || !view->GetDocument() || !bitmap->HasPixels())
        return 0;
    std::unique_ptr<SElem> clone = bitmap->Clone();
    std::unique_ptr<EBitmap> copy(dynamic_cast<EBitmap*>(clone.release()));
    if (!copy)
        return 0;
    imaging::Bitmap& image = copy->m_imageData->bitmap;
    const bool blackAndWhite = image.bitsPerPixel == 1;
    // A colour picture is scanned in 24 bits per pixel; a one-bit picture in the colours a
    // 16-colour copy gives it (black, white, and the yellow that marks what is done).
    if (!blackAndWhite && copy->ChangeBitsPerPixel(24, 4) != imaging::status::Success)
        return 0;
    // An Esc from before this run does not stop it.
    cancelFlag = 0;
    const bool placeOver = ToolOptions.vectorOn != 0;
    int32_t added = 0;
    try {
        if (blackAndWhite) {
            Vectorizing<uint8_t> run(*this, *view, *copy, BlackAndWhiteCells(image), select, placeOver);
            run.Scan();
            added = run.Finish();
        } else {
            Vectorizing<uint32_t> run(*this, *view, *copy, ColourCells(image), select, placeOver);
            run.Scan();
            added = run.Finish();
        }
    } catch (const std::bad_alloc&) {
        // The work planes of a very large picture did not fit: nothing was added.
        plat::ui::ShowMessage(IDS_MEMORY_ERROR, plat::ui::Buttons::Ok);
    }
    cancelFlag = 0;
    return added;
}
