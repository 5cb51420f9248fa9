// Move and draw commands: document points to device steps, the move and draw emitters with
// their splits (tangential head, material prefeed), the tile clipping, and the small
// sequences built on them (park, feed-out, rectangle, Z-command placeholders).

#include "cutting/NDecoupe.h"

#include "cutting/NDecoupeTransport.h"
#include "cutting/RouterHeights.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/settings/Profile.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The digits of the number as the cutter's number format writes it, at the end of `out`.
void AppendNumber(std::string& out, double value, const std::string& format)
{
    char buffer[64];
    if (format == "%.6d") {
        const long long whole = static_cast<long long>(value);
        const int length = std::snprintf(buffer, sizeof buffer, "%.6lld", whole);
        out.append(buffer, static_cast<std::size_t>(std::max(length, 0)));
        return;
    }
    int precision = 0;
    if (format.size() >= 4 && format.compare(0, 2, "%.") == 0 && format.back() == 'f')
        precision = std::atoi(format.c_str() + 2);
    if (!std::isfinite(value))
        value = 0.0;
    std::to_chars_result result;
    // A whole number without decimals is written as the integer it is (negative zero as 0).
    if (precision == 0 && std::fabs(value) < 1e15 && value == std::trunc(value))
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // Negative zero is written as the machines expect a zero.
    const char* begin = buffer;
    if (buffer[0] == '-' && std::all_of(buffer + 1, result.ptr, [](char c) { return c == '0' || c == '.'; }))
        ++begin;
    out.append(begin, static_cast<std::size_t>(result.ptr - begin));
}

} // namespace

std::string NDecoupe::FormatNumber(double value) const
{
    std::string text;
    AppendNumber(text, value, numberFormat);
    return text;
}

std::string NDecoupe::FormatCoordinates(int x, int y) const
{
    std::string text;
    text.reserve(24);
    AppendNumber(text, x / coordinateDivisor, numberFormat);
    text += separator;
    AppendNumber(text, y / coordinateDivisor, numberFormat);
    return text;
}

int32_t StepsHalfUp(double steps)
{
    return static_cast<int32_t>(std::floor(steps + 0.5));
}

IPoint NDecoupe::ToDevice(int x, int y)
{
    double fx = (swapAxes ? y : x) * stepsPerUnitX;
    const double fy = (swapAxes ? x : y) * stepsPerUnitY;
    if (isMinicut)
        fx = -fx;
    // Rounded half up to the nearest step, as every other length of the program.
    IPoint device{StepsHalfUp(fx), StepsHalfUp(fy)};
    if (windowIndex == -1) {
        if (swapAxes)
            furthestExtent = std::max(furthestExtent, device.y);
        else
            furthestExtent =
                isMinicut ? std::min(furthestExtent, device.x) : std::max(furthestExtent, device.x);
    }
    device.x += static_cast<int32_t>(std::floor(0.5 - windowOffsetX));
    device.y += static_cast<int32_t>(std::floor(0.5 - windowOffsetY));
    return device;
}

void NDecoupe::MoveTo(int x, int y)
{
    const IPoint device = ToDevice(x, y);
    if (windowIndex >= 0) {
        devicePosX = device.x;
        devicePosY = device.y;
        return;
    }
    penDown = 0;
    if (relativeMoves)
        EmitMove(device.x - devicePosX, device.y - devicePosY);
    else
        EmitMove(device.x, device.y);
    devicePosX = device.x;
    devicePosY = device.y;
}

void NDecoupe::LineTo(int x, int y)
{
    const IPoint device = ToDevice(x, y);
    if (windowIndex >= 0) {
        OutputClippedSegment({devicePosX, devicePosY}, device);
        return;
    }
    if (relativeMoves)
        EmitDraw(device.x - devicePosX, device.y - devicePosY);
    else
        EmitDraw(device.x, device.y);
    devicePosX = lastDrawX = device.x;
    devicePosY = lastDrawY = device.y;
}

void NDecoupe::SplitMove(int dx, int dy, int stepLimit)
{
    SplitMoveInto(dx, dy, stepLimit, splitPoints);
}

void NDecoupe::SplitMoveInto(int dx, int dy, int stepLimit, PointList& steps)
{
    const int limit = std::max(stepLimit, 20);
    steps.clear();
    if (std::abs(dx) < limit && std::abs(dy) < limit) {
        steps.push_back({dx, dy});
        return;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int count = std::abs(major) / limit;
    const int minorStep =
        std::abs(major) < 0.01
            ? 0
            : static_cast<int>(static_cast<double>(limit) * std::abs(minor) / std::abs(major));
    const int majorSign = major < 0 ? -1 : 1;
    const int minorSign = minor < 0 ? -1 : 1;
    int sumX = 0, sumY = 0;
    for (int i = 0; i < count; ++i) {
        const IPoint step = xMajor ? IPoint{majorSign * limit, minorSign * minorStep}
                                   : IPoint{minorSign * minorStep, majorSign * limit};
        steps.push_back(step);
        sumX += step.x;
        sumY += step.y;
    }
    steps.push_back({dx - sumX, dy - sumY});
}

namespace {

// Relative steps back to absolute positions, from `origin` on.
void Accumulate(PointList& steps, IPoint origin)
{
    for (IPoint& step : steps) {
        origin.x += step.x;
        origin.y += step.y;
        step = origin;
    }
}

} // namespace

void NDecoupe::EmitMove(int x, int y)
{
    if (isZelkora) {
        if (aborted)
            return;
        // The vendor library takes whole runs of points; the move starts the next run.
        if (!zelkoraPoints.empty())
            SendPointRun();
        zelkoraPoints.push_back({x, y});
        return;
    }
    runStarted = 0;
    runEnd = 0;
    std::string anglePrefix;
    const int absoluteX = relativeMoves ? x + devicePosX : x;
    if (tangentialHead) {
        if (knifeAngle > 180)
            knifeAngle -= 360;
        anglePrefix = knifeLift ? FormatNumber(-knifeAngle * 100 / 90) + "," : "0,";
        knifeAngle = 0;
        if (relativeMoves) {
            SplitMove(x, y, longestMove);
        } else {
            SplitMove(x - devicePosX, y - devicePosY, longestMove);
            Accumulate(splitPoints, {devicePosX, devicePosY});
        }
    } else if (windowIndex != -1 && prefeed && absoluteX > prefeedReach) {
        prefeedReach = absoluteX;
        const int limit = uprollSpeed * (uprollSpeed - 1) * 15;
        if (relativeMoves) {
            SplitMoveInto(x, y, limit, splitPoints);
        } else {
            SplitMoveInto(x - devicePosX, y - devicePosY, limit, splitPoints);
            Accumulate(splitPoints, {devicePosX, devicePosY});
        }
    } else {
        splitPoints.assign(1, IPoint{x, y});
    }
    for (const IPoint point : splitPoints) {
        if (language == "MYCUT") {
            EmitBinaryPoint(0, point.x, point.y);
            continue;
        }
        const std::string coordinates = anglePrefix + FormatCoordinates(point.x, point.y);
        if (tangentialHead)
            anglePrefix = "0,";
        std::string command = movePrefix + coordinates + moveSuffix;
        if (m16Mode && inCurve) {
            Send(command, 1);
            command = (curveEnd ? edgePrefixB : edgePrefixA) + "0,0" + drawSuffix;
        }
        penDown = 0;
        Send(command, 1);
    }
}

void NDecoupe::SendPointRun()
{
    auto send = transport_ && transport_->library
                    ? transport_->library->EntryAs<int (*)(const int32_t*, int)>("SendPoints")
                    : nullptr;
    if (!send) {
        zelkoraPoints.clear();
        return;
    }
    // The library's x runs along the material: device y and x exchange places.
    std::vector<int32_t> run;
    run.reserve(zelkoraPoints.size() * 2);
    for (const IPoint p : zelkoraPoints) {
        run.push_back(static_cast<int32_t>(p.y / coordinateDivisor));
        run.push_back(static_cast<int32_t>(p.x / coordinateDivisor));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (send(run.data(), static_cast<int>(zelkoraPoints.size())) != 0)
        Fail(cut_text::SendError);
    zelkoraPointsSent += static_cast<int>(zelkoraPoints.size());
    zelkoraPoints.clear();
}

void NDecoupe::EmitDraw(int x, int y)
{
    if (isZelkora) {
        zelkoraPoints.push_back({x, y});
        return;
    }
    if (x == devicePosX && y == devicePosY && penDown)
        return;
    std::string anglePrefix;
    // Which steps run at the material's slow speed: none but the prefeed's.
    std::vector<bool> slow;
    const int absoluteX = relativeMoves ? x + devicePosX : x;
    if (tangentialHead) {
        const int stepX = relativeMoves ? x : x - devicePosX;
        const int stepY = relativeMoves ? y : y - devicePosY;
        double direction = QuadrantAngle(0, 0, stepX, stepY);
        direction = direction < 0 ? knifeAngle : RadiansToDegrees(direction);
        const double turn = direction - knifeAngle;
        double value = std::fabs(turn) > 180 ? (360 - std::fabs(turn)) * 100 / 90 * (turn > 0 ? -1 : 1)
                                             : turn * 100 / 90;
        if (value > 200)
            value -= 400;
        anglePrefix = knifeLift ? FormatNumber(value) + "," : "0,";
        knifeAngle = direction;
        SplitMove(stepX, stepY, longestMove);
        if (!relativeMoves)
            Accumulate(splitPoints, {devicePosX, devicePosY});
    } else if (windowIndex != -1 && prefeed && absoluteX > prefeedReach) {
        if (language.find("ROLAND") != std::string::npos || prefeedInDraws) {
            const double length = std::hypot(x, y);
            const double k = x != 0 ? length * (1 - static_cast<double>(prefeedReach - devicePosX) / x)
                                    : static_cast<double>(devicePosX + x - prefeedReach);
            const double keep = length > 0 ? (length - k) / length : 0.0;
            const IPoint first{RoundToInt(x * keep), RoundToInt(y * keep)};
            const IPoint second{x - first.x, y - first.y};
            splitPoints.clear();
            if (first.x != 0 || first.y != 0) {
                splitPoints.push_back(first);
                slow.push_back(false);
            }
            if (second.x != 0 || second.y != 0) {
                splitPoints.push_back(second);
                slow.push_back(true);
            }
        } else {
            const int limit = downrollSpeed * (downrollSpeed - 1) * 15;
            if (relativeMoves) {
                SplitMoveInto(x, y, limit, splitPoints);
            } else {
                SplitMoveInto(x - devicePosX, y - devicePosY, limit, splitPoints);
                Accumulate(splitPoints, {devicePosX, devicePosY});
            }
        }
        prefeedReach = absoluteX;
    } else {
        splitPoints.assign(1, IPoint{x, y});
    }
    for (std::size_t i = 0; i < splitPoints.size(); ++i) {
        const IPoint point = splitPoints[i];
        const bool slowStep = i < slow.size() && slow[i];
        if (slowStep) {
            Send(auxCommand + std::to_string(downrollSpeed) + " " + drawSuffix, 1);
        }
        if (language == "MYCUT") {
            EmitBinaryPoint(1, point.x, point.y);
        } else {
            const std::string coordinates = anglePrefix + FormatCoordinates(point.x, point.y);
            if (tangentialHead)
                anglePrefix = "0,";
            std::string command;
            bool skip = false;
            if (m16Mode && inCurve) {
                command = (curveEnd ? edgePrefixB : edgePrefixA) + coordinates + drawSuffix;
            } else if (repeatMode && windowIndex == -1) {
                if (runEnd)
                    command = (penDown ? std::string() : drawPrefix) + coordinates + drawSuffix;
                else if (runStarted) {
                    skip = relativeMoves && point.x == 0 && point.y == 0;
                    command = coordinates + ",";
                } else
                    command = drawPrefix + coordinates + ",";
            } else {
                command = drawPrefix + coordinates + drawSuffix;
            }
            if (!skip) {
                Send(command, 1);
                penDown = 1;
            }
        }
        if (slowStep)
            SendOption(optionIndex);
    }
}

int NDecoupe::ClipSegmentToWindow(const IRect& w, IPoint from, IPoint to, IPoint& clippedFrom,
                                  IPoint& clippedTo, PointList& crossings)
{
    auto inside = [&](IPoint p) { return p.x >= w.left && p.x < w.right && p.y >= w.top && p.y < w.bottom; };
    const bool fromIn = inside(from);
    const bool toIn = inside(to);
    clippedFrom = from;
    clippedTo = to;
    crossings.clear();
    if (fromIn && toIn)
        return 1;
    const IPoint corners[5] = {
        {w.left, w.top}, {w.right, w.top}, {w.right, w.bottom}, {w.left, w.bottom}, {w.left, w.top}};
    for (int edge = 0; edge < 4; ++edge) {
        int32_t cx = 0, cy = 0;
        if (SegmentIntersection(from.x, from.y, to.x, to.y, corners[edge].x, corners[edge].y,
                                corners[edge + 1].x, corners[edge + 1].y, cx, cy) > 0)
            crossings.push_back({cx, cy});
    }
    if (fromIn || toIn) {
        if (crossings.empty())
            return 0;
        (fromIn ? clippedTo : clippedFrom) = crossings.front();
        return 2;
    }
    if (crossings.size() < 2)
        return 0;
    IPoint a = crossings[0], b = crossings[1];
    if (a.x != b.x && ((to.x >= from.x) != (a.x < b.x)))
        std::swap(a, b);
    clippedFrom = a;
    clippedTo = b;
    return 3;
}

int NDecoupe::OutputClippedSegment(IPoint from, IPoint to)
{
    IPoint start, end;
    PointList crossings;
    const int code = ClipSegmentToWindow(windowRect, from, to, start, end, crossings);
    auto sendMove = [&](bool draw, IPoint p) {
        devicePosX = lastDrawX;
        devicePosY = lastDrawY;
        const int ex = relativeMoves ? p.x - lastDrawX : p.x;
        const int ey = relativeMoves ? p.y - lastDrawY : p.y;
        if (draw)
            EmitDraw(ex, ey);
        else {
            penDown = 0;
            EmitMove(ex, ey);
        }
        lastDrawX = p.x;
        lastDrawY = p.y;
        furthestExtent = std::max(furthestExtent, p.x);
    };
    if (code == 1) {
        if (start.x != lastDrawX || start.y != lastDrawY)
            sendMove(false, start);
        else if (!relativeMoves)
            sendMove(true, start);
        sendMove(true, end);
    } else if (code == 2 || code == 3) {
        sendMove(start.x == lastDrawX && start.y == lastDrawY, start);
        curveEnd = 1;
        auto strictlyInside = [&](IPoint p) {
            return p.x > windowRect.left && p.x < windowRect.right && p.y > windowRect.top &&
                   p.y < windowRect.bottom;
        };
        if (code == 2 && inCurve && strictlyInside(to))
            curveEnd = 0;
        sendMove(true, end);
    }
    devicePosX = to.x;
    devicePosY = to.y;
    return 1;
}

void NDecoupe::ParkAt(int x, int y)
{
    penDown = 0;
    std::string up = zUpCommand;
    if (ExpandZUp(up))
        Send(up, 1);
    int px = (swapAxes ? y : x) / (10000 / 1000);
    const int py = (swapAxes ? x : y) / (10000 / 1000);
    if (isMinicut)
        px = -px;
    if (relativeMoves)
        EmitMove(px - devicePosX, py - devicePosY);
    else
        EmitMove(px, py);
    devicePosX = px;
    devicePosY = py;
}

void NDecoupe::FeedOut(int length)
{
    if (isZelkora)
        return;
    MoveTo(length, 0);
    MoveTo(0, 0);
}

void NDecoupe::OutputRectangle(int x1, int y1, int x2, int y2)
{
    MoveTo(x2, y2);
    LineTo(x2, y1);
    LineTo(x1, y1);
    LineTo(x1, y2);
    runEnd = 1;
    LineTo(x2, y2);
}

void NDecoupe::DrawLikeMoves()
{
    drawPrefix = movePrefix;
    drawSuffix = moveSuffix;
}

double NDecoupe::TenthsPerInch() const
{
    switch (displayUnit) {
    case 0:
        return 25.4;
    case 1:
        return 10.0;
    case 2:
        return 720.0;
    case 3:
        return 60.0;
    default:
        return 10.0;
    }
}

namespace {

int ZStep(int defaultValue)
{
    return plat::Profile::Application().GetInt("ROUTER", "ZStep", defaultValue);
}

} // namespace

bool NDecoupe::ExpandZUp(std::string& command)
{
    const auto at = command.find("%z");
    if (at == std::string::npos)
        return false;
    command.replace(at, 2, FormatNumber(ZStep(100) * RouterToolUpHeight * RouterPassNumber));
    return true;
}

bool NDecoupe::ExpandZDown(std::string& command)
{
    const auto at = command.find("%z");
    if (at == std::string::npos)
        return false;
    command.replace(at, 2, FormatNumber(ZStep(100) * RouterToolDownHeight * RouterPassNumber));
    return true;
}

void NDecoupe::ExpandDepthPlaceholders(std::string& text)
{
    const bool down = FindLastTriple(text, "%ZD") >= 0;
    const bool up = FindLastTriple(text, "%ZU") >= 0;
    if (!down && !up)
        return;
    const int step = ZStep(isZelkora ? 500 : 100);
    if (const int at = FindLastTriple(text, "%ZD"); at >= 0)
        text.replace(at, 3,
                     pressurePrefix + FormatNumber(step * RouterToolDownHeight * RouterPassNumber) +
                         pressureSuffix);
    if (const int at = FindLastTriple(text, "%ZU"); at >= 0)
        text.replace(at, 3, pressurePrefix + FormatNumber(step * RouterToolUpHeight) + pressureSuffix);
}
