// The selection as double-precision outlines for the 3-D tools: settled directions and
// outer/hole marks for the perspective extrusion, and hidden sources for the 3-D rotation.

#include "document/SDoc.h"

#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/PathEngineConversion.h"
#include "elements/PathList.h"
#include "elements/PictureDouble.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "pathops/SelectionStrings.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"

#include <memory>
#include <vector>

namespace {

// The tag of elements hidden while the 3-D rotation tool works on their copies.
constexpr int32_t RotationHiddenTag = 500;

std::unique_ptr<EPath> CopyOf(const EPath& path)
{
    auto copy = std::make_unique<EPath>();
    copy->CopyPathData(path);
    return copy;
}

// The pointers are borrowed and keep the order of the list, so an index into one is valid in the
// other. The list must outlive them.
std::vector<EPath*> Pointers(const PathList& paths)
{
    std::vector<EPath*> pointers;
    for (const auto& path : paths)
        pointers.push_back(path.get());
    return pointers;
}

// The outline of a settled path: outer outlines run counter-clockwise and are marked 1, holes
// run clockwise and are marked 0.
DoubleChemin SettledOutline(EPath& path, bool outer, int groupIds)
{
    // A direction of 0 counts as counter-clockwise: an outer outline with 0 is left alone, a hole
    // with 0 is reversed. The path itself is changed, so callers pass a copy, with m_clockwise
    // already settled.
    if (outer ? path.m_clockwise > 0 : path.m_clockwise <= 0)
        path.Reverse();
    DoubleChemin engine;
    engine.silhouetteMark = outer ? 1 : 0;
    LoadFromPath(engine, path, 1.0, groupIds, false, 0);
    // Set again after loading, so that the returned outline carries the mark whatever the load
    // does to it.
    engine.silhouetteMark = outer ? 1 : 0;
    return engine;
}

// One record of closed copies of the paths, each judged against the others by `nesting` (1 an
// outer outline, 0 a hole, -1 left out) before it is recalculated, settled and loaded.
template <typename Nesting> PictureDouble SettledRecord(const PathList& paths, Nesting nesting)
{
    PictureDouble record;
    // The comparison set is the original paths, not the copies. Closing or reversing one copy
    // therefore can't affect how the next one is judged.
    std::vector<EPath*> others = Pointers(paths);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        std::unique_ptr<EPath> copy = CopyOf(*paths[k]);
        if (copy->m_closed == 0)
            copy->ClosePath();
        // The index k tells the test which entry of the set is the source of this copy. The copy
        // is closed by now, so an open path is judged as a closed shape.
        const int kind = nesting(*copy, others, static_cast<int32_t>(k));
        copy->Recalc(1);
        // A path judged -1 adds nothing, so the record can end up with fewer outlines than there
        // are paths, or with none.
        if (kind >= 0)
            record.AppendPath(SettledOutline(*copy, kind == 1, 1));
    }
    return record;
}

// The outlines of one character as the 3-D tools take them: its stored outline paths when
// `stored` and it has some (placed on the page), otherwise its attached outlines and its glyph
// as the text line gives them for that character.
PathList CharacterPaths(ETextLine& line, std::size_t index, bool stored, ViewMapping*, plat::gdi::DC* dc)
{
    PathList paths;
    CCaractere& character = line.m_chars[index];
    if (stored && !character.m_attachedPaths.empty()) {
        // The matrix is computed once per character and applied to copies, so the stored outlines
        // keep their own coordinates.
        const Matrice placement = line.AttachedOutlineMatrix(character);
        for (const EPath& attached : character.m_attachedPaths) {
            if (attached.m_kinds.empty())
                continue;
            std::unique_ptr<EPath> placed = CopyOf(attached);
            placed->ApplyMatrix(placement, 0);
            paths.push_back(std::move(placed));
        }
        return paths;
    }
    // Also reached when `stored` is true but this character has no outlines of its own, so a line
    // may mix both sources.
    line.GetCharacterPaths(dc, paths, 1, character, 0, 0);
    return paths;
}

bool HasStoredOutlines(const ETextLine& line)
{
    for (const CCaractere& c : line.m_chars)
        if (!c.m_attachedPaths.empty())
            return true;
    return false;
}

// One record per drawable character of the text line, empty when its font gives no outline.
void CollectTextOutlines(ETextLine& line, ViewMapping* view, plat::gdi::DC* dc,
                         std::vector<PictureDouble>& pictures)
{
    // Decided once for the whole line: a single character with stored outlines is enough to turn
    // it on, and a flagged path turns it off for every character.
    const bool stored = HasStoredOutlines(line) && !line.HasFlaggedPath();
    for (std::size_t i = 0; i < line.m_chars.size(); ++i) {
        if (!line.IsDrawableCharacter(line.m_chars[i]))
            continue;
        const PathList outlines = CharacterPaths(line, i, stored, view, dc);
        pictures.push_back(
            SettledRecord(outlines, [](EPath& copy, std::vector<EPath*>& others, int32_t index) {
                // Any non-zero count makes an outer outline and zero makes a hole. Nothing is left
                // out here, unlike the outlines of a group.
                return copy.CountNestingPaths(others, index) != 0 ? 1 : 0;
            }));
    }
}

} // namespace

// Appends to `pictures` without clearing it. The result is the first live selected element, even
// if it gave no outline, or null when nothing is selected; the document keeps ownership.
SElem* SDoc::CollectOutlines3d(ViewMapping* view, std::vector<PictureDouble>& pictures)
{
    plat::ui::WaitCursor wait;
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    SElem* first = nullptr;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (!first)
            first = &element;

        if (element.IsSuperPath()) {
            auto* composite = dynamic_cast<CSuperPath*>(&element);
            if (!composite || !composite->HasParts())
                continue;
            // Path and text are tested for their own selection, so a selected composite can give
            // the path, the text, both or neither.
            if (composite->m_path->IsSelected()) {
                std::unique_ptr<EPath> copy = CopyOf(*composite->m_path);
                // This copy isn't recalculated before SettledOutline tests its direction, so the
                // direction is taken from the source.
                copy->m_clockwise = composite->m_path->m_clockwise;
                PictureDouble record;
                record.AppendPath(SettledOutline(*copy, true, 1));
                pictures.push_back(record);
            }
            if (composite->m_shownText->IsSelected())
                CollectTextOutlines(*composite->m_shownText, view, dc.get(), pictures);
        } else if (element.IsTextLine()) {
            if (auto* line = dynamic_cast<ETextLine*>(&element))
                CollectTextOutlines(*line, view, dc.get(), pictures);
        } else if (element.IsPicture()) {
            auto* group = dynamic_cast<EPicture*>(&element);
            if (!group)
                continue;
            SElem::ElemList listed;
            group->CollectOutputPaths(listed);
            PathList paths;
            // The group's paths are copied before FreeList releases the list, so `paths` doesn't
            // depend on it afterwards.
            for (auto& listedElement : listed)
                if (auto* path = dynamic_cast<EPath*>(listedElement.get()))
                    paths.push_back(CopyOf(*path));
            FreeList(listed);
            // Holes, and islands inside holes, are not extruded.
            pictures.push_back(
                SettledRecord(paths, [](EPath& copy, std::vector<EPath*>& others, int32_t index) {
                    return copy.IsOutsideAllPaths(others, index) != 0 ? 1 : -1;
                }));
        } else if (element.IsPath()) {
            // Rebuilding and reversing work on the clone, leaving the drawn element as it is.
            // `path` points into the clone, which must live until the outline has been loaded.
            std::unique_ptr<SElem> clone = element.Clone();
            auto* path = dynamic_cast<EPath*>(clone.get());
            if (!path)
                continue;
            path->RebuildSegments();
            PictureDouble record;
            record.AppendPath(SettledOutline(*path, true, 1));
            pictures.push_back(record);
        } else if (element.IsCircle() || element.IsEllipse()) {
            std::unique_ptr<EPath> flat = element.CreateFlatPathCopy(element.IsCircle() ? 100 : 30);
            if (!flat)
                continue;
            PictureDouble record;
            record.AppendPath(SettledOutline(*flat, true, 1));
            pictures.push_back(record);
        }
    }
    return first;
}

// ---- Preparation for the 3-D rotation -------------------------------------------------------------

namespace {

// Used for whole elements; characters of a text line get their style from CopyCharacterStyle
// instead.
PictureDouble WithAttributesOf(SElem& element)
{
    PictureDouble copy;
    copy.m_penColor = element.GetPenColor();
    copy.m_penStyle = element.GetPenStyle();
    copy.m_brushStyle = element.GetBrushStyle();
    copy.m_penWidth = element.GetPenWidth();
    copy.m_brushColor = element.GetBrushColor();
    copy.m_brushHatch = element.GetBrushHatch();
    return copy;
}

// Unlike SettledOutline, this keeps the path's direction as it stands and sets no outer or hole
// mark, and the path isn't modified.
DoubleChemin Loaded(const EPath& path, int groupIds)
{
    DoubleChemin engine;
    LoadFromPath(engine, path, 1.0, groupIds, false, 0);
    return engine;
}

} // namespace

// `copies` is appended to, while `area` starts empty. `colour` is overwritten by each selected
// element, so the last one decides, and it keeps the caller's value when nothing is selected.
void SDoc::PrepareRotation3d(ViewMapping* view, std::vector<PictureDouble>& copies, IRect& area, uint32_t& colour)
{
    // Has to come before the loop, which hides the sources by marking them deleted.
    SaveUndoSelection(false, IDS_UNDO_ROTATION_3D, true);
    area = IRect{};
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    // The characters are measured on the context the tool draws its feedback on.
    if (dc) {
        view->OnPrepareDC(*dc);
        // Comes after OnPrepareDC, so that an origin set there doesn't remain in force.
        dc->SetViewportOrg(0, 0);
        dc->SetROP2(plat::gdi::rop::NotXorPen);
    }
    for (auto& item : elements) {
        SElem& element = *item;
        // Cleared on every element, deleted and unselected ones included, so that after the loop
        // the hidden tag marks only what this call has hidden.
        element.m_tag = 0;
        if (element.m_deleted || !element.IsSelected())
            continue;
        colour = element.IsBrushNull() ? 0 : element.GetBrushColor();
        area = UnionRects(area, element.GetBoundRect(false));

        bool hide = false;
        if (element.IsTextLine()) {
            auto* line = dynamic_cast<ETextLine*>(&element);
            if (!line)
                continue;
            for (std::size_t i = 0; i < line->m_chars.size(); ++i) {
                if (!line->IsDrawableCharacter(line->m_chars[i]))
                    continue;
                PictureDouble copy;
                // Passing false skips the branch for stored outlines, so the text line itself
                // supplies the paths of each character.
                for (const auto& outline : CharacterPaths(*line, i, false, view, dc.get()))
                    copy.AppendPath(Loaded(*outline, 1));
                line->CopyCharacterStyle(copy, static_cast<int32_t>(i));
                copies.push_back(copy);
            }
            hide = true;
        } else if (element.IsPath()) {
            auto* path = dynamic_cast<EPath*>(&element);
            if (!path)
                continue;
            PictureDouble copy = WithAttributesOf(element);
            copy.AppendPath(Loaded(*path, 0));
            copies.push_back(copy);
            hide = true;
        } else if (element.IsEllipse() || element.IsCircle()) {
            // When no flat path can be made, the element is neither copied nor hidden and stays
            // visible in the drawing.
            if (std::unique_ptr<EPath> flat = element.CreatePathCopy(0, 100)) {
                PictureDouble copy = WithAttributesOf(element);
                copy.AppendPath(Loaded(*flat, 1));
                copies.push_back(copy);
                hide = true;
            }
        }
        if (hide) {
            // The element stays in the list and is only marked, so the loop isn't disturbed, and
            // the tag tells it apart from elements that were deleted before.
            element.m_tag = RotationHiddenTag;
            element.m_deleted = 1;
        }
    }
    // Waits until the loop is done, when all the hidden elements carry their deleted mark.
    RecomputeSelectionKinds(elements);
    if (view && area != IRect{}) {
        const IRect converted = view->DocRectToClient(area);
        // The conversion may swap edges when an axis runs the other way, so they are put in order
        // first: a top of 200 and a bottom of 50 become 50 and 200.
        view->InvalidateArea(NormalizedRect(converted.left, converted.top, converted.right, converted.bottom),
                             true);
    }
}
