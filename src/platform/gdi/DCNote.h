/*
 * Turns call arguments into text: FormatArgs picks a FormatArg overload for each argument by its
 * static type and joins the results with commas. Inside one argument, list elements are split by
 * semicolons and the numbers of a point or rectangle by spaces. The functions share no state.
 */
#pragma once
// How the device context writes its calls down for the recording backend.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/text/Text.h"

#include <cstring>
#include <span>
#include <string>

namespace plat::gdi {

inline std::string FormatArg(int32_t v)
{
    return std::to_string(v);
}
// Unsigned values come out in hex, signed ones in decimal: 255u gives 0xFF, but int32_t 255 gives
// 255. Changing an argument's signedness therefore changes the text.
inline std::string FormatArg(uint32_t v)
{
    return text::Format("0x%X", v);
}
inline std::string FormatArg(uint8_t v)
{
    return std::to_string(v);
}
inline std::string FormatArg(float v)
{
    return text::FormatShortest(v);
}
inline std::string FormatArg(double v)
{
    return text::FormatShortest(v);
}
inline std::string FormatArg(bool v)
{
    return v ? "true" : "false";
}
inline std::string FormatArg(Point p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}
inline std::string FormatArg(const Rect& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}
// A char pointer or literal must be wrapped in a string_view first; unwrapped it converts to bool
// and prints true.
inline std::string FormatArg(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}
// Points (1,2) and (3,4) give [1 2;3 4]; an empty span gives [].
inline std::string FormatArg(std::span<const Point> points)
{
    std::string text = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i)
            text += ";";
        text += FormatArg(points[i]);
    }
    return text + "]";
}
inline std::string FormatArg(std::span<const int32_t> values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += ";";
        text += std::to_string(values[i]);
    }
    return text + "]";
}
inline std::string FormatArg(std::span<const uint8_t> values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += ";";
        text += std::to_string(values[i]);
    }
    return text + "]";
}
inline std::string FormatArg(const PenRecord& pen)
{
    return text::Format("pen 0x%X %d 0x%06X", pen.style, pen.width, pen.color);
}
inline std::string FormatArg(const BrushRecord& brush)
{
    return text::Format("brush %u 0x%06X %d", brush.style, brush.color, brush.hatch);
}
inline std::string FormatArg(const FontRecord& font)
{
    // strnlen stops at the array's size, so a name filling the whole field needs no terminator.
    std::string face(font.faceName, strnlen(font.faceName, sizeof font.faceName));
    return text::Format("font %d %d %d ", font.height, font.weight, font.italic) + "\"" +
           text::Cp1252ToUtf8(face) + "\"";
}
// Only the bounding box is written, so differently shaped regions with equal boxes read the same.
inline std::string FormatArg(const Region* region)
{
    if (!region)
        return "null";
    Rect box;
    region->GetBox(box);
    return "region " + FormatArg(box);
}

// Overloads for built-in and std types must be declared above this template, as argument-dependent
// lookup won't find later ones in this namespace. The fold runs left to right, so (1, true) gives
// 1,true; no arguments give an empty string.
template <typename... Args> std::string FormatArgs(const Args&... args)
{
    std::string text;
    bool first = true;
    ((text += first ? "" : ",", text += FormatArg(args), first = false), ...);
    return text;
}

} // namespace plat::gdi
