// The group element: construction, children, copies, schema and information block.

#include "elements/EPicture.h"

#include "elements/EPath.h"
#include "elements/EShape.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/Checked.h"
#include "platform/Errors.h"

#include <algorithm>
#include <utility>

// Keeps the list of children that a group owns and makes deep copies of it. Children come in
// through AddChildCopy, AddChild, TradeChild or InsertChild, and the edits of the list end in
// Touched, which raises the generation so that a cached compound outline no longer counts as
// current. Most edits leave the stored bounds alone, so the caller recalculates afterwards;
// RemoveChildAt and AppendChildCopiesFrom do it themselves. Clone and CopyFrom both fill their
// target through AddChildCopy without a view, so no outline is built while copying. Two free
// functions translate between a child's class and the number written before it in a stream.
PLAT_IMPLEMENT_SERIAL(EPicture, 105 | plat::VersionableSchema)

namespace {

// Shared by the methods that take an index, so that a negative one fails loudly, while an index at
// or beyond the count gives null. Index -1 gives the text "group child index -1 is negative".
void ThrowNegativeIndex(int32_t index)
{
    throw plat::InvalidArgException("group child index " + std::to_string(index) + " is negative");
}

} // namespace

// The first test that answers yes decides, so the order matters for a class that answers yes to
// more than one.
int32_t GroupChildCode(SElem& child, bool withShadowAndSuperPath)
{
    if (child.IsBitmap())
        return EPicture::CodeBitmap;
    if (child.IsPath())
        return EPicture::CodePath;
    if (child.IsTextLine())
        return EPicture::CodeTextLine;
    if (child.IsCircle())
        return EPicture::CodeCircle;
    if (child.IsEllipse())
        return EPicture::CodeEllipse;
    if (child.IsPicture())
        return EPicture::CodePicture;
    // Without the flag a shadow or a super path that passes none of the tests above gets -1, since
    // old document records stop at code 5.
    if (withShadowAndSuperPath) {
        if (child.IsShadow())
            return EPicture::CodeShadow;
        if (child.IsSuperPath())
            return EPicture::CodeSuperPath;
    }
    return -1;
}

std::unique_ptr<SElem> CreateGroupChild(int32_t code)
{
    // The code is the position in this table, so the order must stay that of ChildCode: code 5
    // gives "EPicture". A new code needs an entry in both places and a test in GroupChildCode.
    static const char* const classNames[] = {"EBitmap",  "EPath",    "ETextLine", "ECircle",
                                             "EEllipse", "EPicture", "CShadow",   "CSuperPath"};
    if (code < 0 || code >= static_cast<int32_t>(std::size(classNames)))
        return nullptr;
    const plat::ClassInfo* info = plat::ClassRegistry::Find(classNames[code]);
    if (!info)
        return nullptr;
    std::unique_ptr<plat::Serializable> object = info->Create();
    auto* element = dynamic_cast<SElem*>(object.get());
    if (!element)
        return nullptr;
    // Ownership is let go only after the cast has succeeded; on the null return above, the object
    // is still owned and is deleted.
    object.release();
    return std::unique_ptr<SElem>(element);
}

// ---- Construction -----------------------------------------------------------------------------

EPicture::EPicture(int32_t groupKind)
{
    m_elementKind = 3;
    ResetMachining();
    m_deleted = 0;
    m_groupKind = groupKind;
    ResetInfo();
}

// Unlike the other constructor, this one does not call ResetMachining; Clone, which builds its
// copy here, calls it at its end.
EPicture::EPicture(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t groupKind)
{
    m_elementKind = 3;
    SetBoundRect({left, top, right, bottom});
    m_deleted = 0;
    m_groupKind = groupKind;
    ResetInfo();
}

EPicture::~EPicture()
{
    m_children.clear();
    m_outlineCounts.clear();
    m_outlinePoints.clear();
}

void EPicture::ResetMachining()
{
    // A group is never engraved itself: its leaves carry their own depths.
    m_machining = MachiningParams{};
    m_machining.engraveDepth = 0.0;
    m_machining.passes = 1;
    m_machining.numberTemplate = 0.0;
}

// Texts count from 1, so InfoText(1) is index 0 of the array. Only texts 1 to 4, 9 and 12 are set;
// on a group already in use the other texts keep their content.
void EPicture::ResetInfo()
{
    m_infoNumber = 0;
    m_infoValue = 0.0;
    InfoText(1) = "UNKNOW";
    for (int n = 2; n <= 4; ++n)
        InfoText(n).clear();
    m_infoFlag = 1;
    InfoText(9) = std::string(1, '\x01');
    m_infoCount = 0;
    InfoText(12).clear();
}

// ---- Children -----------------------------------------------------------------------------------

void EPicture::AddChildCopy(SElem& element, ViewMapping* view)
{
    std::unique_ptr<SElem> copy;
    // When the conversion gives no path, the copy stays null and AddChild ignores it, so a call
    // may leave the child count as it was. Clone allows for this.
    if (element.IsEllipse() || element.IsCircle()) {
        std::unique_ptr<EPath> path = element.CreateFlatPathCopy(100);
        if (path)
            path->CopyAttributesFrom(element);
        copy = std::move(path);
    } else {
        copy = element.Clone();
    }
    AddChild(std::move(copy), view);
}

void EPicture::AddChild(std::unique_ptr<SElem> element, ViewMapping* view)
{
    if (!element)
        return;
    element->Select(false);
    // The reference is taken before the move, which leaves the pointer null. It stays good when
    // the array grows, because only the pointers move, not the elements.
    SElem& added = *element;
    m_children.push_back(std::move(element));
    Touched();

    if (!view || m_groupKind == Plain)
        return;
    AppendOutline(added, view, nullptr, 1.0, true);
    // The cache now holds every child added with a view, not one run: a hit test rebuilds it.
    m_outlineStamp = OutlineStamp{};
}

// The replaced child goes to the caller. The new one is stored as it comes: it is not deselected
// and no outline is appended for it, as AddChild would do.
std::unique_ptr<SElem> EPicture::TradeChild(int32_t index, std::unique_ptr<SElem> element)
{
    if (index < 0)
        ThrowNegativeIndex(index);
    if (index >= GetChildCount())
        return nullptr;
    Touched();
    return std::exchange(m_children[static_cast<std::size_t>(index)], std::move(element));
}

int32_t EPicture::GetChildCount() const
{
    return static_cast<int32_t>(m_children.size());
}

// The group still owns the child, so the pointer is good only until the child is deleted.
SElem* EPicture::GetChild(int32_t index)
{
    if (index < 0)
        ThrowNegativeIndex(index);
    if (index >= GetChildCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

SElem::ElemList EPicture::RemoveChildren(bool deleteThem)
{
    ElemList removed;
    if (!deleteThem)
        removed = std::move(m_children);
    // Deletes the children when they were not handed over; after the move above it just makes sure
    // that the array is empty. The group's bounds stay as they were.
    m_children.clear();
    Touched();
    return removed;
}

std::unique_ptr<SElem> EPicture::RemoveChildAt(int32_t index)
{
    if (index < 0)
        ThrowNegativeIndex(index);
    if (index >= GetChildCount())
        return nullptr;
    std::unique_ptr<SElem> child = std::move(m_children[static_cast<std::size_t>(index)]);
    // The slot holds null by now, so erasing it deletes nothing; the children behind it move down
    // by one index.
    m_children.erase(m_children.begin() + index);
    Touched();
    if (child && !child->IsBitmap() && !child->IsPicture())
        if (auto* shape = dynamic_cast<EShape*>(child.get()))
            shape->m_useGradientRect = 0;
    Recalc(0);
    return child;
}

// Compares addresses, not contents, and looks only at direct children, not inside nested groups.
// The bounds are not recalculated, unlike in RemoveChildAt.
void EPicture::DeleteChild(const SElem* child)
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [child](const auto& c) { return c.get() == child; });
    if (found == m_children.end())
        return;
    m_children.erase(found);
    Touched();
}

void EPicture::InsertChild(int32_t index, std::unique_ptr<SElem> child)
{
    if (!child)
        return;
    index = std::clamp(index, 0, GetChildCount());
    m_children.insert(m_children.begin() + index, std::move(child));
    Touched();
}

// Groups themselves are not counted: two paths beside a nested group of three give 5, and an empty
// nested group adds 0.
int32_t EPicture::CountChildrenDeep()
{
    int32_t count = 0;
    for (auto& child : m_children) {
        if (child->IsPicture())
            count += static_cast<EPicture&>(*child).CountChildrenDeep();
        else
            ++count;
    }
    return count;
}

IRect EPicture::FindSmallestChildRect()
{
    IRect result;
    bool found = false;
    for (auto& child : m_children) {
        IRect r;
        if (child->IsPicture()) {
            auto& group = static_cast<EPicture&>(*child);
            // An empty nested group has no leaf to offer; its empty rectangle would win every
            // comparison.
            if (group.m_children.empty())
                continue;
            r = group.FindSmallestChildRect();
        } else {
            r = child->GetBoundRect(false);
        }
        // Both sides must be smaller, so the result depends on the order: after a 10 by 10 leaf,
        // one 5 wide and 20 high does not replace it. Equal sizes keep the earlier leaf.
        if (!found || (r.Height() < result.Height() && r.Width() < result.Width()))
            result = r;
        found = true;
    }
    return result;
}

void EPicture::SetGroupKind(int32_t kind)
{
    if (m_groupKind != Plain) {
        m_groupKind = kind;
        // The outline stamp holds no group kind, so the change must be made known through the
        // generation.
        Touched();
    }
}

// ---- Copies -------------------------------------------------------------------------------------

namespace {

// Groups being cloned inside one another. The outermost clone gives its line style to the
// whole copied subtree once; doing it again at every level would make a clone's cost grow
// with the square of the nesting.
thread_local int groupsBeingCloned = 0;

} // namespace

std::unique_ptr<SElem> EPicture::Clone()
{
    ++groupsBeingCloned;
    // The destructor lowers the counter on every way out, an exception included; otherwise later
    // clones on this thread would no longer count as outermost.
    struct Leave {
        ~Leave() { --groupsBeingCloned; }
    } leave;
    // For a group inside a group the counter is 1 in the outer call and 2 in the nested one, which
    // comes here through AddChildCopy.
    const bool outermost = groupsBeingCloned == 1;
    const IRect r = GetBoundRect(false);
    auto copy = std::make_unique<EPicture>(r.left, r.top, r.right, r.bottom, Plain);
    copy->m_tag2 = m_tag2;
    copy->m_undoList.clear();
    copy->m_redoList.clear();

    // The children are copied as they are; the copies, not the originals, take the group's
    // deleted state (copies never carry undo history).
    for (auto& child : m_children) {
        // If nothing was appended, back() would be the child before, or not exist at all in an
        // empty array.
        const std::size_t before = copy->m_children.size();
        copy->AddChildCopy(*child, nullptr);
        if (copy->m_children.size() > before)
            copy->m_children.back()->m_deleted = m_deleted;
    }

    if (outermost) {
        copy->SetLineCap(GetLineCap());
        copy->SetLineJoin(GetLineJoin());
        copy->SetMiterLimit(GetMiterLimit());
    } else {
        // The qualified calls bypass this class's overrides and set the style on the nested group
        // alone; the outermost clone covers the subtree later.
        copy->SElem::SetLineCap(GetLineCap());
        copy->SElem::SetLineJoin(GetLineJoin());
        copy->SElem::SetMiterLimit(GetMiterLimit());
    }

    copy->Select(false);
    copy->m_deleted = m_deleted;
    // Assigned directly, because SetGroupKind leaves a plain group plain and the copy was built as
    // Plain.
    copy->m_groupKind = m_groupKind;
    copy->m_undoAction = 0;
    copy->m_undoLevel = 0;
    copy->m_doc = m_doc;

    copy->InfoText(11) = InfoText(11);
    copy->m_infoNumber = m_infoNumber;
    copy->m_infoValue = m_infoValue;
    // With text 11 above, these are the texts carried over; the rest keep what the constructor
    // gave them, such as text 9 from ResetInfo.
    for (int n = 1; n <= 7; ++n)
        copy->InfoText(n) = InfoText(n);
    copy->m_infoFlag = m_infoFlag;

    copy->ResetMachining();
    return copy;
}

void EPicture::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const EPicture*>(&other);
    // Copying a group onto itself must stop here, since the children are cleared below before the
    // source's are read.
    if (!source || source == this)
        return;
    // The source is only read, but the getters and the copying of children are not const.
    auto& from = const_cast<EPicture&>(*source);

    SetBoundRect(from.GetBoundRect(false));
    m_children.clear();
    for (auto& child : from.m_children)
        AddChildCopy(*child, nullptr);

    Select(false);
    m_deleted = from.m_deleted;
    m_doc = from.m_doc;
    // Set directly, as in Clone, so that a plain target can become a transparency group.
    m_groupKind = from.m_groupKind;
    m_orderCounter = from.m_orderCounter;
    m_undoAction = 0;
    m_undoLevel = 0;
    InfoText(11) = from.InfoText(11);

    ResetMachining();

    SetLineCap(from.GetLineCap());
    SetLineJoin(from.GetLineJoin());
    SetMiterLimit(from.GetMiterLimit());
    Touched();
}

// ---- Small overrides ----------------------------------------------------------------------------

plat::ClassInfo& EPicture::SetSchema(uint32_t schema)
{
    plat::ClassInfo& info = SElem::SetSchema(schema);
    for (auto& child : m_children)
        child->SetSchema(schema);
    return info;
}

bool EPicture::IsSameKind(const SElem* other) const
{
    return dynamic_cast<const EPicture*>(other) != nullptr;
}

bool EPicture::IsSelected()
{
    return m_selected != 0;
}

bool EPicture::IsPicture()
{
    return true;
}

// False even for a point within the bounds; hits on a group go through HitTest, which has the
// view.
bool EPicture::IsPointInside(int32_t, int32_t)
{
    return false;
}

// Looks at direct children only, which is enough to find any nesting; true for an empty group.
bool EPicture::HasNoNestedGroups()
{
    return std::none_of(m_children.begin(), m_children.end(), [](auto& c) { return c->IsPicture(); });
}

SElem* EPicture::GetLastChild()
{
    return m_children.empty() ? nullptr : m_children.back().get();
}

int32_t EPicture::GetPlaceableCount() const
{
    return std::max(GetChildCount(), 0);
}

int32_t EPicture::PurgeNestedGroups()
{
    for (auto& child : m_children)
        if (child->IsPicture())
            static_cast<EPicture&>(*child).PurgeNestedGroups();
    return GetChildCount();
}

bool EPicture::AppendChildCopiesFrom(EPicture& other)
{
    if (m_groupKind != EvenOdd && m_groupKind != NonZero)
        return false;
    if (m_children.empty() || !other.HasNoNestedGroups())
        return false;
    // Taken first: the other group may be this one.
    std::vector<SElem*> sources;
    // Appending to the array while walking it would invalidate the loop's iterators when both
    // groups are the same. The gathered pointers stay good, and three children become six instead
    // of growing without end.
    for (auto& child : other.m_children)
        sources.push_back(child.get());
    for (SElem* child : sources)
        AddChildCopy(*child, nullptr);
    // AddChildCopy leaves the bounds to its caller, so they are brought up to date once, after the
    // last copy.
    Recalc(0);
    return true;
}
