// The DXF writer: every element reduced to LINE, ARC and CIRCLE entities in an ENTITIES
// section, after the lines of the optional header file of the program folder.

#include "geometry/Units.h"
#include "io/CDxf.h"

#include "cutting/elements/CutSettings.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"
#include "elements/ViewMapping.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <cstdio>
#include <fstream>

namespace {

// Copies of a group's members, nested groups opened, each taking the selected state of the
// outermost group so that a selected group writes all it holds.
void AppendMembers(EPicture& group, bool selected, SElem::ElemList& list)
{
    // The list may be the one Export is walking by index, so members are only added at its end. A
    // nested group adds its members but not itself, and a child whose Clone gives nothing is left
    // out.
    for (int32_t i = 0; i < group.GetChildCount(); ++i) {
        SElem* child = group.GetChild(i);
        if (child->IsPicture()) {
            AppendMembers(static_cast<EPicture&>(*child), selected, list);
        } else if (std::unique_ptr<SElem> copy = child->Clone()) {
            copy->Select(selected);
            list.push_back(std::move(copy));
        }
    }
}

// The path with its quadratic curves as the cubics of the same curves, which the conversion
// to lines and arcs takes (it passes quadratics over).
std::unique_ptr<EPath> WithCubicsOnly(const EPath& path)
{
    // Only the closed flag, kinds and points are carried over, so the caller has to set the pen
    // colour again.
    auto copy = std::make_unique<EPath>();
    copy->m_closed = path.m_closed;
    const PointList& p = path.m_points;
    std::size_t i = 0;
    for (int32_t kind : path.m_kinds) {
        // i is the index of the first point not yet taken. A kind that asks for more points than
        // remain ends the copy there, keeping the segments already taken.
        const auto needed = static_cast<std::size_t>(PointsOfKind(kind));
        if (i + needed > p.size())
            break;
        // A quadratic stores its control and end point only; its start is the last point of the
        // segment before, hence i > 0. Each cubic handle lies two thirds of the way from an end
        // point to the control point: a (0,0), c (300,600), b (600,0) give handles (200,400) and
        // (400,400).
        if (kind == PathQuadratic && i > 0) {
            const IPoint a = p[i - 1], c = p[i], b = p[i + 1];
            copy->m_kinds.push_back(PathBezier);
            copy->m_points.push_back(
                {TruncateToInt(a.x + 2.0 * (c.x - a.x) / 3.0), TruncateToInt(a.y + 2.0 * (c.y - a.y) / 3.0)});
            copy->m_points.push_back(
                {TruncateToInt(b.x + 2.0 * (c.x - b.x) / 3.0), TruncateToInt(b.y + 2.0 * (c.y - b.y) / 3.0)});
            copy->m_points.push_back(b);
        } else {
            copy->m_kinds.push_back(kind);
            copy->m_points.insert(copy->m_points.end(), p.begin() + static_cast<std::ptrdiff_t>(i),
                                  p.begin() + static_cast<std::ptrdiff_t>(i + needed));
        }
        i += needed;
    }
    return copy;
}

} // namespace

// A DXF group is two lines, a code and then its value, so calls have to come in pairs for a reader
// to stay in step.
void CDxf::Write(const std::string& line)
{
    WriteText(line + "\n");
}

// Writes a whole group: the code line, then the value with six decimals and a trailing space, so
// 1.5 becomes "1.500000 ".
void CDxf::WriteReal(const char* code, double value)
{
    Write(code);
    char text[64];
    std::snprintf(text, sizeof text, "%.6f ", value);
    Write(text);
}

// Writes the name as the value of a 0 code that is already in the file, from the section header or
// from the end of the previous entity. Layer (8), colour (62) and line type (6) follow; the caller
// adds the geometry and the closing 0 code.
void CDxf::WriteEntityHead(const char* name, plat::gdi::Color colour)
{
    Write(name);
    Write("   8");
    Write("0");
    Write("   62");
    Write(std::to_string(ColorToPen(colour)));
    Write("   6");
    Write("CONTINUOUS");
}

// The last line is the 0 code that waits for the first entity name, or for ENDSEC when there are
// no entities.
void CDxf::WriteEntitiesHeader()
{
    for (const char* line : {"0", "SECTION", "   2", "ENTITIES", "   0"})
        Write(line);
}

// Coordinates are divided by DocUnitsPerInch, so the file is in inches. The final 0 code belongs
// to whatever is written next.
void CDxf::WriteLine(plat::gdi::Color colour, IPoint from, IPoint to)
{
    WriteEntityHead("LINE", colour);
    WriteReal("   10", from.x / DocUnitsPerInch);
    WriteReal("   20", from.y / DocUnitsPerInch);
    WriteReal("   11", to.x / DocUnitsPerInch);
    WriteReal("   21", to.y / DocUnitsPerInch);
    Write("   0");
}

// Takes four consecutive points: start, two handles and end. The curve is written as a chain of
// LINE entities whose number depends on the current CutResolution setting.
void CDxf::WriteBezier(plat::gdi::Color colour, const IPoint* points)
{
    const int n = BezierSegmentCount(points, 4, 10 * CurrentGeometrySettings().CutResolution, 1.0);
    // At least two samples are kept, so even the shortest curve gives one line; n samples give n -
    // 1 lines.
    std::vector<IPoint> samples(static_cast<size_t>(std::max(n, 2)));
    EvaluateBezierPoints(points, 4, samples.data(), static_cast<int>(samples.size()));
    for (size_t i = 1; i < samples.size(); ++i)
        WriteLine(colour, samples[i - 1], samples[i]);
}

void CDxf::WriteArc(plat::gdi::Color colour, IPoint centre, IPoint start, int32_t clockwise, IPoint end)
{
    const double radius = PointDistance(centre.x, centre.y, start.x, start.y);
    const double toStart = VectorAngleD(centre.x, centre.y, start.x, start.y);
    const double toEnd = VectorAngleD(centre.x, centre.y, end.x, end.y);
    // DXF arcs run counter-clockwise: a clockwise arc is written from its end to its start.
    double first = clockwise == 1 ? toEnd : toStart;
    // The end angle must not be below the start angle, so full turns are added: a start of 350
    // degrees and an end of 10 are written as 350 and 370.
    double last = clockwise == 1 ? toStart : toEnd;
    while (last < first)
        last += TwoPi;
    WriteEntityHead("ARC", colour);
    WriteReal("   10", centre.x / DocUnitsPerInch);
    WriteReal("   20", centre.y / DocUnitsPerInch);
    WriteReal("   40", radius / DocUnitsPerInch);
    WriteReal("   50", RadiansToDegrees(first));
    WriteReal("   51", RadiansToDegrees(last));
    Write("   0");
}

void CDxf::WriteCircleHead(plat::gdi::Color colour)
{
    WriteEntityHead("CIRCLE", colour);
}

void CDxf::WriteElement(SElem& element)
{
    // The centre is the middle of the bounding box in whole units, and the radius is the distance
    // from there to the left edge: left 100 and right 301 give centre 200 and radius 100.
    if (element.IsCircle()) {
        const IRect r = element.GetBoundRect(false);
        const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        WriteCircleHead(element.GetPenColor());
        WriteReal("   10", cx / DocUnitsPerInch);
        WriteReal("   20", cy / DocUnitsPerInch);
        WriteReal("   40", std::abs(r.left - cx) / DocUnitsPerInch);
        Write("   0");
        return;
    }
    if (!element.IsPath())
        return;
    const EPath& path = static_cast<EPath&>(element);
    const plat::gdi::Color colour = element.GetPenColor();
    const PointList& p = path.m_points;
    const auto count = static_cast<int32_t>(p.size());
    // i is the index of the current point, where the next segment starts. The first kind is
    // skipped because its point is p[0], so the points of a later kind are p[i + 1] to p[i +
    // needed].
    int32_t i = 0;
    for (size_t k = 1; k < path.m_kinds.size(); ++k) {
        const int32_t kind = path.m_kinds[k];
        const int32_t needed = PointsOfKind(kind);
        if (needed == 0)
            continue;
        if (i + needed >= count)
            break; // a path whose kinds ask for more points than it holds
        switch (kind) {
        case PathLineTo:
            WriteLine(colour, p[i], p[i + 1]);
            break;
        case PathBezier:
            WriteBezier(colour, &p[i]);
            break;
        // An arc stores its centre, then a point whose x is the direction flag and not a
        // coordinate, then its end.
        case PathArc:
            WriteArc(colour, p[i + 1], p[i], p[i + 2].x, p[i + 3]);
            break;
        case PathQuadratic: {
            // Written as the cubic of the same curve.
            const IPoint a = p[i], c = p[i + 1], b = p[i + 2];
            const IPoint cubic[4] = {
                a,
                {TruncateToInt(a.x + 2.0 * (c.x - a.x) / 3.0), TruncateToInt(a.y + 2.0 * (c.y - a.y) / 3.0)},
                {TruncateToInt(b.x + 2.0 * (c.x - b.x) / 3.0), TruncateToInt(b.y + 2.0 * (c.y - b.y) / 3.0)},
                b};
            WriteBezier(colour, cubic);
            break;
        }
        default:
            break; // a move: the next segment starts at its point
        }
        i += needed;
    }
}

void CDxf::Export(ViewMapping* view, SDoc& doc, bool selectedOnly)
{
    if (!opened)
        return;
    // The work is done on copies, so opening groups and converting shapes leave the document's
    // elements alone. The selected state is set on each copy because the filter below reads it
    // there.
    SElem::ElemList work;
    for (const auto& element : doc.elements) {
        if (element->m_deleted)
            continue;
        if (std::unique_ptr<SElem> copy = element->Clone()) {
            copy->Select(element->IsSelected());
            work.push_back(std::move(copy));
        }
    }
    ShowProgress(nullptr);

    SElem::ElemList output;
    // Walked by index because AppendMembers adds to work during the loop, which would invalidate
    // iterators. The element reference stays good, since growth moves the owning pointers and not
    // the elements. Group members are thus handled after all top-level elements, and an unselected
    // group is dropped whole when selectedOnly is set.
    for (size_t w = 0; w < work.size(); ++w) {
        SElem& element = *work[w];
        if (element.m_deleted || (selectedOnly && !element.IsSelected()))
            continue;
        if (element.IsPicture()) {
            AppendMembers(static_cast<EPicture&>(element), element.IsSelected(), work);
        } else if (element.IsTextLine()) {
            std::vector<std::unique_ptr<EPath>> outlines;
            // Without a view there is no device context, and the conversion gets null for both.
            std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
            static_cast<ETextLine&>(element).ConvertToPaths(view, dc.get(), outlines, 1, 0, -1);
            for (const auto& outline : outlines) {
                EPath flat;
                flat.CopyPathData(*outline);
                std::unique_ptr<EPath> converted = flat.CreateConvertedCopy();
                converted->SetPenColor(element.GetPenColor(), 0);
                output.push_back(std::move(converted));
            }
        } else if (element.IsEllipse()) {
            // Ellipses are written as simplified polylines, so they end up as path entities rather
            // than a CIRCLE.
            if (std::unique_ptr<EPath> flat = element.CreateFlatPathCopy(100)) {
                flat->SimplifyPolyline(25);
                flat->SetPenColor(element.GetPenColor(), 0);
                output.push_back(std::move(flat));
            }
        } else if (element.IsCircle()) {
            output.push_back(element.Clone());
        } else if (element.IsPath() && !element.IsSuperPath()) {
            // Curves come as lines and arcs, with or without a selection: the same shape
            // writes the same entities whichever way it is exported.
            std::unique_ptr<EPath> converted = WithCubicsOnly(static_cast<EPath&>(element))->CreateConvertedCopy();
            // The colour comes from the source element, since WithCubicsOnly did not carry it
            // over.
            converted->SetPenColor(element.GetPenColor(), 0);
            output.push_back(std::move(converted));
        }
    }
    // Everything in output is a separate element, so the working copies can go before writing
    // starts.
    work.clear();

    plat::ui::WaitCursor wait;
    const std::string headerPath = FindFileNoCase(CurrentProgramFolders().ProgramFolder, "EnDxf.lst");
    std::ifstream header;
    // An empty path means no header file was found; the stream then stays closed and the built-in
    // section header is used.
    if (!headerPath.empty())
        header.open(headerPath, std::ios::binary);
    if (header.is_open()) {
        std::string line;
        // Binary mode may leave a carriage return at the end of a line. It is removed because
        // Write adds its own line end. The header has to finish with a 0 code, as
        // WriteEntitiesHeader does, or the first entity name would be read as a code.
        while (std::getline(header, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Write(line);
        }
    } else {
        WriteEntitiesHeader();
    }
    // The null test matters for circles, whose Clone result is stored unchecked.
    for (auto& element : output)
        if (element)
            WriteElement(*element);
    output.clear();
    // ENDSEC takes the 0 code left by the last entity or by the header, so no code is written
    // before it; EOF needs its own.
    Write("ENDSEC");
    Write("0");
    Write("EOF");
    Close();
    HideProgress();
}
