/*
 * Implements the picture element: its rectangle, corners and centre, the canvas its pixels need
 * when turned, and the release of its pixels and comment file. The bounds come first and the
 * corners and centre are derived from them, so code that changes the bounds must call
 * UpdateCorners afterwards. The placement rectangle is kept separately and can be moved back onto
 * the centre. Static initialisation also hooks bitmap handling into the services that groups use.
 */
#include "elements/EBitmap.h"

#include "elements/EPicture.h"
#include "elements/GroupLeafServices.h"
#include "geometry/Rects.h"
#include "settings/ProgramFolders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

PLAT_IMPLEMENT_SERIAL(EBitmap, 105 | plat::VersionableSchema)

namespace {

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Groups that hold bitmaps mirror them through the bitmap's own mirror, and leave a bitmap
// whose picture did not come back out of the next save.
const bool LeafServicesInstalled = [] {
    // The hooks take a plain SElem, so each one tests the type itself: another kind of element
    // gets its ordinary Mirror and always counts as valid, and only a bitmap whose m_imageFlag is
    // not 1 is reported invalid.
    GroupLeafServices& services = LeafServices();
    services.mirrorBitmap = [](SElem& element, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx,
                               int32_t dy, bool horizontal) {
        auto* bitmap = dynamic_cast<EBitmap*>(&element);
        if (!bitmap)
            return element.Mirror(x1, y1, x2, y2, dx, dy);
        if (horizontal)
            bitmap->MirrorHorizontalAbout(x1, y1, x2, y2, dx, dy, 1);
        else
            bitmap->MirrorVerticalAbout(x1, y1, x2, y2, dx, dy, 1);
    };
    services.isBitmapImageValid = [](SElem& element) {
        const auto* bitmap = dynamic_cast<const EBitmap*>(&element);
        return !bitmap || bitmap->m_imageFlag == 1;
    };
    return true;
}();

} // namespace

// The image data is allocated here, so the constructor that delegates to this one can write to it
// without a null test. Naming LeafServicesInstalled only marks it as used; its own initialiser
// does the installing.
EBitmap::EBitmap()
{
    (void)LeafServicesInstalled;
    SetBoundRectRaw(0, 0, 0, 0);
    m_closed = 1;
    m_imageData = std::make_unique<ImageData>();
    m_imageData->creationTime = Now();
    UpdateCorners();
}

EBitmap::EBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom) : EBitmap()
{
    SetBoundRectRaw(left, top, right, bottom);
    m_placementRect = NormalizedRect(left, top, right, bottom);
    m_imageData->imagePixelSize = {right - left, bottom - top};
    UpdateCorners();
}

EBitmap::~EBitmap()
{
    m_undoList.clear();
    m_redoList.clear();
    m_placementRect = {};
    m_bounds = {};
    if (m_imageData) {
        // This reference points into m_imageData, so the file has to be removed before the reset
        // below. A failed removal is ignored.
        if (m_imageData->bitmap.allocated)
            plat::imaging::FreeBitmap(m_imageData->bitmap);
        // Each element owns its copy of the comment; a path that points anywhere but straight
        // into the media folder (an edited document, say) is never deleted.
        const std::string& comment = m_imageData->commentPath;
        if (!comment.empty() && IsDirectlyInMediaFolder(comment)) {
            std::error_code ignored;
            std::filesystem::remove(comment, ignored);
        }
        m_imageData.reset();
    }
    // A flag of 1 means this element owns the region group and deletes it; otherwise the pointer
    // is merely dropped.
    if (m_regionFlag == 1) {
        m_regionFlag = 0;
        delete m_regionGroup;
    }
    m_regionGroup = nullptr;
}

std::string MediaFolder()
{
    return CurrentProgramFolders().ProgramFolder + "/Media";
}

// Only an existing regular file passes. symlink_status looks at the last name itself, so a link is
// refused even when its target is a regular file. The parent folder is resolved, so another
// spelling of the media folder still matches.
bool IsDirectlyInMediaFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file(path);
    if (file.filename().empty() || file.filename() == "." || file.filename() == "..")
        return false;
    const fs::file_status status = fs::symlink_status(file, error);
    if (error || !fs::is_regular_file(status))
        return false;
    // A bare file name has an empty parent path, which canonical cannot resolve, so the current
    // folder stands in for it.
    const fs::path folder =
        fs::canonical(file.parent_path().empty() ? fs::path(".") : file.parent_path(), error);
    if (error)
        return false;
    const fs::path media = fs::canonical(MediaFolder(), error);
    return !error && folder == media;
}

// ---- Placement and corners -----------------------------------------------------------------------

void EBitmap::SetPlacementRect(const IRect& rect)
{
    const IRect normal = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    // The bounds must be set before UpdateCorners, which reads them. The canvas and element pixel
    // sizes come from the bitmap, not from the rectangle, and are zero without image data.
    m_bounds = normal;
    m_placementRect = normal;
    UpdateCorners();
    ResetCanvasSize();
    if (m_imageData)
        m_elementPixelSize = {m_imageData->bitmap.width, m_imageData->bitmap.height};
    else
        m_elementPixelSize = {0, 0};
}

void EBitmap::UpdateCorners()
{
    const IRect& b = m_bounds;
    // The order is top left, top right, bottom left, bottom right: row by row, not around the
    // outline.
    m_corners[0] = {b.left, b.top};
    m_corners[1] = {b.right, b.top};
    m_corners[2] = {b.left, b.bottom};
    m_corners[3] = {b.right, b.bottom};
    m_centre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

void EBitmap::ResetCanvasSize()
{
    m_canvasSize = m_imageData ? ComputeCanvasSize() : ISize{0, 0};
}

// Gives a square whose side is the longer pixel side times the square root of 2, rounded to
// nearest, so that the picture fits at any angle to within rounding. A 300 by 400 picture gives
// 565.69, hence 566 by 566. The caller must make sure that m_imageData is set.
ISize EBitmap::ComputeCanvasSize() const
{
    const int32_t side = std::max(m_imageData->bitmap.width, m_imageData->bitmap.height);
    const auto n = static_cast<int32_t>(std::floor(side * std::sqrt(2.0) + 0.5));
    return {n, n};
}

IRect EBitmap::GetCornersBoundRect() const
{
    // Starting from a corner rather than from zeros keeps the origin out of the box. No corner
    // order is assumed, so the result also holds for corners that have been turned.
    IRect box{m_corners[0].x, m_corners[0].y, m_corners[0].x, m_corners[0].y};
    for (const IPoint& c : m_corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.top = std::min(box.top, c.y);
        box.bottom = std::max(box.bottom, c.y);
    }
    return box;
}

// Needs m_imageData. With both resolutions known, 600 pixels at 300 give 20000 units. If either is
// 0, each pixel counts as 10000 units on both axes, and the 64-bit product is capped: 300000
// pixels would give 3000000000 and are held to INT32_MAX.
void EBitmap::SetBoundsFromResolution()
{
    const plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
    const int64_t w = m_imageData->imagePixelSize.cx;
    const int64_t h = m_imageData->imagePixelSize.cy;
    if (bitmap.xResolution != 0 && bitmap.yResolution != 0)
        SetBoundRectRaw(0, 0, static_cast<int32_t>(static_cast<double>(w) / bitmap.xResolution * 10000.0),
                        static_cast<int32_t>(static_cast<double>(h) / bitmap.yResolution * 10000.0));
    else
        SetBoundRectRaw(0, 0, static_cast<int32_t>(std::min<int64_t>(w * 10000, INT32_MAX)),
                        static_cast<int32_t>(std::min<int64_t>(h * 10000, INT32_MAX)));
}

bool EBitmap::HasPixels() const
{
    return m_imageData && m_imageData->bitmap.allocated;
}

void EBitmap::RecentrePlacement()
{
    // In 64 bits, held to the coordinate range: a record may put the centre and the picture at
    // opposite ends of it.
    const IRect& p = m_placementRect;
    // The shift is the element's centre minus the middle of the placement: edges 0 and 100 with
    // the centre at 80 give 30, hence 30 and 130. The size is kept unless an edge is clamped.
    const int64_t dx = int64_t{m_centre.x} - (int64_t{p.left} + p.right) / 2;
    const int64_t dy = int64_t{m_centre.y} - (int64_t{p.top} + p.bottom) / 2;
    const auto moved = [](int32_t value, int64_t by) {
        return static_cast<int32_t>(std::clamp<int64_t>(value + by, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    m_placementRect = NormalizedRect(moved(p.left, dx), moved(p.top, dy), moved(p.right, dx), moved(p.bottom, dy));
}

// ---- Element kind answers ---------------------------------------------------------------------------

bool EBitmap::IsSameKind(const SElem* other) const
{
    // The cast is needed because IsBitmap is not a const member; a null element is never the same
    // kind.
    return other && const_cast<SElem*>(other)->IsBitmap();
}

bool EBitmap::IsPointInside(int32_t, int32_t)
{
    return false;
}

bool EBitmap::IsSelected()
{
    return m_selected != 0;
}

bool EBitmap::IsBitmap()
{
    return true;
}

// A picture has no lines to cut, so it adds nothing to the job.
void EBitmap::AppendToCutJob(int32_t, int32_t, CutOutput*, CCutInfo*) {}
