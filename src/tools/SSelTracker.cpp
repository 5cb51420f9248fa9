#include "tools/SSelTracker.h"

namespace {
constexpr uint32_t TopAndBottomHandles =
    (1u << plat::ui::RectTracker::HitTop) | (1u << plat::ui::RectTracker::HitBottom);
constexpr uint32_t LeftAndRightHandles =
    (1u << plat::ui::RectTracker::HitRight) | (1u << plat::ui::RectTracker::HitLeft);
} // namespace

SSelTracker::SSelTracker(const IRect& clientRect, uint32_t trackerStyle)
    : RectTracker(clientRect, trackerStyle), m_startClientRect(clientRect),
      m_zeroWidth(clientRect.left == clientRect.right), m_zeroHeight(clientRect.top == clientRect.bottom)
{
}

SSelTracker::~SSelTracker() = default;

uint32_t SSelTracker::GetHandleMask() const
{
    // A line has nothing to stretch across it.
    if (m_zeroWidth)
        return TopAndBottomHandles;
    if (m_zeroHeight)
        return LeftAndRightHandles;
    return AllHandles;
}

void SSelTracker::SetDocumentRect(const IRect& documentRect)
{
    m_startDocRect = documentRect;
    m_currentDocRect = documentRect;
}
