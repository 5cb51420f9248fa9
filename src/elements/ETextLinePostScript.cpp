// The text line in Illustrator and EPS files: its lettering goes out as outlines, never as
// PostScript text, each character painted in its own colours.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/PostScriptOutput.h"
#include "platform/Checked.h"
#include "platform/text/Text.h"

namespace {

namespace gdi = plat::gdi;

std::string LineWidth(int32_t penWidth)
{
    return plat::text::Format("%f w\n", penWidth * PostScriptOutput::PointsPerUnit);
}

// The path's segments through the writer's primitives; kinds it has no primitive for are left
// out and use no point.
void WriteSegments(PostScriptOutput& prn, const EPath& path)
{
    const PointList& points = path.m_points;
    std::size_t p = 0;
    for (int32_t kind : path.m_kinds) {
        switch (kind) {
        case PathMoveTo:
        case PathLineTo: {
            const IPoint at = plat::At(points, p);
            prn.WriteLineTo(at.x, at.y, kind == PathMoveTo);
            p += 1;
            break;
        }
        case PathBezier: {
            const IPoint c1 = plat::At(points, p), c2 = plat::At(points, p + 1),
                         end = plat::At(points, p + 2);
            prn.WriteCurveTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            p += 3;
            break;
        }
        case PathArc: {
            const IPoint start = plat::At(points, p - 1);
            const IPoint centre = plat::At(points, p);
            const IPoint direction = plat::At(points, p + 1);
            prn.WriteArc(start, centre, direction.x != 0, 0, plat::At(points, p + 2));
            p += 3;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void ETextLine::WritePostScriptPath(PostScriptOutput* prn, int32_t option)
{
    if (!prn)
        return;
    prn->WriteString("u\n");
    prn->WriteString("1 XR\n");

    for (const CCaractere& c : m_chars) {
        if (!IsDrawableCharacter(c) || c.m_attachedPaths.empty())
            continue;
        prn->WriteString("*u\n");
        for (const EPath& outline : c.m_attachedPaths) {
            prn->WriteString(LineWidth(m_pen.width));
            auto copy = std::make_unique<EPath>();
            copy->CopyPathData(outline);
            copy->ApplyMatrix(AttachedOutlineMatrix(c), 0);
            copy->WritePostScriptPath(prn, option);
        }
        prn->WriteString("*U\n");
    }

    for (const CCaractere& c : m_chars) {
        if (!IsDrawableCharacter(c))
            continue;
        std::vector<std::unique_ptr<EPath>> glyph;
        GetCharacterPaths(nullptr, glyph, 1, c, 1, 1);
        prn->WriteString("*u\n");
        // A single-line letter is stroked as it is, open strokes left open and nothing filled.
        const bool strokes = DrawsAsStrokes(c);
        for (auto& path : glyph) {
            const gdi::PenRecord pen = StrokePenOf(c);
            path->m_pen = {pen.style, pen.width, pen.width, pen.color};
            path->m_brush.style = strokes ? gdi::brush::Null : static_cast<uint32_t>(c.m_brushStyle);
            path->m_brush.color = c.m_brushColor;
            prn->WriteString(LineWidth(c.m_penWidth));
            path->WritePostScriptPath(prn, option);
        }
        prn->WriteString("*U\n");
    }
    prn->WriteString("U\n");
}

void ETextLine::WritePostScriptPaint(PostScriptOutput* prn, int32_t)
{
    if (!prn)
        return;
    std::size_t count = m_chars.size();
    if (count > 0 && m_chars.back().m_code == 1)
        --count;
    for (std::size_t i = 0; i < count; ++i) {
        const CCaractere& c = m_chars[i];
        // A single-line letter is its strokes: they stay open, nothing is filled, and a letter
        // without a pen is stroked in its fill colour.
        const bool strokes = DrawsAsStrokes(c);
        prn->WriteString("n\n");
        prn->WriteString(LineWidth(m_pen.width));
        std::vector<std::unique_ptr<EPath>> paths;
        GetCharacterPaths(nullptr, paths, 1, c, 0, 1);
        // A single-line letter's closed strokes are closed each on its own; an open stroke is
        // never joined back to its start.
        for (const auto& path : paths) {
            WriteSegments(*prn, *path);
            if (strokes && path->m_closed != 0)
                prn->WriteString("cp\n");
        }
        if (!strokes)
            prn->WriteString("cp\n");
        prn->WriteString("1 slc\n");
        prn->WriteString("1 slj\n");

        if (strokes) {
            const gdi::PenRecord pen = StrokePenOf(c);
            if (pen.style != gdi::pen::Null) {
                prn->WriteString(LineWidth(pen.width));
                prn->WriteRgbColor(pen.color, 0);
                prn->WriteString("s\n");
            }
            continue;
        }
        if (m_brush.style == gdi::brush::Solid && m_gradientFlag == 0) {
            prn->WriteString("gs\n");
            prn->WriteRgbColor(c.m_brushColor, 1);
            prn->WriteString("f\n");
            prn->WriteString("gr\n");
        } else if (m_gradientFlag == 1) {
            prn->WriteString("gs\n");
            prn->WriteString("clip\n");
            const IRect area = m_useGradientRect != 0 ? m_gradientRect : GetBoundRect(false);
            prn->WriteGradientFill(area.left, area.top, area.right, area.bottom, m_gradient.get());
            prn->WriteString("gr\n");
        }
        if (m_pen.style != gdi::pen::Null) {
            prn->WriteRgbColor(c.m_penColor, 0);
            prn->WriteString("s\n");
        }
    }
}
