// Filling a picture element from a picture file or from a bitmap made elsewhere, its size on
// the page taken from the picture's resolution; and the click on its comment icon.

#include "elements/EBitmap.h"
#include "elements/ViewMapping.h"

#include "geometry/Rects.h"
#include "platform/imaging/ImageFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"

#include <ctime>
#include <optional>
#include <strings.h>

namespace imaging = plat::imaging;

namespace {

constexpr int IDS_IMAGE_ACQUISITION = 2356;
constexpr int IDS_COMMENT_NOT_FOUND = 2888;

bool IsMetafileName(const std::string& path)
{
    return path.size() >= 3 && (::strcasecmp(path.c_str() + path.size() - 3, "wmf") == 0 ||
                                ::strcasecmp(path.c_str() + path.size() - 3, "emf") == 0);
}

// Dates the new picture, stores it top row first and places it from the origin at the size of
// its resolution.
void SettleLoadedPicture(EBitmap& element)
{
    EBitmap::ImageData& data = *element.m_imageData;
    data.creationTime = std::time(nullptr);
    if (data.bitmap.viewPerspective == imaging::perspective::BottomLeft)
        imaging::FlipRowOrder(data.bitmap);
    data.imagePixelSize = {data.bitmap.width, data.bitmap.height};
    element.m_elementPixelSize = data.imagePixelSize;
    element.SetBoundsFromResolution();
    const IRect& bounds = element.m_bounds;
    element.m_placementRect = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    element.UpdateCorners();
    element.m_canvasSize = element.ComputeCanvasSize();
}

} // namespace

int EBitmap::LoadFromFile(ViewMapping* window, const std::string& path)
{
    std::optional<plat::ui::WaitCursor> wait;
    if (window)
        wait.emplace();
    ImageData& data = *m_imageData;
    if (data.bitmap.allocated)
        imaging::FreeBitmap(data.bitmap);
    data.sourceText = path;
    imaging::FileInfo info;
    if (imaging::GetFileInfo(path, info) != imaging::status::Success)
        return 0;
    if (IsMetafileName(path))
        imaging::SetMetafileResolution(info.xResolution, info.yResolution);
    // The screen shows every depth the readers give, so the file's own depth is kept.
    if (imaging::LoadFile(path, data.bitmap, info.bitsPerPixel, imaging::order::Bgr) !=
        imaging::status::Success)
        return 0;
    SettleLoadedPicture(*this);
    return 1;
}

int EBitmap::SetupFromImage(ViewMapping* window)
{
    std::optional<plat::ui::WaitCursor> wait;
    if (window)
        wait.emplace();
    m_imageData->sourceText = plat::ui::LoadString(IDS_IMAGE_ACQUISITION);
    SettleLoadedPicture(*this);
    return 1;
}

int EBitmap::HitTestCommentIcon(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view || !m_imageData || m_imageData->commentPath.empty())
        return 0;
    const IRect box = CommentIconBox(view);
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return 0;
    std::string text = plat::ui::LoadString(IDS_COMMENT_NOT_FOUND);
    const std::size_t slot = text.find("%s");
    if (slot != std::string::npos)
        text.replace(slot, 2, m_imageData->commentPath);
    plat::ui::ShowMessage(text);
    return 1;
}
