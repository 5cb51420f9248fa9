// The outer-contour parity of the elements of a selection through an index of their bounds.

#include "pathops/OuterContours.h"

#include "document/BoundsIndex.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"

#include <typeinfo>

namespace {

// Elements that hold a point only within their bounds (edges included): paths, circles and
// ellipses as they are (a kind of its own may answer otherwise).
bool InsideWithinBounds(SElem& element)
{
    const std::type_info& type = typeid(element);
    return type == typeid(EPath) || type == typeid(ECircle) || type == typeid(EEllipse);
}

} // namespace

namespace pathops {

OuterContours::OuterContours(std::list<std::unique_ptr<SElem>>& list)
{
    std::vector<IRect> bounds;
    for (auto& owned : list) {
        SElem* element = owned.get();
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (InsideWithinBounds(*element)) {
            bounded_.push_back(element);
            bounds.push_back(BoundsIndex::Normalized(element->GetBoundRect(false)));
        } else {
            others_.push_back(element);
        }
    }
    index_ = std::make_unique<BoundsIndex>(bounds);
    for (std::size_t k = 0; k < bounds.size(); ++k)
        index_->Add(bounds[k], static_cast<int64_t>(k));
}

OuterContours::~OuterContours() = default;

bool OuterContours::IsOuter(SElem& element)
{
    int count = 0;
    for (SElem* other : others_)
        if (other != &element && element.IsStartPointInside(other))
            ++count;
    auto* path = typeid(element) == typeid(EPath) ? static_cast<EPath*>(&element) : nullptr;
    if (path && !path->m_points.empty()) {
        const IPoint start = path->m_points.front();
        index_->Find({start.x, start.y, start.x, start.y}, found_);
        for (const int k : found_) {
            SElem* other = bounded_[static_cast<std::size_t>(k)];
            if (other != &element && element.IsStartPointInside(other))
                ++count;
        }
    } else {
        for (SElem* other : bounded_)
            if (other != &element && element.IsStartPointInside(other))
                ++count;
    }
    return count % 2 == 0;
}

} // namespace pathops
