// The whole picture traced into paths, one per region of one colour: each region found by a
// scan is traced, made into a path, and painted with a marker so that the scan passes over
// it from then on.

#include "tools/SToolTakeColBmp.h"

#include "dialogs/CProgressDlg.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PixelView.h"
#include "platform/ui/MessageBox.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr int IDS_MEMORY_ERROR = 2358; // "Erreur de mémoire."

namespace imaging = plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

constexpr Color Black = MakeColor(0, 0, 0);
constexpr Color Yellow = MakeColor(255, 255, 0);
// Regions already traced in a colour picture are painted with this colour.
constexpr Color ColourMarker = MakeColor(1, 0, 0);
// No colour of a picture: the high byte is never set.
constexpr Color Done = 0xFF000000;

// One run of the scan: the working copy, what the user asked, and what it made so far.
class Vectorizing {
public:
    Vectorizing(SToolTakeColBmp& tool, SView& view, EBitmap& copy, bool select, bool blackAndWhite,
                bool placeOver)
        : tool_(tool), view_(view), copy_(copy), image_(copy.m_imageData->bitmap), select_(select),
          blackAndWhite_(blackAndWhite), placeOver_(placeOver),
          marker_(blackAndWhite ? Yellow : ColourMarker), pixels_(image_),
          markerIndex_(pixels_.ExactIndex(marker_)), progress_(CProgressDlg::DefaultCaption)
    {
        progress_.SetRange(0, image_.height);
        progress_.SetStep(1);
        progress_.Create(nullptr);
    }
    ~Vectorizing() { progress_.DestroyWindow(); }

    void Scan();
    // The paths made, in one undo level, unless the user stopped the run.
    int32_t Finish();

private:
    // Esc on the tool or "Annuler" in the progress window.
    bool Cancelled()
    {
        if (progress_.CheckCancelButton())
            tool_.cancelFlag = 1;
        return tool_.cancelFlag != 0;
    }
    // Traces the region of the pixel, keeps its path, and marks the region done. False when
    // the user stopped the run.
    bool TakeRegion(int32_t x, int32_t y, Color colour);
    // Paints the region of the pixel (side neighbours of its colour) with the marker.
    void MarkRegion(int32_t x, int32_t y, Color colour);
    bool Open(int32_t x, int32_t y, Color colour) const { return plane_[Index(x, y)] == colour; }
    std::size_t Index(int32_t x, int32_t y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
               static_cast<std::size_t>(x);
    }
    void KeepPath(Color colour);
    void DrawFrame();

    SToolTakeColBmp& tool_;
    SView& view_;
    EBitmap& copy_;
    imaging::Bitmap& image_;
    const bool select_;
    const bool blackAndWhite_;
    const bool placeOver_;
    const Color marker_;
    plat::imaging::PixelView pixels_;
    // How the picture stores the marker. The working copy's palette always holds it; were it
    // ever missing the scan could not tell traced regions and stops at once.
    const int32_t markerIndex_;
    // The colour of each pixel, row after row, or Done once it holds the marker: the scan and
    // the marking read this rather than the picture's packed rows.
    std::vector<Color> plane_;
    bool firstRegion_ = true;
    CProgressDlg progress_;
    SElem::ElemList paths_;
    std::optional<IRect> repaint_;
};

// The top row and left column in a colour of their own: the background meets them, so that it
// is the first region found, and every region met at the start of a row has its border there.
// Yellow, unless the picture uses it: a yellow background would then hold the start of the
// scan inside it, and its trace would be lost.
void Vectorizing::DrawFrame()
{
    Color frame = Yellow;
    if (!blackAndWhite_) {
        std::vector<bool> used(std::size_t{1} << 24);
        for (int32_t y = 0; y < image_.height; ++y)
            for (int32_t x = 0; x < image_.width; ++x)
                used[pixels_.At(x, y)] = true;
        while (used[frame] || frame == ColourMarker)
            frame = (frame + 1) & 0xFFFFFF;
    }
    for (int32_t x = 0; x < image_.width; ++x)
        image_.SetPixelColor(x, 0, frame);
    for (int32_t y = 0; y < image_.height; ++y)
        image_.SetPixelColor(0, y, frame);
}

void Vectorizing::Scan()
{
    if (markerIndex_ < 0)
        return;
    DrawFrame();
    plane_.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height));
    for (int32_t y = 0; y < image_.height; ++y)
        for (int32_t x = 0; x < image_.width; ++x) {
            const Color colour = pixels_.At(x, y);
            plane_[Index(x, y)] = colour == marker_ ? Done : colour;
        }
    // A black-and-white picture is scanned whole; a colour picture from inside its border,
    // since regions that reach the border are traced from within.
    const int32_t edge = blackAndWhite_ ? 0 : 1;
    for (int32_t y = edge; y < image_.height - edge; ++y) {
        progress_.StepIt();
        if (Cancelled())
            return;
        for (int32_t x = edge; x < image_.width - edge; ++x) {
            const Color colour = plane_[Index(x, y)];
            if (colour == Done)
                continue;
            if (!TakeRegion(x, y, colour))
                return;
        }
    }
}

bool Vectorizing::TakeRegion(int32_t x, int32_t y, Color colour)
{
    copy_.ClearTracedPoints();
    if (copy_.TraceColorRegion(nullptr, x, y, colour)) {
        if (Cancelled()) {
            copy_.ClearTracedPoints();
            return false;
        }
        KeepPath(colour);
    }
    copy_.ClearTracedPoints();
    // Marked done whether or not it was traced, so that the scan goes on past it.
    MarkRegion(x, y, colour);
    return true;
}

void Vectorizing::MarkRegion(int32_t x, int32_t y, Color colour)
{
    // Row spans: each seed is widened to the run of its row, and the runs above and below
    // it seed the next spans.
    std::vector<IPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const IPoint seed = seeds.back();
        seeds.pop_back();
        if (!Open(seed.x, seed.y, colour))
            continue;
        int32_t left = seed.x;
        int32_t right = seed.x;
        while (left > 0 && Open(left - 1, seed.y, colour))
            --left;
        while (right + 1 < image_.width && Open(right + 1, seed.y, colour))
            ++right;
        for (int32_t column = left; column <= right; ++column) {
            plane_[Index(column, seed.y)] = Done;
            pixels_.Put(column, seed.y, marker_, markerIndex_);
        }
        for (const int32_t row : {seed.y - 1, seed.y + 1}) {
            if (row < 0 || row >= image_.height)
                continue;
            for (int32_t column = left; column <= right; ++column)
                if (Open(column, row, colour) && (column == left || !Open(column - 1, row, colour)))
                    seeds.push_back({column, row});
        }
    }
}

void Vectorizing::KeepPath(Color colour)
{
    std::unique_ptr<EPath> path = SToolTakeColBmp::PathFromTrace(copy_, placeOver_);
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
    if (path->m_points.size() > 3) {
        path->ComputeOrientation();
        path->SmoothKeepingCorners(blackAndWhite_ ? 3 : 6, true);
        path->Simplify(false, true, true);
    }
    if (select_ && blackAndWhite_)
        path->Select(true);

    // The first region is the background that meets the frame.
    const bool background = firstRegion_;
    firstRegion_ = false;
    if (background || path->m_kinds.size() <= 2 || path->m_deleted)
        return;
    paths_.push_back(std::move(path));
}

int32_t Vectorizing::Finish()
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
    std::vector<int32_t> outer(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        outer[i] = all[i]->CountNestingPaths(all, static_cast<int32_t>(i));
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->CreateFlatCopy(outer[i]);
        all[i]->Recalc(0);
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
    const bool blackAndWhite = copy->m_imageData->bitmap.bitsPerPixel == 1;
    // A 16-colour copy holds black, white and the yellow that marks what is done.
    if (copy->ChangeBitsPerPixel(blackAndWhite ? 4 : 24, blackAndWhite ? 0 : 4) != imaging::status::Success)
        return 0;
    // An Esc from before this run does not stop it.
    cancelFlag = 0;
    int32_t added = 0;
    try {
        Vectorizing run(*this, *view, *copy, select, blackAndWhite, ToolOptions.vectorOn != 0);
        run.Scan();
        added = run.Finish();
    } catch (const std::bad_alloc&) {
        // The work planes of a very large picture did not fit: nothing was added.
        plat::ui::ShowMessage(IDS_MEMORY_ERROR, plat::ui::Buttons::Ok);
    }
    cancelFlag = 0;
    return added;
}
