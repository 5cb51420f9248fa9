// Element operations whose full form lives in the bitmap's loading, record, clipboard and
// information files; until those are present, these keep the element usable: copies carry
// the picture, and the record and stream carry the element base.

#include "elements/EBitmap.h"

#include "elements/EPicture.h"
#include "platform/imaging/ImageFile.h"

std::unique_ptr<EBitmap> EBitmap::CreateScaledCopy(double)
{
    return nullptr;
}

std::unique_ptr<EBitmap> EBitmap::CreateReducedCopy(double)
{
    return nullptr;
}

void EBitmap::CountSegments(int32_t&, int32_t&, int32_t& bitmaps, int32_t&, int32_t&, int32_t&, int32_t&)
{
    ++bitmaps;
}

bool EBitmap::RenderToBitmap(plat::imaging::Bitmap&, plat::gdi::Color, const IRect&, const IRect&, int32_t,
                             int32_t, int32_t, SView*)
{
    return false;
}

bool EBitmap::DrawThumbnail(int32_t, plat::imaging::Bitmap&, plat::gdi::DC*, const IRect&, int32_t, int32_t,
                            int32_t, int32_t)
{
    return false;
}

void EBitmap::GetDescription(SView* view, std::vector<std::string>& lines)
{
    SElem::GetDescription(view, lines);
}

void EBitmap::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    SElem::ReadRawStream(file, byteCount);
}

void EBitmap::WriteRawStream(plat::File& file, int32_t option)
{
    SElem::WriteRawStream(file, option);
}

void EBitmap::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const EBitmap*>(&other);
    if (!source || source == this)
        return;
    plat::imaging::CopyBitmap(m_imageData->bitmap, source->m_imageData->bitmap);
    const plat::imaging::Bitmap keep = std::move(m_imageData->bitmap);
    *m_imageData = *source->m_imageData;
    m_imageData->bitmap = keep;
    m_imageData->commentPath.clear();
    m_bounds = source->m_bounds;
    m_deleted = source->m_deleted;
    m_elementPixelSize = source->m_elementPixelSize;
    m_canvasSize = source->m_canvasSize;
    m_cornersFlag = source->m_cornersFlag;
    m_imageFlag = source->m_imageFlag;
    m_resizeOnRotate = source->m_resizeOnRotate;
    m_placementRect = source->m_placementRect;
    std::copy(std::begin(source->m_corners), std::end(source->m_corners), std::begin(m_corners));
    m_centre = source->m_centre;
    if (m_regionFlag == 1)
        delete m_regionGroup;
    m_regionGroup = nullptr;
    m_regionFlag = 0;
    if (source->m_regionFlag == 1 && source->m_regionGroup) {
        std::unique_ptr<SElem> group = source->m_regionGroup->Clone();
        m_regionGroup = dynamic_cast<EPicture*>(group.get());
        if (m_regionGroup) {
            group.release();
            m_regionFlag = 1;
        }
    }
    Select(false);
    m_undoAction = 0;
    m_undoLevel = 0;
}

std::unique_ptr<SElem> EBitmap::Clone()
{
    auto copy = std::make_unique<EBitmap>();
    copy->CopyFrom(*this);
    copy->m_doc = m_doc;
    return copy;
}

void EBitmap::DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b,
                                 int32_t boxFlag, int32_t d)
{
    SElem::DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
}
