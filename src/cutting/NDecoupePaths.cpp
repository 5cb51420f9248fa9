// Cut output of paths: the preparation for a drag knife (closing, start orientation, blade
// offset), the number of straight steps a curve becomes, the G-code arcs and dashed lines.

#include "cutting/NDecoupe.h"

#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupeTransport.h"
#include "cutting/RouterHeights.h"
#include "elements/EPath.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/gdi/GdiTypes.h"

#include <cmath>

namespace {

int Quality()
{
    if (CurrentGeometrySettings().CutResolution < 1)
        EditGeometrySettings().CutResolution = 1;
    return CurrentGeometrySettings().CutResolution;
}

// Calls visit(node, kind, points of the segment, point before it, last node) for every segment
// whose points the path holds, in order.
template <typename Visit> void ForEachSegment(const EPath& path, Visit visit)
{
    const std::size_t nodes = path.m_kinds.size();
    std::size_t index = 0;
    IPoint current{0, 0};
    for (std::size_t node = 0; node < nodes; ++node) {
        const int32_t kind = path.m_kinds[node];
        const std::size_t count = static_cast<std::size_t>(PointsOfKind(kind));
        if (index + count > path.m_points.size())
            break;
        visit(node, kind, path.m_points.data() + index, current, node + 1 == nodes);
        index += count;
        if (count > 0)
            current = path.m_points[index - 1];
    }
}

double Distance(IPoint a, IPoint b)
{
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

bool Tiny(const IRect& box)
{
    return std::abs(box.right - box.left) < 5 && std::abs(box.bottom - box.top) < 5;
}

} // namespace

void NDecoupe::EvaluateBezier(const IPoint* control, int count, IPoint* output, int samples)
{
    if (count < 2 || count > 8 || samples < 1)
        return;
    const int degree = count - 1;
    double coefficients[8] = {};
    double binomial = 1.0;
    for (int i = 0; i <= degree && i < 8; ++i) {
        coefficients[i] = binomial;
        binomial = binomial * (degree - i) / (i + 1);
    }
    for (int k = 1; k <= samples; ++k) {
        const double t = samples > 1 ? static_cast<double>(k - 1) / (samples - 1) : 0.0;
        // Horner's scheme on t / (1 - t) in the first half and on (1 - t) / t in the second,
        // so that the ratio never exceeds 1.
        const bool firstHalf = t <= 0.5;
        const double ratio = firstHalf ? (t < 1 ? t / (1 - t) : 0.0) : (1 - t) / t;
        const double scale = firstHalf ? std::pow(1 - t, degree) : std::pow(t, degree);
        double sx = 0.0, sy = 0.0;
        for (int i = degree; i >= 0; --i) {
            const IPoint c = firstHalf ? control[i] : control[degree - i];
            sx = sx * ratio + coefficients[i] * c.x;
            sy = sy * ratio + coefficients[i] * c.y;
        }
        output[k - 1] = {static_cast<int32_t>(sx * scale), static_cast<int32_t>(sy * scale)};
    }
}

int NDecoupe::CurveStepCount(const IPoint* control, int count, int runIndex[3], int runLevel[3])
{
    const int q = Quality();
    IPoint reduced[4];
    for (int i = 0; i < count && i < 4; ++i)
        reduced[i] = {control[i].x / 10, control[i].y / 10};
    IPoint s[20];
    EvaluateBezier(reduced, std::min(count, 4), s, 20);
    double length = 0.0;
    for (int k = 1; k < 19; ++k)
        length += Distance(s[k], s[k + 1]);
    double deviation[18] = {};
    double largest = 0.0;
    for (int k = 1; k <= 17; ++k) {
        deviation[k] = DistancePointToLineD(s[k + 1].x, s[k + 1].y, s[k].x, s[k].y, s[k + 2].x, s[k + 2].y);
        largest = std::max(largest, deviation[k]);
    }
    int m = largest > 0.1 ? static_cast<int>(20 / (3.5 / largest)) : q + 6;
    m = std::max(m, 4);
    int index[3] = {-1, -1, -1};
    int level[3] = {0, 0, 0};
    int run = -1;
    for (int k = 1; k <= 17; ++k) {
        const double v = deviation[k] * 20 / m;
        if (run == -1) {
            run = 0;
            level[0] = static_cast<int>(v);
            index[0] = k;
        } else if (std::fabs(v - level[run]) < 2) {
            index[run] = k;
            level[run] = std::min(level[run], static_cast<int>(v));
        } else if (run < 2) {
            ++run;
            level[run] = static_cast<int>(v);
            index[run] = k;
        }
    }
    for (int r = 0; r < 3; ++r) {
        runIndex[r] = index[r] * m / 20;
        runLevel[r] = level[r];
    }
    int n = q + m * (1 + q * 10 / 100);
    if (n < 8)
        n = q + 8;
    if (length / n < 4)
        n = 4;
    return std::min(n, 300);
}

void NDecoupe::OrientKnife()
{
    if (windowIndex != -1) {
        prefeed = 0;
        return;
    }
    const uint8_t savedPrefeed = prefeed;
    const double savedOffsetY = windowOffsetY;
    const int savedWindow = windowIndex;
    prefeed = 0;
    windowOffsetY = 0;
    MoveTo(0, 0);
    if (!isMinicut) {
        runEnd = 1;
        LineTo(1000, 0);
        MoveTo(0, 0);
    } else {
        const uint8_t savedRepeat = repeatMode;
        repeatMode = 0;
        MoveTo(-50, 0);
        MoveTo(-50, 50);
        MoveTo(0, 0);
        runEnd = 1;
        LineTo(-50, 1);
        MoveTo(0, 1);
        repeatMode = savedRepeat;
    }
    lastDrawX = lastDrawY = 0;
    prefeed = savedPrefeed;
    windowIndex = savedWindow;
    windowOffsetY = savedOffsetY;
}

bool NDecoupe::FlattenForKnife(EPath* path)
{
    const int q = Quality();
    PointList out;
    auto append = [&](IPoint p) {
        if (out.empty() || out.back() != p)
            out.push_back(p);
    };
    ForEachSegment(*path, [&](std::size_t, int32_t kind, const IPoint* p, IPoint current, bool last) {
        if (kind == PathMoveTo || kind == PathLineTo) {
            out.push_back(p[0]);
        } else if (kind == PathBezier || kind == PathQuadratic) {
            const bool cubic = kind == PathBezier;
            const IPoint control[4] = {current, p[0], p[1], cubic ? p[2] : p[1]};
            const int points = cubic ? 4 : 3;
            double polygon = 0.0;
            for (int i = 0; i + 1 < points; ++i)
                polygon += Distance(control[i], control[i + 1]);
            const IPoint end = control[points - 1];
            if (polygon < 100) {
                out.push_back(end);
            } else {
                int runIndex[3], runLevel[3];
                int n = CurveStepCount(control, points, runIndex, runLevel);
                PointList samples;
                if (cubic) {
                    EvaluateBezierPointsN(control, points, samples, n, runIndex[0], runIndex[1], runIndex[2],
                                          runLevel[0], runLevel[1], runLevel[2]);
                } else {
                    if (isZelkora)
                        n += 10;
                    samples.resize(static_cast<std::size_t>(n));
                    EvaluateBezierPoints(control, points, samples.data(), n);
                }
                for (const IPoint s : samples)
                    append(s);
                if (cubic && !out.empty())
                    out.back() = end;
            }
        } else if (kind == PathArc) {
            const IPoint centre = p[0];
            const int direction = p[1].x;
            const IPoint end = p[2];
            const double radius = Distance(centre, current);
            const double h = radius > 10000 ? 2000 : radius > 5000 ? 1200 : 800;
            double stepParameter = ArcLength(current, centre, end, direction) / h * q;
            if (stepParameter > 145)
                stepParameter = 100;
            if (stepParameter < 8)
                stepParameter = 9;
            if (radius < 250)
                stepParameter = 3;
            PointList arc;
            ArcToPoints(centre, current, end, direction, stepParameter, arc);
            for (const IPoint s : arc)
                append(s);
            if (path->m_closed && last && !out.empty())
                out.front() = out.back();
        }
    });
    path->m_points = std::move(out);
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    if (!path->m_kinds.empty())
        path->m_kinds.front() = PathMoveTo;
    path->SimplifyPolyline(10);
    return true;
}

void NDecoupe::OutputArc(IPoint start, IPoint end, int direction, IPoint centre)
{
    // The tool goes down at the start the way every draw puts it down.
    if (!penDown)
        LineTo(start.x, start.y);
    auto scaled = [&](IPoint p) {
        return IPoint{StepsHalfUp(p.x * stepsPerUnitX), StepsHalfUp(p.y * stepsPerUnitY)};
    };
    const IPoint s = scaled(start), e = scaled(end), c = scaled(centre);
    const IPoint offset{static_cast<int32_t>(std::floor(0.5 - windowOffsetX)),
                        static_cast<int32_t>(std::floor(0.5 - windowOffsetY))};
    // The end point is where the machine is told to go: an offset from the start when it
    // moves relative to where it stands, the point itself when it works in absolute
    // coordinates. The centre is always an offset from the start.
    const IPoint to = relativeMoves ? IPoint{e.x - s.x, e.y - s.y} : IPoint{e.x + offset.x, e.y + offset.y};
    const std::string command =
        std::string(direction == 1 ? "G02X" : "G03X") + FormatNumber(to.x / coordinateDivisor) + "Y" +
        FormatNumber(to.y / coordinateDivisor) + "I" + FormatNumber((c.x - s.x) / coordinateDivisor) +
        "J" + FormatNumber((c.y - s.y) / coordinateDivisor) + drawSuffix;
    Send(command, 1);
    // The tool stays down after the arc: the next draw or arc follows on without lowering it.
    penDown = 1;
    devicePosX = lastDrawX = e.x + offset.x;
    devicePosY = lastDrawY = e.y + offset.y;
}

void NDecoupe::OutputDashedPath(EPath* path)
{
    const double dash = (path->m_pen.style & plat::gdi::pen::StyleMask) == 8 ? 1000.0 : 500.0;
    auto copy = std::make_unique<EPath>();
    copy->CopyFrom(*path);
    copy->ConvertToSmallSegments();
    const PointList& p = copy->m_points;
    if (p.empty())
        return;
    PointList collected{p.front()};
    bool inDash = true;
    double sum = 0.0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        sum += Distance(p[i - 1], p[i]);
        if (inDash) {
            collected.push_back(p[i]);
            if (sum > dash) {
                MoveTo(collected.front().x, collected.front().y);
                for (std::size_t k = 1; k < collected.size(); ++k)
                    LineTo(collected[k].x, collected[k].y);
                collected.clear();
                inDash = false;
                sum = 0.0;
            }
        } else if (sum > dash) {
            inDash = true;
            sum = 0.0;
            collected.assign(1, p[i]);
        }
    }
}

void NDecoupe::OutputPath(EPath* path)
{
    if (!path)
        return;
    if (isZelkora) {
        orientKnife = 1;
        bladeCompensation = 1;
    }
    // The path's depth is in the display unit; the panel keeps the tool-up height in inches
    // whatever unit the user works in.
    if (path->m_machining.engraveDepth > 0)
        SendDepthInches(path->m_machining.engraveDepth * InchesPerDisplayUnit(), RouterToolUpHeight);
    IRect box = path->GetBoundRect(false);
    if (Tiny(box) || path->m_kinds.size() <= 1) {
        if (path->m_kinds.size() > 1)
            path->Recalc(1);
        box = path->GetBoundRect(false);
        if (Tiny(box))
            return;
    }
    path->CloseIfNearlyClosed();
    if (isMinicut)
        orientKnife = 1;
    if (firstElement && orientKnife)
        OrientKnife();
    firstElement = 0;
    if (path->m_closed && orientKnife) {
        FlattenForKnife(path);
        // The knife enters along a straight part running as near to 180 degrees as can be.
        path->OrientStartPoint(180.0, true);
    }
    if (bladeCompensation && bladeOffset > 0) {
        repeatMode = 1;
        path->ApplyKnifeOffset(bladeOffset * 10.0, bladeCorner);
    }
    if ((path->m_pen.style & plat::gdi::pen::StyleMask) >= 7) {
        OutputDashedPath(path);
        return;
    }
    std::unique_ptr<EPath> converted;
    EPath* source = path;
    if (gcodeArcs) {
        converted = path->CreateConvertedCopy();
        source = converted.get();
    }
    std::string up = zUpCommand, down = zDownCommand;
    const bool sendUp = ExpandZUp(up);
    const bool sendDown = ExpandZDown(down);
    auto zDown = [&] {
        if (sendDown)
            Send(down, 1);
    };
    const int q = Quality();
    runStarted = 0;
    runEnd = 0;
    ForEachSegment(*source, [&](std::size_t, int32_t kind, const IPoint* p, IPoint current, bool last) {
        switch (kind) {
        case PathMoveTo:
            penDown = 0;
            if (sendUp)
                Send(up, 1);
            MoveTo(p[0].x, p[0].y);
            runStarted = 0;
            break;
        case PathLineTo:
            if (!runStarted)
                zDown();
            runEnd = last;
            LineTo(p[0].x, p[0].y);
            runStarted = 1;
            break;
        case PathBezier: {
            if (!runStarted)
                zDown();
            const IPoint control[4] = {current, p[0], p[1], p[2]};
            const double polygon = Distance(control[0], control[1]) + Distance(control[1], control[2]) +
                                   Distance(control[2], control[3]);
            if (polygon < 30) {
                runEnd = last;
                LineTo(p[2].x, p[2].y);
                runStarted = 1;
                break;
            }
            int runIndex[3], runLevel[3];
            int kept = CurveStepCount(control, 4, runIndex, runLevel);
            PointList samples;
            EvaluateBezierPointsN(control, 4, samples, kept, runIndex[0], runIndex[1], runIndex[2],
                                  runLevel[0], runLevel[1], runLevel[2]);
            inCurve = 1;
            kept = static_cast<int>(samples.size());
            if (kept < 3) {
                runEnd = last;
                LineTo(p[2].x, p[2].y);
                runStarted = 1;
                break;
            }
            for (int j = 1; j < kept; ++j) {
                const bool final = j == kept - 1;
                curveEnd = final;
                runEnd = final && last;
                runStarted = j > 1;
                LineTo(samples[static_cast<std::size_t>(j)].x, samples[static_cast<std::size_t>(j)].y);
            }
            runStarted = 1;
            curveEnd = 0;
            break;
        }
        case PathArc: {
            if (!runStarted)
                zDown();
            runStarted = 1;
            const IPoint centre = p[0];
            const int direction = p[1].x;
            const IPoint end = p[2];
            if (language == "GCODE" && windowIndex == -1 && gcodeArcs) {
                OutputArc(current, end, direction, centre);
                break;
            }
            const double r = Distance(centre, current);
            double s = r < 12000000 ? q + 8 + r / 4000 : 100;
            if (s > 145)
                s = 100;
            if (s < 3)
                s = 3;
            if (r < 250)
                s = 3;
            PointList arc;
            ArcToPoints(centre, current, end, direction, s, arc);
            runStarted = 0;
            inCurve = 1;
            for (std::size_t j = 0; j < arc.size(); ++j) {
                const bool final = j + 1 == arc.size();
                curveEnd = final;
                runEnd = final && last;
                LineTo(arc[j].x, arc[j].y);
                if (j >= 2)
                    runStarted = 1;
            }
            curveEnd = 0;
            break;
        }
        case PathQuadratic: {
            if (!runStarted)
                zDown();
            const IPoint control[3] = {current, p[0], p[1]};
            int runIndex[3], runLevel[3];
            const int n = CurveStepCount(control, 3, runIndex, runLevel);
            PointList samples(static_cast<std::size_t>(n));
            EvaluateBezierPoints(control, 3, samples.data(), n);
            inCurve = 1;
            for (int j = 1; j < n; ++j) {
                const bool final = j == n - 1;
                curveEnd = final;
                runEnd = final && last;
                if (j > 1)
                    runStarted = 1;
                LineTo(samples[static_cast<std::size_t>(j)].x, samples[static_cast<std::size_t>(j)].y);
            }
            curveEnd = 0;
            break;
        }
        default:
            break;
        }
    });
    inCurve = 0;
    runEnd = 0;
    runStarted = 0;
}
