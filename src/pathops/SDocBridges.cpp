// Stencil bridges: a bar drawn across a letter or shape that holds its island to the rest of
// the material, merged with the paths the line crosses; and the join of two crossed paths along
// a line for the closed scissors' plain mode.

#include "document/SDoc.h"

#include "PathCommandStrings.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/PathEngineConversion.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

namespace {

constexpr const char* CrossTwoPathsMessage = "The line must cross only two different paths  ";
constexpr int32_t DefaultBridgeWidth = 250;
constexpr int32_t RepaintMargin = 10000;

EPath* LivePath(SElem* element)
{
    if (!element || element->m_deleted || !element->IsPath())
        return nullptr;
    return dynamic_cast<EPath*>(element);
}

// The number of times the line crosses the path.
int CrossingCount(const EPath& path, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    DoubleChemin engine;
    return LoadWithLineCrossings(engine, path, x1, y1, x2, y2);
}

// A closed path ready to be merged: a path made by the booleans starts at its leftmost line
// vertex when that lies left of its start.
void MoveStartLeft(EPath& path)
{
    if (path.m_booleanMark > 1)
        return;
    const int32_t segment = path.FindLeftmostLineEnd();
    if (segment > 0 && segment + 1 < static_cast<int32_t>(path.m_kinds.size()))
        path.MoveStartTo(segment + 1);
}

} // namespace

void SDoc::AddBridges(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      bool join)
{
    const IRect lineBox = Inflated(NormalizedRect(x1, y1, x2, y2), 2);
    bool levelOpen = false;
    // Every change of one bridge goes into one undo level.
    auto record = [&](SElem* element, bool deleteIt) {
        SaveUndoState(element, deleteIt, IDS_UNDO_WELD, !levelOpen);
        levelOpen = true;
    };
    auto repaint = [&](int32_t margin) {
        if (view)
            InvalidateArea(view, Inflated(lineBox, margin));
    };

    // Step 1: shapes under the line become paths, so that the bar can be merged with them.
    std::vector<std::unique_ptr<EPath>> converted;
    for (auto& owner : elements) {
        SElem* element = owner.get();
        if (element->m_deleted || !RectsOverlap(Normalized(element->GetBoundRect(false)), lineBox))
            continue;
        if (element->IsTextLine()) {
            ETextLine* line = element->GetTextLine();
            if (!line)
                continue;
            std::vector<std::unique_ptr<EPath>> outlines;
            line->ConvertToPaths(view, dc, outlines);
            // A text line whose characters the line does not cross keeps its text.
            bool crossed = false;
            for (auto& outline : outlines)
                crossed = crossed || CrossingCount(*outline, x1, y1, x2, y2) > 0;
            if (!crossed)
                continue;
            record(element, true);
            for (auto& outline : outlines)
                converted.push_back(std::move(outline));
        } else if (element->IsEllipse() || element->IsCircle()) {
            std::unique_ptr<EPath> flat =
                element->IsEllipse() ? element->CreateFlatPathCopy(100) : element->CreatePathCopy(0, 100);
            if (!flat)
                continue;
            flat->ReducePolylinePoints(CurrentSettings().segmentTolerance, false);
            flat->SmoothToBeziers(1);
            record(element, true);
            converted.push_back(std::move(flat));
        }
    }
    for (auto& path : converted) {
        path->Recalc(0);
        AddElement(path->Clone(), !levelOpen);
        levelOpen = true;
    }

    // Step 2: the paths the line crosses exactly once: the first of the list and the last.
    EPath* first = nullptr;
    EPath* second = nullptr;
    for (auto& owner : elements) {
        EPath* path = LivePath(owner.get());
        if (!path || !RectsOverlap(Normalized(path->GetBoundRect(false)), lineBox))
            continue;
        if (CrossingCount(*path, x1, y1, x2, y2) != 1)
            continue;
        (first ? second : first) = path;
    }

    const int32_t width = plat::Profile::Application().GetInt("Settings", "Bridge", DefaultBridgeWidth);
    if (!first) {
        plat::ui::ShowMessage(CrossTwoPathsMessage, plat::ui::Buttons::Ok);
        repaint(RepaintMargin);
        return;
    }
    EPath bar(x1, y1, x2, y2, static_cast<double>(width));
    // The result replaces the crossed paths; when nothing comes out they stay as they were.
    auto place = [&](std::unique_ptr<EPath> result, std::initializer_list<EPath*> replaced) {
        if (!result)
            return false;
        for (EPath* path : replaced)
            record(path, true);
        MoveStartLeft(*result);
        AddElement(result->Clone(), false);
        return true;
    };

    if (!second) {
        place(first->UnionWith(bar), {first});
        repaint(RepaintMargin);
        return;
    }

    const bool boundsMeet =
        RectsOverlap(Normalized(first->GetBoundRect(false)), Normalized(second->GetBoundRect(false)));
    if (boundsMeet && join) {
        DoubleChemin firstList;
        LoadFromPath(firstList, *first, 1.0, 0, false, 0);
        const int firstCount = firstList.InsertLineCrossings(x1, y1, x2, y2);
        if (first->m_clockwise == second->m_clockwise) {
            record(second, false);
            second->CreateFlatCopy(first->m_clockwise == 1 ? 0 : 1);
        }
        DoubleChemin secondList;
        LoadFromPath(secondList, *second, 1.0, 0, false, 0);
        const int secondCount = secondList.InsertLineCrossings(x1, y1, x2, y2);
        if (firstCount == secondCount && firstCount > 0) {
            DoubleChemin joined = firstList.JoinAtCrossings(secondList);
            auto path = std::make_unique<EPath>();
            StoreToPath(joined, *path, 0);
            path->Recalc(0);
            path->m_closed = 1;
            record(first, true);
            record(second, true);
            AddElement(path->Clone(), false);
        }
        return;
    }
    if (boundsMeet) {
        // An outline with its hole: the outline less the hole and the bar, so that the bar's
        // strip ties the island to the material around it.
        for (auto [outer, inner] : {std::pair{first, second}, std::pair{second, first}}) {
            DoubleChemin outerList;
            LoadFromPath(outerList, *outer, 1.0, 0, false, 0);
            if (inner->m_points.empty() ||
                outerList.ContainsPoint(inner->m_points[0].x, inner->m_points[0].y) == 0)
                continue;
            std::unique_ptr<EPath> widened = inner->UnionWith(bar);
            std::unique_ptr<EPath> result = widened ? outer->SubtractPath(*widened) : nullptr;
            repaint(0);
            if (!place(std::move(result), {first, second}))
                plat::ui::ShowMessage(CrossTwoPathsMessage, plat::ui::Buttons::Ok);
            return;
        }
    }
    std::unique_ptr<EPath> withBar = first->UnionWith(bar);
    std::unique_ptr<EPath> result = withBar ? second->UnionWith(*withBar) : nullptr;
    repaint(RepaintMargin);
    if (!place(std::move(result), {first, second})) {
        plat::ui::ShowMessage(CrossTwoPathsMessage, plat::ui::Buttons::Ok);
        repaint(RepaintMargin);
    }
}
