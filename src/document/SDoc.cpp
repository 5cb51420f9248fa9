#include "document/SDoc.h"

#include "elements/SElem.h"

#include <algorithm>

int32_t SaveAsCode = 105;
bool OldRecordsLatch = false;
bool ReadRetryPass = false;

SDoc::SDoc() = default;
SDoc::~SDoc() = default;

void SDoc::AddElement(std::unique_ptr<SElem> element, bool /*newLevel*/)
{
    if (!element)
        return;
    element->m_deleted = 0;
    element->m_doc = this;
    m_elements.push_back(std::move(element));
}

void SDoc::InsertElementAfter(int position, std::unique_ptr<SElem> element, bool /*newLevel*/)
{
    if (!element)
        return;
    element->m_doc = this;
    const auto count = static_cast<int>(m_elements.size());
    const int index = std::clamp(position + 1, 0, count);
    m_elements.insert(m_elements.begin() + index, std::move(element));
}

int SDoc::FindElement(const SElem* element) const
{
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].get() == element)
            return static_cast<int>(i);
    return -1;
}
