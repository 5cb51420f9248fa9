// The dimension-line tool: its gestures, node snapping, feedback and settings.

#include "tools/SToolMarkerDim.h"

#include "document/SDoc.h"
#include "elements/CLignesCotes.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/fontservice/FontService.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"

#include <cmath>
#include <cstring>
#include <memory>

// Hooks that ask the user for new settings, given the current ones. An unset hook makes the
// matching command do nothing, and an empty result means the user cancelled.
std::function<std::optional<DimensionFormat>(const DimensionFormat&)> AskDimensionFormat;
std::function<std::optional<DimensionFont>(const DimensionFont&)> AskDimensionFont;

namespace gdi = plat::gdi;
using FontEntry = plat::fontservice::EnumRecord;

namespace {

constexpr const char* Section = "LineCote";
constexpr int32_t SnapDistance = 1000; // 0.1 inch
// A diagonal line whose ends differ by no more than this in x or y is stored as a vertical or
// horizontal one.
constexpr int32_t StraightenWithin = 1000;

gdi::FontRecord InitialFontRecord()
{
    gdi::FontRecord f{3000, 0, 0, 0, 400, 0, 0, 0, 0, 2, 1, 2, 18, {}};
    // The copy stops one byte short of the array, whose zero initialisation supplies the
    // terminator.
    std::strncpy(f.faceName, "Arial", sizeof f.faceName - 1);
    return f;
}

std::vector<plat::Point> ToDevice(SView* view, std::initializer_list<IPoint> points)
{
    // Feedback points are kept in document coordinates and converted at each drawing, so they
    // follow the view.
    std::vector<plat::Point> out;
    for (IPoint p : points) {
        const IPoint c = view->DocToClient(p);
        out.push_back({c.x, c.y});
    }
    return out;
}

IPoint Truncated(double x, double y)
{
    return {TruncateToInt(x), TruncateToInt(y)};
}

} // namespace

SToolMarkerDim::SToolMarkerDim(int32_t id) : STool(id)
{
    // Only the font record is set here; the saved format and font come from LoadSettings.
    m_font.record = InitialFontRecord();
}

// ---- Settings -------------------------------------------------------------------------------------

void SToolMarkerDim::LoadSettings()
{
    // Any line being placed is dropped along with its points, which is how a double click cancels
    // a gesture.
    m_gesture = Gesture::Idle;
    m_p1 = m_p2 = m_p5 = {0, 0};
    m_p3 = m_p4 = {0, 1};
    const plat::Profile& profile = plat::Profile::Application();
    m_format.precision = profile.GetInt(Section, "Precision", 3);
    m_format.unit = profile.GetInt(Section, "Unit", 1);
    m_format.addUnit = profile.GetInt(Section, "Add", 1);
    m_format.dynamic = profile.GetInt(Section, "Dynamic", 1);
    // The profile holds the height as an integer in ten-thousandths: 3000 is read as 0.3, and
    // ChooseFont multiplies it back.
    m_font.height = profile.GetInt(Section, "Dimension", 3000) / 10000.0;
    m_font.trueType = profile.GetInt(Section, "TTpasAV", 1);
    m_font.name = profile.GetString(Section, "Name", "Arial");
    m_font.record = InitialFontRecord();
    // A stroke font is a file in the program's font folder. The profile needs only its bare name,
    // and the path is rebuilt here. No installed font is looked up, so the record stays the
    // initial one.
    if (m_font.trueType == 0) {
        m_font.name =
            CurrentProgramFolders().StrokeFontFolder + "/" + plat::text::NameAfterLastSeparator(m_font.name);
        return;
    }
    DocumentHost& host = DocumentHost::Get();
    FontEntry entry;
    // The host's fonts are walked until it reports no more; the first whose face name matches,
    // ignoring case, supplies the full record.
    for (int index = 0; host.GetFontEntry(index, entry); ++index) {
        if (plat::text::EqualNoCase(entry.logFont.faceName, m_font.name)) {
            m_font.record = entry.logFont;
            return;
        }
    }
    // The saved font was not found. The host is offered a record bearing the wanted name, and its
    // version is taken only when it returns 0; otherwise the initial record remains.
    FontEntry replacement;
    replacement.logFont = m_font.record;
    std::strncpy(replacement.logFont.faceName, m_font.name.c_str(), sizeof replacement.logFont.faceName - 1);
    if (host.ResolveFontChange(m_font.name, replacement) == 0)
        m_font.record = replacement.logFont;
}

void SToolMarkerDim::ChooseFont(SView* view)
{
    if (!AskDimensionFont)
        return;
    const std::optional<DimensionFont> chosen = AskDimensionFont(m_font);
    if (!chosen)
        return;
    m_font = *chosen;
    if (SDoc* doc = view ? view->GetDocument() : nullptr) {
        const bool selecting = CurrentToolId == tool::Selection;
        // The selection frame is hidden before the lines change size and refreshed afterwards, as
        // it depends on their bounds.
        if (selecting)
            doc->HideTracker(view);
        for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
            SElem& element = **it;
            if (!element.IsSelected() || element.m_deleted || !element.IsLignesCotes())
                continue;
            auto& line = static_cast<CLignesCotes&>(element);
            line.SetTextFont(m_font.trueType, m_font.name, m_font.record);
            line.m_textHeight = m_font.height;
            // Invalidated on both sides of Recalc, because new text can change the bounds and both
            // extents need repainting.
            doc->InvalidateArea(view, line.GetBoundRect(true));
            line.Recalc(0);
            doc->InvalidateArea(view, line.GetBoundRect(true));
        }
        if (selecting)
            doc->RefreshSelection(view);
    }
    // The selected lines already have the name as chosen. Only the part after the last separator
    // is stored, and LoadSettings puts the folder back in front.
    if (m_font.trueType == 0)
        m_font.name = plat::text::NameAfterLastSeparator(m_font.name);
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, "Dimension", TruncateToInt(m_font.height * 10000.0));
    profile.WriteInt(Section, "TTpasAV", m_font.trueType);
    profile.WriteString(Section, "Name", m_font.name);
}

void SToolMarkerDim::SetupFormat(SView* view)
{
    if (!AskDimensionFormat)
        return;
    const std::optional<DimensionFormat> chosen = AskDimensionFormat(m_format);
    if (!chosen)
        return;
    m_format = *chosen;
    // The new format also goes to the selected dimension lines. Recalc comes after all four fields
    // are set, so it works from a consistent format.
    if (SDoc* doc = view ? view->GetDocument() : nullptr) {
        for (auto& element : doc->elements) {
            if (!element->IsSelected() || element->m_deleted || !element->IsLignesCotes())
                continue;
            auto& line = static_cast<CLignesCotes&>(*element);
            line.m_precision = m_format.precision;
            line.m_dynamic = m_format.dynamic;
            line.m_addUnit = m_format.addUnit;
            line.m_unit = m_format.unit;
            line.Recalc(0);
        }
    }
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, "Precision", m_format.precision);
    profile.WriteInt(Section, "Unit", m_format.unit);
    profile.WriteInt(Section, "Add", m_format.addUnit);
    profile.WriteInt(Section, "Dynamic", m_format.dynamic);
}

// ---- Gestures ---------------------------------------------------------------------------------------

IPoint SToolMarkerDim::SnapToNode(SView* view, IPoint p)
{
    // Returns the first node found within reach in element order, which need not be the nearest.
    // Without a document or a node in reach, the point comes back unchanged.
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return p;
    for (auto& element : doc->elements) {
        if (!element->IsPath() || element->m_deleted)
            continue;
        // The bounds are widened by the snap distance, since a point just outside them can still
        // be near a node on the edge.
        const IRect b = element->GetBoundRect(false);
        if (p.x < b.left - SnapDistance || p.x > b.right + SnapDistance || p.y < b.top - SnapDistance ||
            p.y > b.bottom + SnapDistance)
            continue;
        const auto& path = static_cast<const EPath&>(*element);
        std::size_t index = 0;
        for (int32_t kind : path.m_kinds) {
            // m_points has no markers of its own, so the kinds tell how far to step. A move or
            // line uses one point, a Bezier or arc three, of which only the last is a node. For
            // move, Bezier, line the nodes tested are points 0, 3 and 4.
            std::size_t tested;
            if (kind == PathMoveTo || kind == PathLineTo) {
                tested = index;
                index += 1;
            } else if (kind == PathBezier || kind == PathArc) {
                tested = index + 2;
                index += 3;
            } else {
                continue;
            }
            // Stops when the kinds call for more points than the path has.
            if (tested >= path.m_points.size())
                break;
            const IPoint node = path.m_points[tested];
            // Strictly less: a node 999 units away attracts the point, one at 1000 does not.
            if (PointDistance(node.x, node.y, p.x, p.y) < SnapDistance)
                return node;
        }
    }
    return p;
}

IPoint SToolMarkerDim::Constrained(SView* view, uint32_t flags, int32_t x, int32_t y) const
{
    // Shift compares the cursor with m_p3 in client pixels and keeps the dominant direction: from
    // (100, 100), a cursor at (110, 160) becomes (100, 160). Snapping comes last, so a node in
    // reach wins over the axis.
    if (flags & MouseFlag::Shift) {
        const IPoint s = view->DocToClient(m_p3);
        if (IsSteeperThanDiagonal(s, {x, y}))
            x = s.x;
        else
            y = s.y;
    }
    return SnapToNode(view, view->ClientToDoc({x, y}));
}

// Derives the ends of the dimension line from the measured points: m_p1 belongs to m_p3 and m_p2
// to m_p4. In mode 0, with measured points (0, 0) and (4000, 3000) and c at (2000, 5000), the ends
// are (0, 5000) and (4000, 5000).
void SToolMarkerDim::PlaceLinearEnds(IPoint c, int32_t mode)
{
    if (mode == 0) {
        m_p1 = {m_p3.x, c.y};
        m_p2 = {m_p4.x, c.y};
    } else if (mode == 1) {
        m_p1 = {c.x, m_p3.y};
        m_p2 = {c.x, m_p4.y};
    } else {
        // The dimension line runs parallel to the measured one through c, and a perpendicular from
        // each measured point cuts it at the matching end. For (0, 0), (4000, 4000) and c at (0,
        // 2000), the ends are (-1000, 1000) and (3000, 5000). Each builder's return value goes to
        // the intersection along with its own m and k.
        double m = 0.0, k = 0.0, m3 = 0.0, k3 = 0.0, m4 = 0.0, k4 = 0.0;
        const int parallel = ParallelLineEquation(m_p3.x, m_p3.y, m_p4.x, m_p4.y, c.x, c.y, m, k);
        const int through3 =
            PerpendicularLineEquation(m_p3.x, m_p3.y, m_p4.x, m_p4.y, m_p3.x, m_p3.y, m3, k3);
        const int through4 =
            PerpendicularLineEquation(m_p4.x, m_p4.y, m_p3.x, m_p3.y, m_p4.x, m_p4.y, m4, k4);
        IntersectLineEquations(m, k, parallel, m3, k3, through3, m_p1.x, m_p1.y);
        IntersectLineEquations(m, k, parallel, m4, k4, through4, m_p2.x, m_p2.y);
    }
}

void SToolMarkerDim::PlaceArcEnds(double radius)
{
    // Both ends lie at the same radius from the centre m_p5, on the rays through m_p3 and m_p4.
    // With the centre at (0, 0), rays through (3000, 0) and (0, 2000) and radius 5000, they are
    // (5000, 0) and (0, 5000).
    const double a3 = VectorAngle(m_p5.x, m_p5.y, m_p3.x, m_p3.y);
    const double a4 = VectorAngle(m_p5.x, m_p5.y, m_p4.x, m_p4.y);
    m_p1 = Truncated(m_p5.x + radius * std::cos(a3), m_p5.y + radius * std::sin(a3));
    m_p2 = Truncated(m_p5.x + radius * std::cos(a4), m_p5.y + radius * std::sin(a4));
}

void SToolMarkerDim::AddToDocument(SView* view, std::unique_ptr<CLignesCotes> line)
{
    // Reset before the document check, so the next press starts a new line in either case.
    m_gesture = Gesture::Idle;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    line->Select(true);
    line->Recalc(0);
    // Taken now because the pointer is empty once the document owns the line.
    const IRect bounds = line->GetBoundRect(true);
    doc->DeselectAllElements();
    line->Select(true);
    doc->AddElement(std::move(line), true);
    doc->InvalidateArea(view, bounds);
}

void SToolMarkerDim::OnLButtonDown(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    if (!view)
        return;
    // Linear modes take three presses: the two measured points, then the position of the line. The
    // angular mode takes four: the centre, a point on each leg, then the position of the arc.
    // Measured points snap to nodes; the last press does not.
    const IPoint press = SnapToNode(view, view->ClientToDoc({x, y}));
    if (m_mode != CLignesCotes::Angular) {
        switch (m_gesture) {
        case Gesture::Idle:
            m_p3 = press;
            // The remaining points collapse onto the first, so the feedback shows nothing left
            // from an earlier line.
            m_p4 = m_p1 = m_p2 = m_p3;
            m_gesture = Gesture::First;
            return;
        case Gesture::First:
            m_p4 = Constrained(view, flags, x, y);
            m_gesture = Gesture::Second;
            return;
        default:
            break;
        }
        int32_t kind = m_mode;
        PlaceLinearEnds(view->ClientToDoc({x, y}), m_mode);
        if (m_mode == CLignesCotes::Diagonal) {
            // With ends at x = 5000 and x = 5600 the line becomes vertical at x = 5000, and its
            // ends take the heights of the measured points. The x test comes first, so a line
            // short in both directions turns vertical.
            if (std::abs(m_p1.x - m_p2.x) <= StraightenWithin) {
                m_p1 = {m_p1.x, m_p3.y};
                m_p2 = {m_p1.x, m_p4.y};
                kind = CLignesCotes::Vertical;
            } else if (std::abs(m_p1.y - m_p2.y) <= StraightenWithin) {
                m_p1 = {m_p3.x, m_p1.y};
                m_p2 = {m_p4.x, m_p1.y};
                kind = CLignesCotes::Horizontal;
            }
        }
        auto line = std::make_unique<CLignesCotes>();
        line->m_kind = kind;
        line->SetTextFont(m_font.trueType, m_font.name, m_font.record);
        line->m_textHeight = m_font.height;
        // Each end is passed together with its own measured point: m_p1 with m_p3, then m_p2 with
        // m_p4.
        line->SetLinear(m_p1.x, m_p1.y, m_p3.x, m_p3.y, m_p2.x, m_p2.y, m_p4.x, m_p4.y, m_format.unit,
                        m_format.addUnit, m_format.precision, m_format.dynamic);
        AddToDocument(view, std::move(line));
        return;
    }

    switch (m_gesture) {
    case Gesture::Idle:
        m_p5 = press;
        m_p3 = m_p4 = m_p1 = m_p2 = m_p5;
        m_gesture = Gesture::First;
        return;
    case Gesture::First:
        m_p3 = press;
        m_p4 = m_p1 = m_p2 = m_p3;
        m_gesture = Gesture::Second;
        return;
    case Gesture::Second:
        m_p4 = press;
        // The radius reaches exactly to the second leg's point, so the arc starts out there until
        // the mouse moves it.
        PlaceArcEnds(PointDistance(m_p5.x, m_p5.y, m_p4.x, m_p4.y));
        m_gesture = Gesture::Third;
        return;
    case Gesture::Third:
        break;
    }
    const IPoint c = view->ClientToDoc({x, y});
    PlaceArcEnds(PointDistance(m_p5.x, m_p5.y, c.x, c.y));
    // The turn from m_p1 through the cursor to m_p2 picks which of the two possible arcs is
    // measured, so the arc follows the side the cursor is on.
    m_arcDirection = IsClockwiseTurn(m_p1.x, m_p1.y, c.x, c.y, m_p2.x, m_p2.y) ? 1 : 0;
    // The program-wide text font is left as it is: a dimension line carries its own font.
    auto line = std::make_unique<CLignesCotes>();
    line->SetTextFont(m_font.trueType, m_font.name, m_font.record);
    line->m_textHeight = m_font.height;
    line->SetAngular(m_p5.x, m_p5.y, m_p1.x, m_p1.y, m_p3.x, m_p3.y, m_p2.x, m_p2.y, m_p4.x, m_p4.y,
                     m_format.unit, m_format.addUnit, m_format.precision, m_format.dynamic, m_arcDirection);
    AddToDocument(view, std::move(line));
}

void SToolMarkerDim::OnMouseMove(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // Erases with the points as last drawn. It has to come before any of them changes, and the
    // call at the end draws the new state.
    DrawFeedback(view, dc, gdi::rop::NotXorPen);
    if (view) {
        const IPoint c = view->ClientToDoc({x, y});
        if (m_mode != CLignesCotes::Angular) {
            if (m_gesture == Gesture::First) {
                m_p4 = Constrained(view, flags, x, y);
                if (m_mode == 0) {
                    // Until the line's position is chosen, it is previewed halfway between the
                    // measured points: heights 1000 and 3000 give 2000.
                    const int32_t m = m_p3.y + (m_p4.y - m_p3.y) / 2;
                    m_p1 = {m_p3.x, m};
                    m_p2 = {m_p4.x, m};
                } else if (m_mode == 1) {
                    const int32_t n = m_p3.x + (m_p4.x - m_p3.x) / 2;
                    m_p1 = {n, m_p3.y};
                    m_p2 = {n, m_p4.y};
                } else {
                    // A diagonal preview lies directly on the measured points for now.
                    m_p1 = m_p3;
                    m_p2 = m_p4;
                }
            } else if (m_gesture == Gesture::Second) {
                PlaceLinearEnds(c, m_mode);
            }
        } else if (m_gesture == Gesture::First) {
            m_p3 = SnapToNode(view, c);
            m_p4 = m_p1 = m_p2 = m_p3;
        } else if (m_gesture == Gesture::Second) {
            m_p4 = SnapToNode(view, c);
            PlaceArcEnds(PointDistance(m_p5.x, m_p5.y, m_p4.x, m_p4.y));
        } else if (m_gesture == Gesture::Third) {
            PlaceArcEnds(PointDistance(m_p5.x, m_p5.y, c.x, c.y));
            m_arcDirection = IsClockwiseTurn(m_p1.x, m_p1.y, c.x, c.y, m_p2.x, m_p2.y) ? 1 : 0;
        }
    }
    STool::OnMouseMove(view, dc, flags, x, y);
    DrawFeedback(view, dc, gdi::rop::NotXorPen);
}

void SToolMarkerDim::OnLButtonDblClk(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDblClk(view, dc, flags, x, y);
    // Besides reading the profile again, this returns the gesture to idle, so a half-placed line
    // is given up.
    LoadSettings();
}

void SToolMarkerDim::Deactivate(SView* view, gdi::DC* dc)
{
    // Drawing the feedback once more with the same points removes it from the view.
    if (view)
        DrawFeedback(view, dc, gdi::rop::NotXorPen);
}

void SToolMarkerDim::DrawFeedback(SView* view, gdi::DC* dc, int rasterOp) const
{
    // An idle tool has nothing on screen, so callers may draw without checking the gesture.
    if (!view || !dc || m_gesture == Gesture::Idle)
        return;
    const int previousRop = dc->SetROP2(rasterOp);
    const gdi::BrushRecord previousBrush = dc->SelectBrush(gdi::stock::NullBrush());
    const gdi::PenRecord previousPen = dc->SelectPen({gdi::pen::Dash, 1, 0, gdi::MakeColor(0, 0, 128)});
    if (m_mode != CLignesCotes::Angular) {
        // The dimension line itself, followed by the two extension lines down to the measured
        // points.
        dc->Polyline(ToDevice(view, {m_p1, m_p2}));
        dc->Polyline(ToDevice(view, {m_p2, m_p4}));
        dc->Polyline(ToDevice(view, {m_p1, m_p3}));
    } else if (m_gesture == Gesture::First) {
        // Only the centre and the first leg are known at this stage, so there is no arc yet.
        dc->Polyline(ToDevice(view, {m_p5, m_p3}));
    } else {
        dc->Polyline(ToDevice(view, {m_p5, m_p3, m_p1}));
        dc->Polyline(ToDevice(view, {m_p5, m_p4, m_p2}));
        PointList samples;
        // The arc is sampled in document coordinates and each sample converted, so it lines up
        // with the legs.
        ArcCenterToPoints(m_p5, m_p1, m_p2, m_arcDirection, samples, 20);
        std::vector<plat::Point> arc;
        for (IPoint s : samples) {
            const IPoint c = view->DocToClient(s);
            arc.push_back({c.x, c.y});
        }
        // The pen this call returns is ignored on purpose: previousPen must still hold the
        // caller's pen for the restore below.
        dc->SelectPen({gdi::pen::Solid, 1, 0, gdi::MakeColor(128, 0, 0)});
        dc->Polyline(arc);
    }
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SetROP2(previousRop);
}
