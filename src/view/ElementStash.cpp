#include "view/ElementStash.h"

#include "geometry/Rects.h"

namespace {

IRect LiveBounds(SDoc& doc, SDoc::ElementList& list)
{
    const IRect raw = doc.GetBoundsOfList(list, true, false);
    return NormalizedRect(raw.left, raw.top, raw.right, raw.bottom);
}

bool HasLive(const SDoc::ElementList& list)
{
    for (const auto& element : list)
        if (element->m_deleted == 0)
            return true;
    return false;
}

} // namespace

ElementStash::ElementStash(SDoc& doc) : doc_(doc)
{
    stash_.swap(doc.elements);
}

void ElementStash::Restore()
{
    if (restored_)
        return;
    restored_ = true;
    doc_.elements.splice(doc_.elements.begin(), stash_);
    doc_.RecomputeSelectionKinds(doc_.elements);
}

void ElementStash::RestoreAt(IPoint lowerLeft)
{
    if (!restored_ && HasLive(doc_.elements)) {
        const IRect bounds = LiveBounds(doc_, doc_.elements);
        doc_.MoveAllElements(bounds.left, bounds.top, lowerLeft.x, lowerLeft.y, true);
        // What was added becomes the selection.
        doc_.DeselectAllOfList(stash_);
    }
    Restore();
}

void ElementStash::RestoreRepositioned()
{
    if (restored_)
        return;
    IPoint target{0, 0};
    if (HasLive(stash_)) {
        const IRect existing = LiveBounds(doc_, stash_);
        target = {existing.right, existing.bottom};
    }
    RestoreAt(target);
    doc_.SetModified(true);
}
