// Illustrator group brackets, the postponed painting of one producer, and the output of
// elements cut by the clip outlines.
//
// Ownership: the outermost open group owns every group opened inside it, and the open-group
// stack and the current group point into that tree. A group opened by the clip operator
// outside the tree is held on its own. Whenever a group leaves for the document, every
// pointer to it is dropped with it.

#include "io/eps/CPile.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"

#include <algorithm>

namespace {

EPicture* FindParent(EPicture& root, const SElem* child)
{
    for (auto& element : root.m_children) {
        if (element.get() == child)
            return &root;
        if (auto* nested = dynamic_cast<EPicture*>(element.get()))
            if (EPicture* parent = FindParent(*nested, child))
                return parent;
    }
    return nullptr;
}

bool Contains(EPicture& root, const SElem* element)
{
    return &root == element || FindParent(root, element) != nullptr;
}

// Drops every open-group pointer into the tree of `root`.
void ForgetTree(CPile& pile, EPicture& root)
{
    std::erase_if(pile.m_openGroups, [&root](EPicture* open) { return Contains(root, open); });
    if (pile.m_currentGroup && Contains(root, pile.m_currentGroup))
        pile.m_currentGroup = nullptr;
}

} // namespace

// The group that holds `group` in the open tree or the clip tree; usually the current group.
EPicture* CPile::ParentOf(const EPicture* group)
{
    if (m_currentGroup) {
        const auto& children = m_currentGroup->m_children;
        if (std::any_of(children.begin(), children.end(),
                        [group](const auto& child) { return child.get() == group; }))
            return m_currentGroup;
    }
    for (EPicture* root : {m_outermostGroup.get(), m_clipGroup.get()})
        if (EPicture* parent = root ? FindParent(*root, group) : nullptr)
            return parent;
    return nullptr;
}

void CPile::OpenGroup(bool registerGroup, int32_t groupKind)
{
    if (m_outermostGroup) {
        if (m_currentGroup) {
            EPicture group(groupKind);
            m_currentGroup->AddChildCopy(group, nullptr);
            m_currentGroup = dynamic_cast<EPicture*>(m_currentGroup->GetLastChild());
        }
    } else if (groupKind <= 0) {
        m_outermostGroup = std::make_unique<EPicture>(groupKind);
        m_currentGroup = m_outermostGroup.get();
    } else {
        m_outermostGroup = std::make_unique<EPicture>(EPicture::Plain);
        m_outermostGroup->m_level = -1;
        m_openGroups.push_back(m_outermostGroup.get());
        EPicture group(groupKind);
        m_outermostGroup->AddChildCopy(group, nullptr);
        m_currentGroup = dynamic_cast<EPicture*>(m_outermostGroup->GetLastChild());
    }
    if (registerGroup && m_currentGroup) {
        m_currentGroup->m_level = m_groupNesting;
        m_openGroups.push_back(m_currentGroup);
    }
}

void CPile::OpenGroupToken(bool compound)
{
    if (m_groupNesting >= MaxGroupNesting)
        Damaged("groups nested too deep");
    if (m_scanVecProducer)
        ++m_deferralDepth;
    FlushPathsToGroup(m_currentGroup);
    if (compound) {
        if (++m_compoundDepth == 1)
            OpenGroup(true, m_windingMode);
    } else if (m_compoundDepth == 0) {
        OpenGroup(true, EPicture::Plain);
    }
    ++m_groupNesting;
}

void CPile::CloseGroupToken(bool compound)
{
    if (m_scanVecProducer && --m_deferralDepth == 0)
        PaintDeferred();
    if (--m_groupNesting == -1)
        m_groupNesting = 0;
    if (compound)
        --m_compoundDepth;
    if (m_compoundDepth <= 0)
        FinishCompoundClip();
    if (m_compoundDepth == 0 && m_currentGroup) {
        EPicture* closed = m_currentGroup;
        bool found = false;
        if (!m_openGroups.empty()) {
            for (std::size_t i = m_openGroups.size(); i-- > 0;) {
                if (m_openGroups[i]->m_level < m_groupNesting) {
                    m_currentGroup = m_openGroups[i];
                    m_openGroups.resize(i + 1);
                    found = true;
                    break;
                }
            }
            if (!found) {
                m_currentGroup = m_openGroups.back();
                m_openGroups.pop_back();
            }
        }
        // The pieces of a compound path join the group that holds them. After an unbalanced
        // bracket the group picked may be the closed one or lie inside it: nothing joins then.
        if (found && compound && !closed->m_children.empty() && !Contains(*closed, m_currentGroup)) {
            EPicture* parent = ParentOf(closed);
            if (parent && m_currentGroup->AppendChildCopiesFrom(*closed)) {
                ForgetTree(*this, *closed);
                parent->DeleteChild(closed);
            }
        }
    }
    if (m_groupNesting == 0)
        CloseOutermostGroup();
}

void CPile::PaintDeferred()
{
    switch (m_pendingPaint) {
    case 'f':
        Fill(0);
        break;
    case 's':
        Stroke();
        break;
    case 'S':
        CloseStroke();
        break;
    default:
        break;
    }
}

namespace {

void HandTreeToDocument(CPile& pile, std::unique_ptr<EPicture>& root)
{
    pile.AddGroupClone(*root);
    ForgetTree(pile, *root);
    root.reset();
}

} // namespace

void CPile::HandCurrentGroupToDocument()
{
    if (EPicture* group = m_currentGroup) {
        if (group == m_clipGroup.get()) {
            HandTreeToDocument(*this, m_clipGroup);
        } else if (group == m_outermostGroup.get()) {
            HandTreeToDocument(*this, m_outermostGroup);
        } else {
            AddGroupClone(*group);
            ForgetTree(*this, *group);
            if (EPicture* parent = ParentOf(group))
                parent->DeleteChild(group);
        }
        m_currentGroup = nullptr;
    }
    // A clip group that stopped being current when a bracket closed still belongs on the page.
    if (m_clipGroup)
        HandTreeToDocument(*this, m_clipGroup);
}

void CPile::HandOpenGroupsToDocument()
{
    m_currentGroup = nullptr;
    if (m_outermostGroup)
        HandTreeToDocument(*this, m_outermostGroup);
    if (m_clipGroup)
        HandTreeToDocument(*this, m_clipGroup);
    m_openGroups.clear();
}

EPicture* CPile::StartClipGroup(int32_t groupKind)
{
    if (m_clipGroup)
        HandCurrentGroupToDocument();
    m_clipGroup = std::make_unique<EPicture>(groupKind);
    m_currentGroup = m_clipGroup.get();
    return m_currentGroup;
}

namespace {

// A group that carries a fill rule takes the paint after every element it receives.
void GroupStep(CPile& pile, EPicture& group, SElem& element)
{
    group.AddChildCopy(element, nullptr);
    if (group.HasGroupKind()) {
        if (pile.m_gradientFillActive) {
            pile.ApplyGradientToGroup(group);
        } else {
            group.SetPenStyle(5, 0);
            group.SetBrushStyle(0, 0);
            group.SetBrushColor(pile.m_fillColor, 0);
        }
    }
    group.Recalc(0);
}

} // namespace

static bool AddClipped(CPile& pile, EPath& element, EPicture* group, bool plain)
{
    if (pile.m_clipHasNoArea)
        return true;
    if (pile.m_clipOutlines.empty()) {
        pile.CountElement();
        if (!group) {
            if (pile.m_doc)
                pile.m_doc->AddElement(element.Clone(), true);
        } else if (plain) {
            group->AddChildCopy(element, nullptr);
        } else {
            GroupStep(pile, *group, element);
        }
        return true;
    }
    // The parts of the element inside each clip outline: the area is what an odd number of
    // them cover, so that a clip with holes keeps its holes.
    std::vector<std::unique_ptr<EPath>> pieces;
    for (const auto& outline : pile.m_clipOutlines) {
        std::unique_ptr<EPath> result = element.IntersectWith(*outline);
        if (!result)
            continue;
        if (result->m_booleanMark < 2)
            pieces.push_back(std::move(result));
        else
            result->SplitIntoSubpaths(pieces);
    }
    if (pieces.empty())
        return true;
    // Parts that lie within one another (a clip with holes) make a compound shape filled by
    // the even-odd rule, or join the compound shape being cut, which takes that rule; parts
    // apart stay shapes of their own.
    const auto nested = [&] {
        if (pieces.size() > 256)
            return true;
        std::vector<IRect> boxes;
        for (const auto& piece : pieces) {
            const IRect r = piece->GetBoundRect(false);
            boxes.push_back({std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                             std::min(r.top, r.bottom)});
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = 0; j < boxes.size(); ++j)
                if (i != j && boxes[j].left >= boxes[i].left && boxes[j].right <= boxes[i].right &&
                    boxes[j].bottom >= boxes[i].bottom && boxes[j].top <= boxes[i].top)
                    return true;
        return false;
    };
    std::unique_ptr<EPicture> compound;
    EPicture* target = group;
    if (pieces.size() >= 2 && pile.m_clipOutlines.size() >= 2 && nested()) {
        if (group && group->HasGroupKind()) {
            group->SetGroupKind(EPicture::EvenOdd);
        } else if (!plain) {
            compound = std::make_unique<EPicture>(EPicture::EvenOdd);
            target = compound.get();
        }
    }
    for (auto& piece : pieces) {
        pile.CountElement();
        if (!plain)
            piece->Recalc(0);
        piece->Select(true);
        pile.ApplyPaintAttributes(*piece);
        if (pile.m_gradientFillActive)
            pile.SetGradient(*piece);
        if (!target) {
            if (pile.m_doc)
                pile.m_doc->AddElement(std::move(piece), true);
        } else if (plain) {
            target->AddChildCopy(*piece, nullptr);
        } else {
            GroupStep(pile, *target, *piece);
        }
    }
    if (compound) {
        compound->Recalc(0);
        if (group) {
            group->AddChildCopy(*compound, nullptr);
            group->Recalc(0);
        } else if (pile.m_doc) {
            pile.m_doc->AddElement(std::move(compound), true);
        }
    }
    return true;
}

bool CPile::AddClippedElement(EPath& element, EPicture* group)
{
    return AddClipped(*this, element, group, false);
}

bool CPile::AddClippedCopy(EPath& element, EPicture* group)
{
    return AddClipped(*this, element, group, true);
}

// ---- The flattening's clip -------------------------------------------------------------------

namespace {

// Beyond this many outlines a clip is a damaged file rather than a drawing.
constexpr std::size_t MaxClipOutlines = 20000;

} // namespace

bool CPile::SaveClip()
{
    FlushPendingPictures();
    SavedClip saved;
    for (const auto& outline : m_clipOutlines) {
        auto copy = std::make_unique<EPath>();
        copy->CopyFrom(*outline);
        saved.outlines.push_back(std::move(copy));
    }
    saved.noArea = m_clipHasNoArea;
    if (m_savedClips.size() >= 1000)
        Damaged("clips nested too deep");
    m_savedClips.push_back(std::move(saved));
    return true;
}

bool CPile::ClipToPath()
{
    if (m_current.m_kinds.size() >= 2)
        m_pending.m_paths.push_back(m_current);
    std::vector<std::unique_ptr<EPath>> shapes;
    for (int32_t i = 0; i < static_cast<int32_t>(m_pending.m_paths.size()); ++i)
        if (BuildElementPath(i, *m_workPath, m_pending)) {
            auto shape = std::make_unique<EPath>();
            shape->CopyFrom(*m_workPath);
            shape->ClosePath();
            shape->Recalc(0);
            shapes.push_back(std::move(shape));
        }
    NewPath();
    if (m_ghostscriptFlattening && m_compoundDepth > 0) {
        // One outline of a compound clip: the clip is the area of them all.
        m_compoundClipOpen = true;
        for (auto& shape : shapes)
            m_compoundClip.push_back(std::move(shape));
        if (m_compoundClip.size() > MaxClipOutlines)
            Damaged("clip too complex");
        return true;
    }
    ClipToShapes(std::move(shapes));
    return true;
}

void CPile::FinishCompoundClip()
{
    if (!m_compoundClipOpen)
        return;
    m_compoundClipOpen = false;
    ClipToShapes(std::move(m_compoundClip));
    m_compoundClip.clear();
}

void CPile::ClipToShapes(std::vector<std::unique_ptr<EPath>> shapes)
{
    FlushPendingPictures();
    ++m_clipSerial;
    if (m_clipHasNoArea)
        return;
    if (m_clipOutlines.empty()) {
        m_clipOutlines = std::move(shapes);
    } else {
        // What both areas cover is what an odd number of the pairwise common parts cover:
        // inside an odd number of the first outlines and of the second.
        std::vector<std::unique_ptr<EPath>> within;
        for (auto& outline : m_clipOutlines)
            for (auto& shape : shapes) {
                std::unique_ptr<EPath> common = outline->IntersectWith(*shape);
                if (!common)
                    continue;
                if (common->m_booleanMark < 2)
                    within.push_back(std::move(common));
                else
                    common->SplitIntoSubpaths(within);
                if (within.size() > MaxClipOutlines)
                    Damaged("clip too complex");
            }
        m_clipOutlines = std::move(within);
    }
    m_clipHasNoArea = m_clipOutlines.empty();
    if (m_clipOutlines.size() > MaxClipOutlines)
        Damaged("clip too complex");
}

bool CPile::RestoreClip()
{
    FlushPendingPictures();
    ++m_clipSerial;
    if (m_savedClips.empty()) {
        m_clipOutlines.clear();
        m_clipHasNoArea = false;
        return true;
    }
    m_clipOutlines = std::move(m_savedClips.back().outlines);
    m_clipHasNoArea = m_savedClips.back().noArea;
    m_savedClips.pop_back();
    return true;
}
