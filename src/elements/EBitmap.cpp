#include "elements/EBitmap.h"

EBitmap::EBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    SetBoundRectRaw(left, top, right, bottom);
}

void EBitmap::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const EBitmap*>(&other);
    if (!source || source == this)
        return;
    m_bounds = source->m_bounds;
    m_deleted = source->m_deleted;
    m_doc = source->m_doc;
    m_imageData = source->m_imageData;
}

std::unique_ptr<SElem> EBitmap::Clone()
{
    auto copy = std::make_unique<EBitmap>();
    copy->CopyFrom(*this);
    copy->Select(false);
    return copy;
}
