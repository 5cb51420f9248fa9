// Print-and-cut marks: four black squares around the job, or the three corner marks of a cutter
// that reads corners, and how the cut job finds the outer size of the mark set again, from the
// marks or from squares drawn elsewhere.

#include "document/SDoc.h"

#include "cutting/elements/CCutInfo.h"
#include "cutting/CRegistre.h"
#include "elements/EPicture.h"
#include "elements/ViewMapping.h"
#include "geometry/GeometrySettings.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t SideMargin = 11218; // 1.12189 inch
constexpr int32_t MarkOffset = 1181;  // 0.11811 inch
constexpr double MarkOffsetReal = 1181.1;
constexpr double TallJobLimit = 3.937;    // inches
constexpr int32_t TallJobDrop = 19685;    // 1.9685 inch
constexpr double SquareSize = 1181.1;     // 0.11811 inch
constexpr double PlainTolerance = 40.0;   // a square of its own
constexpr double GroupTolerance = 59.055; // 5 % of the square, for a square inside a group
constexpr int32_t EdgeTolerance = 20;

bool IsSquareSized(const IRect& r, double tolerance)
{
    return std::abs(r.Height() - SquareSize) < tolerance && std::abs(r.Width() - SquareSize) < tolerance;
}

bool TouchesSideEdge(const IRect& r, const IRect& drawing)
{
    return std::abs(r.left - drawing.left) < EdgeTolerance ||
           std::abs(r.right - drawing.right) < EdgeTolerance;
}

// The squares found so far; a square already found is not taken twice.
struct Candidates {
    IRect squares[4];
    int32_t count = 0;

    bool Holds(const IRect& r) const
    {
        for (int32_t i = 0; i < count; ++i)
            if (squares[i] == r)
                return true;
        return false;
    }
    IRect Union(int32_t n) const
    {
        IRect all = squares[0];
        for (int32_t i = 1; i < n; ++i)
            all = UnionRects(all, squares[i]);
        return all;
    }
};

} // namespace

void SDoc::AddCropMarks(ViewMapping* view)
{
    const IRect selection = GetSelectionBounds(false, 0, false);
    if (selection.Width() <= 0 || selection.Height() <= 0)
        return;
    HideTracker(view);

    const int32_t left = selection.left - SideMargin;
    const int32_t right = selection.right + SideMargin + MarkOffset;
    const int32_t top = selection.top - SideMargin;
    int32_t bottom = selection.bottom;
    // On a tall job the upper marks come down, nearer the middle of the sheet.
    if ((selection.bottom - selection.top) / 10000.0 > TallJobLimit)
        bottom -= TallJobDrop;

    CRegistre mark(CRegistre::SquareMark);
    mark.BuildFrameShape(CRegistre::SquareMark);
    mark.m_frameHeight = (bottom - top) + 2 * MarkOffsetReal;
    mark.m_frameWidth = (right - left) + 2 * MarkOffsetReal;

    const auto outerLeft = static_cast<int32_t>(left - MarkOffsetReal);
    const auto outerTop = static_cast<int32_t>(top - MarkOffsetReal);
    const IPoint corners[] = {{outerLeft, bottom}, {outerLeft, outerTop}, {right, outerTop}, {right, bottom}};
    bool first = true;
    for (const IPoint& corner : corners) {
        if (first) {
            mark.Move(0, 0, corner.x, corner.y);
            mark.SetBrushStyle(0, 0);
            mark.SetBrushColor(0, 0);
            mark.SetBrushHatch(0, 0);
        } else {
            mark.Recalc(0);
            mark.ResetMatrix();
            mark.Move(0, 0, corner.x, corner.y);
            mark.Recalc(0);
        }
        AddElement(mark.Clone(), first);
        first = false;
    }

    // The drawing with its marks goes to the lower-left corner of the sheet's printable area
    // (the paper's corner when no printer has said where it prints): a mark in the printer's
    // unprintable margin would never be printed, and the cutter would look for it in vain.
    const IRect drawing = GetDocumentBounds(true, false);
    const IRect sheet = PrintableArea(view);
    MoveAllElements(drawing.left, drawing.top, sheet.left, sheet.top, true);
    InvalidateArea(view, UnionRects(IRect{left, top, right, bottom}, drawing));
    TellWhenMarksOverflowTheSheet(drawing, sheet);
}

IRect SDoc::PrintableArea(const ViewMapping* view) const
{
    const IRect printable = view ? view->printableRect : IRect{};
    const IRect area = NormalizedRect(printable.left, printable.top, printable.right, printable.bottom);
    if (area.right <= area.left || area.bottom <= area.top)
        return {0, 0, pageWidth, pageHeight};
    return area;
}

void SDoc::TellWhenMarksOverflowTheSheet(const IRect& marks, const IRect& sheet) const
{
    if (sheet.Width() <= 0 || sheet.Height() <= 0)
        return;
    if (marks.Width() <= sheet.Width() && marks.Height() <= sheet.Height())
        return;
    const int unit = CurrentGeometrySettings().MeasureUnit;
    const double perInch = DisplayUnitsPerInch(unit);
    const auto number = [](double value) {
        std::string text = FormatNumber(value, 2);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    const auto size = [&](const IRect& r) {
        return number(r.Width() / 10000.0 * perInch) + " x " + number(r.Height() / 10000.0 * perInch) + " " +
               GetUnitName(unit);
    };
    plat::ui::ShowMessage("Les repères et le dessin (" + size(marks) +
                              ") dépassent la zone imprimable de la feuille (" + size(sheet) +
                              ") : une partie des repères ne sera pas imprimée.",
                          plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
}

void SDoc::ChoosePrintAndCutDevice(ViewMapping* view, double armLength)
{
    IRect job = GetSelectionBounds(false, 0, false);
    if (job.Width() <= 0 || job.Height() <= 0)
        job = GetDocumentBounds(false, false);
    if (job.Width() <= 0 || job.Height() <= 0)
        return;
    HideTracker(view);
    // The marks stand as far off the job as the crop marks do.
    const int32_t left = job.left - MarkOffset, lower = job.top - MarkOffset;
    const int32_t right = job.right + MarkOffset, upper = job.bottom + MarkOffset;
    const auto arm = static_cast<int32_t>(armLength);
    const struct {
        int32_t outline, role;
        IPoint corner;   // where the mark's corner stands
        IPoint position; // where its outline's origin goes
    } corners[] = {
        {3, 1, {left, lower}, {left, lower}},
        {4, 2, {left, upper}, {left, upper - arm}},
        {5, 3, {right, lower}, {right - arm, lower}},
    };
    bool first = true;
    for (const auto& c : corners) {
        auto mark = std::make_unique<CRegistre>(CRegistre::CornerMark);
        mark->m_armLength = armLength;
        mark->BuildFrameShape(c.outline);
        mark->m_cornerRole = c.role;
        mark->m_referencePoint = c.corner;
        mark->m_frameHeight = (upper - lower) / 10000.0;
        mark->m_frameWidth = (right - left) / 10000.0;
        mark->SetBrushStyle(0, 0);
        mark->SetBrushColor(0, 0);
        mark->SetBrushHatch(0, 0);
        mark->m_pen.color = 0;
        mark->Translate(0, 0, c.position.x, c.position.y);
        AddElement(std::move(mark), first);
        first = false;
    }
    InvalidateArea(view, IRect{left, lower, right, upper});
}

void SDoc::AddCornerMarks(ViewMapping* view, double armLength)
{
    for (auto& element : elements)
        if (auto* mark = dynamic_cast<CRegistre*>(element.get());
            mark && !mark->m_deleted && mark->m_markType == CRegistre::CornerMark) {
            plat::ui::ShowMessage("La page porte déjà des repères d'angle : effacez-les avant d'en ajouter d'autres.",
                                  plat::ui::Buttons::Ok, plat::ui::Icon::Information);
            return;
        }
    IRect job = GetSelectionBounds(false, 0, false);
    if (job.Width() <= 0 || job.Height() <= 0)
        job = GetDocumentBounds(false, false);
    if (job.Width() <= 0 || job.Height() <= 0) {
        plat::ui::ShowMessage("La page est vide : il n'y a rien à encadrer de repères.", plat::ui::Buttons::Ok,
                              plat::ui::Icon::Information);
        return;
    }
    // The frame's lower-left corner (or whatever lies further out) goes to the printable
    // corner, before the marks exist: a corner mark moved afterwards would drag its set.
    const IRect drawing = GetDocumentBounds(true, false);
    const IRect sheet = PrintableArea(view);
    const int32_t fromX = std::min(drawing.left, job.left - MarkOffset);
    const int32_t fromY = std::min(drawing.top, job.top - MarkOffset);
    MoveAllElements(fromX, fromY, sheet.left, sheet.top, true);
    ChoosePrintAndCutDevice(view, armLength);
    InvalidateArea(view, UnionRects(drawing, GetDocumentBounds(true, false)));
    TellWhenMarksOverflowTheSheet(GetDocumentBounds(true, false), sheet);
}

bool SDoc::GetCropMarkSpan(double& height, double& width)
{
    double markHeight = 0.0, markWidth = 0.0;
    int32_t marks = 0;
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsRegistre())
            continue;
        auto* mark = dynamic_cast<CRegistre*>(element.get());
        if (!mark)
            continue;
        if (marks == 0) {
            markHeight = mark->m_frameHeight;
            markWidth = mark->m_frameWidth;
        } else if (mark->m_frameHeight != markHeight || mark->m_frameWidth != markWidth) {
            // Marks of two runs of the command: no single frame to give the cutter.
            return false;
        }
        ++marks;
    }
    if (marks == 4) {
        height = markHeight;
        width = markWidth;
        return true;
    }
    double squaresWidth = 0.0, squaresHeight = 0.0;
    if (DetectCropMarkSquares(squaresWidth, squaresHeight) && marks == 0) {
        height = squaresHeight;
        width = squaresWidth;
        return true;
    }
    return false;
}

bool SDoc::DetectCropMarkSquares(double& width, double& height)
{
    const IRect drawing = GetDocumentBounds(true, false);
    Candidates found;
    for (auto& element : elements) {
        if (element->m_deleted)
            continue;
        if (element->IsPicture()) {
            auto* group = dynamic_cast<EPicture*>(element.get());
            if (!group)
                continue;
            ElemList children;
            group->CloneChildrenFlat(children, false);
            for (auto& child : children) {
                const IRect r = child->GetBoundRect(false);
                if (!IsSquareSized(r, GroupTolerance) || !TouchesSideEdge(r, drawing) || found.Holds(r))
                    continue;
                if (found.count < 4)
                    found.squares[found.count++] = r;
            }
            continue;
        }
        const IRect r = element->GetBoundRect(false);
        if (!TouchesSideEdge(r, drawing) || found.Holds(r) || found.count >= 4)
            continue;
        // A shape of the wrong size takes the free slot until a square comes to overwrite it.
        found.squares[found.count] = r;
        if (IsSquareSized(r, PlainTolerance))
            ++found.count;
    }
    if (found.count < 3)
        return false;
    const IRect all = found.Union(found.count);
    width = all.Width();
    height = all.Height();
    if (found.count == 3)
        return true;
    // Four squares must stand in two rows.
    const IRect* c = found.squares;
    if (c[0].top == c[1].top)
        return c[2].top == c[3].top;
    if (c[0].top == c[2].top)
        return c[1].top == c[3].top;
    if (c[0].top == c[3].top)
        return c[1].top == c[2].top;
    return false;
}
