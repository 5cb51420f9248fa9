// The group as flat lists of its leaves, depth first in drawing order: for the cutter (one
// colour at a time, every shape with a cuttable pen), the exporters, the colour panel and the
// logo shape matcher; and the group in Illustrator and EPS files.

#include "elements/EPicture.h"

#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/GroupLeafServices.h"
#include "elements/PostScriptOutput.h"

#include <algorithm>

namespace {

// All three colour bytes are at their maximum, so the byte order of the colour type makes no
// difference to this value.
constexpr plat::gdi::Color White = 0xFFFFFF;

// What the logo shape matcher can compare: this many paths, and this many points once paths
// longer than the simplification threshold have been simplified.
constexpr std::size_t MaxMatcherPaths = 51;
// A path has to exceed this to set off the simplification: one of exactly 2000 points does not,
// one of 2001 does.
constexpr std::size_t PointsBeforeSimplify = 2000;
constexpr std::size_t MaxMatcherPoints = 1999;

// The shape matcher ignores white-filled paths: they are the background of a logo.
bool IsMatcherPath(SElem& leaf)
{
    // Both conditions on the brush are needed: a path whose brush is not solid still counts, even
    // when its stored brush colour happens to be white.
    return leaf.IsPath() &&
           !(leaf.GetBrushStyle() == plat::gdi::brush::Solid && leaf.GetBrushColor() == White);
}

// Calls `visit` with every leaf of the tree, nested groups entered where they stand.
template <typename Visit> void ForEachLeaf(EPicture& group, Visit visit)
{
    for (auto& child : group.m_children) {
        if (child->IsPicture())
            ForEachLeaf(static_cast<EPicture&>(*child), visit);
        else
            visit(*child);
    }
}

// Ownership moves from the element pointer to the path pointer, and null stays null. The cast is
// not checked at run time, so a caller must already know that the element is a path, as
// GetNormalizedOutline does through IsMatcherPath.
std::unique_ptr<EPath> AsPath(std::unique_ptr<SElem> element)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(element.release()));
}

} // namespace

// ---- Cutting ---------------------------------------------------------------------------------------

void EPicture::AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings)
{
    for (auto& child : m_children)
        child->AppendToCutJob(context1, context2, output, settings);
}

// Changes the pens of the group's own leaves, whereas CollectCutElements works on clones. The
// result counts the direct children, so a group holding one nested group of five shapes returns 1.
int32_t EPicture::PrepareLeavesForCut()
{
    ForEachLeaf(*this, [](SElem& leaf) {
        // Asked before the pen is made solid, because the answer decides below whether the pen
        // colour has to come from the fill.
        const bool penWasNull = leaf.IsPenNull();
        leaf.SetPenStyle(plat::gdi::pen::Solid, 0);
        if (ETextLine* line = leaf.IsTextLine() ? leaf.GetTextLine() : nullptr)
            line->PrepareOutlinesForCut();
        else if (penWasNull)
            leaf.SetPenColor(leaf.GetBrushColor(), 0);
        leaf.SetPenWidth(1, 0);
    });
    return GetChildCount();
}

// Appends to the list and never clears it, so nested groups and repeated calls with other colours
// can share one list. The return value is the number of direct children, not of the elements
// appended.
int32_t EPicture::CollectCutElements(ElemList& list, plat::gdi::Color colour)
{
    for (auto& child : m_children) {
        if (child->IsPicture()) {
            static_cast<EPicture&>(*child).CollectCutElements(list, colour);
        } else if (ETextLine* line = child->IsTextLine() ? child->GetTextLine() : nullptr) {
            // The characters of a line can differ in colour, so the line itself picks those that
            // match instead of being compared as a whole.
            line->ExtractCharacterPathsByColor(list, colour);
        } else if (!child->IsBitmap()) {
            std::unique_ptr<SElem> clone = child->Clone();
            if (!clone)
                continue;
            // A shape without pen is cut along its outline in its fill colour.
            if (clone->IsPenNull()) {
                // The pen is set on the clone before the colour comparison, so a shape without pen
                // and with fill 0x0000FF is found when 0x0000FF is asked for. The shape in the
                // group keeps its null pen.
                clone->SetPenStyle(plat::gdi::pen::Solid, 0);
                clone->SetPenColor(clone->GetBrushColor(), 0);
            }
            if (clone->GetPenColor() == colour) {
                clone->m_undoLevel = 0;
                list.push_back(std::move(clone));
            }
        }
    }
    return GetChildCount();
}

int32_t EPicture::CloneLeavesForOutput(void* unused, ElemList& list, bool selectedOnly)
{
    for (auto& child : m_children) {
        if (child->IsPicture()) {
            static_cast<EPicture&>(*child).CloneLeavesForOutput(unused, list, selectedOnly);
            continue;
        }
        // The leaf's own selection mark decides here; that of the group around it is not looked
        // at.
        if (child->IsBitmap() || (selectedOnly && child->m_selected == 0))
            continue;
        std::unique_ptr<SElem> clone = child->Clone();
        if (!clone)
            continue;
        if (selectedOnly)
            clone->Select(true);
        clone->m_undoLevel = 0;
        list.push_back(std::move(clone));
    }
    return GetChildCount();
}

// ---- Colours -------------------------------------------------------------------------------------

void EPicture::CollectColors(std::vector<plat::gdi::Color>& colours)
{
    // Keeps the order of first appearance and counts colours already in the vector as present:
    // red, blue, red gives red, blue. Nested groups therefore add no repeats.
    auto add = [&colours](plat::gdi::Color colour) {
        if (std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    };
    ForEachLeaf(*this, [&](SElem& leaf) {
        if (leaf.IsBitmap())
            return;
        if (ETextLine* line = leaf.IsTextLine() ? leaf.GetTextLine() : nullptr) {
            std::vector<plat::gdi::Color> characters;
            line->CollectCutColors(characters);
            for (plat::gdi::Color colour : characters)
                add(colour);
            return;
        }
        // The same choice as in CollectCutElements, so a colour listed here for a shape finds that
        // shape again when it is cut.
        add(leaf.IsPenNull() ? leaf.GetBrushColor() : leaf.GetPenColor());
    });
}

int32_t EPicture::OutlineFromFill()
{
    ForEachLeaf(*this, [](SElem& leaf) {
        if (!leaf.IsFilled())
            return;
        // Only a null pen is replaced; a pen with another style keeps it and just changes colour.
        if (leaf.GetPenStyle() == plat::gdi::pen::Null)
            leaf.SetPenStyle(plat::gdi::pen::Solid, 0);
        auto* shape = dynamic_cast<EShape*>(&leaf);
        // A gradient has no single fill colour to take over, so its outline becomes black (0).
        // Leaves that are not an EShape fail the cast and count as having no gradient.
        const bool gradient = shape && shape->m_gradientFlag != 0;
        leaf.SetPenColor(gradient ? 0 : leaf.GetBrushColor(), 0);
    });
    return GetChildCount();
}

int32_t EPicture::FillFromOutline()
{
    ForEachLeaf(*this, [](SElem& leaf) {
        // Without a pen there is no outline colour to use, so such a leaf keeps the fill it has.
        if (leaf.IsPenNull())
            return;
        leaf.SetBrushStyle(plat::gdi::brush::Solid, 0);
        leaf.SetBrushColor(leaf.GetPenColor(), 0);
    });
    return GetChildCount();
}

// ---- Flat lists --------------------------------------------------------------------------------------

void EPicture::CloneChildrenFlat(ElemList& list, bool keep)
{
    for (auto& child : m_children) {
        const bool group = child->IsPicture();
        if (!group || (keep && static_cast<EPicture&>(*child).m_groupKind >= EvenOdd)) {
            std::unique_ptr<SElem> clone = child->Clone();
            if (!clone)
                continue;
            // The clone takes the selection of the group that directly holds it; for a nested
            // group that was entered, this is the nested group's own state.
            clone->Select(IsSelected());
            list.push_back(std::move(clone));
        } else {
            // The flag is not handed down: a group that would be kept as a direct child is taken
            // apart when it stands inside another group that is being flattened.
            static_cast<EPicture&>(*child).CloneChildrenFlat(list, false);
        }
    }
}

// The list borrows its pointers from the group, which goes on owning the elements. They are valid
// only until the child in question is removed or destroyed.
int32_t EPicture::ListChildrenFlat(std::vector<SElem*>& list, bool keep)
{
    for (auto& child : m_children) {
        const bool group = child->IsPicture();
        if (!group || (keep && static_cast<EPicture&>(*child).m_groupKind >= NonZero))
            list.push_back(child.get());
        else
            static_cast<EPicture&>(*child).ListChildrenFlat(list, false);
    }
    return GetChildCount();
}

bool EPicture::CollectOutputPaths(ElemList& list)
{
    const bool selected = IsSelected();
    auto appendTextPaths = [&](SElem& textLine, bool keepSmall) {
        PathCopies glyphs;
        if (ETextLine* line = textLine.GetTextLine())
            line->ConvertToPaths(nullptr, nullptr, glyphs);
        for (auto& glyph : glyphs) {
            if (keepSmall) {
                std::unique_ptr<SElem> clone = glyph->Clone();
                clone->Select(selected);
                list.push_back(std::move(clone));
                continue;
            }
            // With keepSmall off, a glyph with at most one entry in its kinds is dropped, having
            // no segment to output.
            if (glyph->m_kinds.size() <= 1)
                continue;
            EPath copy;
            copy.CopyPathData(*glyph);
            // An outline that ends on its starting point is marked closed, for example (0,0),
            // (10,0), (10,10), (0,0). This is done before the segments are rebuilt.
            if (!copy.m_points.empty() && copy.m_points.front() == copy.m_points.back())
                copy.m_closed = 1;
            copy.RebuildSegments();
            // The working copy is a local object that dies at the end of this pass, so the list
            // receives a clone it can own.
            list.push_back(copy.Clone());
        }
    };

    for (auto& child : m_children) {
        SElem& leaf = *child;
        if (leaf.IsPicture()) {
            static_cast<EPicture&>(leaf).CollectOutputPaths(list);
        } else if (leaf.IsBitmap()) {
            continue;
        } else if (leaf.IsEllipse() || leaf.IsCircle()) {
            if (std::unique_ptr<EPath> path = leaf.CreatePathCopy(0, 100))
                list.push_back(std::move(path));
        } else if (leaf.IsPath()) {
            if (std::unique_ptr<SElem> clone = leaf.Clone())
                list.push_back(std::move(clone));
        } else if (leaf.IsTextLine()) {
            appendTextPaths(leaf, true);
        } else if (auto* super = dynamic_cast<CSuperPath*>(&leaf)) {
            EPath* path = super->m_path.get();
            ETextLine* textLine = super->m_shownText.get();
            // This marks the element in the group itself, not a copy, and the same happens to its
            // path and text below. They remain selected after the call.
            leaf.Select(true);
            if (path) {
                path->Select(true);
                std::unique_ptr<SElem> intermediate = path->Clone();
                intermediate->Select(true);
                intermediate->Recalc(0);
                list.push_back(intermediate->Clone());
            }
            if (textLine) {
                textLine->Select(true);
                appendTextPaths(*textLine, false);
            }
        }
    }
    return true;
}

// ---- Logo shape matcher --------------------------------------------------------------------------

bool EPicture::ConvertToPathArray(std::vector<std::unique_ptr<EPath>>& paths)
{
    // ForEachLeaf cannot be stopped early, so once this is set the remaining leaves return at
    // once.
    bool tooComplex = false;
    ForEachLeaf(*this, [&](SElem& leaf) {
        if (tooComplex || leaf.m_deleted != 0 || !IsMatcherPath(leaf))
            return;
        auto copy = std::make_unique<EPath>();
        copy->CopyFrom(leaf);
        copy->Recalc(0);
        copy->Flatten(1.0);
        copy->SimplifyPolyline(55);
        copy->CreateFlatCopy(0);
        paths.push_back(std::move(copy));

        // Tested after the path is added: 51 paths pass, the 52nd ends the work. The paths
        // gathered so far stay in the caller's vector even when the result is false.
        if (paths.size() > MaxMatcherPaths) {
            tooComplex = true;
            return;
        }
        const bool large = std::any_of(paths.begin(), paths.end(), [](const auto& p) {
            return p->m_points.size() > PointsBeforeSimplify;
        });
        if (!large)
            return;
        std::size_t total = 0;
        for (auto& p : paths) {
            p->Simplify(true, true, true);
            // Counts one less than the points of each path, so paths of 1500 and 500 points give
            // 1499 + 499 = 1998, which passes. The size is unsigned, so an empty path needs its
            // own case: 0 - 1 would wrap to a huge number.
            total += p->m_points.empty() ? 0 : p->m_points.size() - 1;
        }
        if (total > MaxMatcherPoints)
            tooComplex = true;
    });
    return !tooComplex && !paths.empty();
}

// The points of all paths lie end to end, and counts tells where to divide them: with 5 and 4, the
// first five points are one path and the next four another. The result is true even when nothing
// was appended.
bool EPicture::GetNormalizedOutline(int32_t, PointList& points, std::vector<int32_t>& counts)
{
    // Worked on copies: the matcher must not change the logo it looks at.
    ForEachLeaf(*this, [&](SElem& leaf) {
        if (!IsMatcherPath(leaf))
            return;
        std::unique_ptr<EPath> copy = AsPath(leaf.Clone());
        if (!copy)
            return;
        copy->Flatten(1.0);
        copy->SimplifyPolyline(55);
        copy->CreateFlatCopy(0);
        copy->Recalc(0);
        const IRect r = copy->GetBoundRect(false);
        // Both sides must be small for a path to be dropped: 10 by 10 goes, while a thin bar of
        // 200 by 3 stays.
        if (r.Height() <= 10 && r.Width() <= 10)
            return;
        points.insert(points.end(), copy->m_points.begin(), copy->m_points.end());
        counts.push_back(static_cast<int32_t>(copy->m_points.size()));
    });
    return true;
}

// ---- PostScript -------------------------------------------------------------------------------------

void EPicture::WritePostScriptPath(PostScriptOutput* prn, int32_t option)
{
    if (!prn)
        return;
    // In Illustrator's format u and U enclose a group, *u and *U a compound path, and XR sets the
    // fill rule, 1 for even-odd and 0 for non-zero. The closing operator below must match the one
    // written here; a group of another kind gets neither.
    if (m_groupKind == Plain)
        prn->WriteString("u\n");
    else if (m_groupKind == EvenOdd)
        prn->WriteString("1 XR\n*u\n");
    else if (m_groupKind == NonZero)
        prn->WriteString("0 XR\n*u\n");
    for (auto& child : m_children)
        child->WritePostScriptPath(prn, option);
    if (m_groupKind == Plain)
        prn->WriteString("U\n");
    else if (m_groupKind == EvenOdd || m_groupKind == NonZero)
        prn->WriteString("*U\n");
}

void EPicture::WritePostScriptPaint(PostScriptOutput* prn, int32_t)
{
    if (!prn)
        return;
    const int32_t count = GetChildCount();
    for (int32_t i = 0; i < count; ++i) {
        SElem& child = *m_children[static_cast<std::size_t>(i)];
        // A nested group is painted by its own call, which goes by its own kind; the 1 passed
        // along matters only to leaves.
        if (m_groupKind == Plain || child.IsPicture()) {
            child.WritePostScriptPaint(prn, 1);
            continue;
        }
        // The leaves build one path, which the last one paints with its own colours.
        if (i == 0)
            prn->WriteString("n\n");
        // Zero means that the leaf only adds to the path. An even-odd group of three leaves passes
        // 0, 0, 2, and a non-zero one 0, 0, 1.
        int32_t rule = 0;
        if (i == count - 1)
            rule = m_groupKind == EvenOdd ? 2 : 1;
        child.WritePostScriptPaint(prn, rule);
    }
}
