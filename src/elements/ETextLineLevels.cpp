// The attached outline paths of the characters, numbered in levels by the text outline
// commands: the level walk, the copies of one level, their painting (outlines under the letters,
// inlines over them), the contour sets handed to the contour computations, and their removal.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/ETextLineThumbnailMap.h"
#include "elements/PathEngineConversion.h"
#include "platform/imaging/Bitmap.h"

#include "elements/EEllipseCommon.h"
#include "elements/PictureDouble.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "elements/ViewMapping.h"

// An outline of a character with a nonzero m_fontKind needs that character's matrix alone. For
// m_fontKind 0 the product is shift, then scale by 1 / m_unitHeight, then character matrix. The
// order matters, because the same shift on the other side of the scale would move the outline by a
// different distance.
Matrice ETextLine::AttachedOutlineMatrix(const CCaractere& c) const
{
    if (c.m_fontKind != 0)
        return c.m_matrix;
    Matrice scale, shift;
    scale.SetScale(1.0 / m_unitHeight, 1.0 / m_unitHeight);
    shift.SetTranslation(-4064.0, -5473.0);
    return shift.Multiply(scale).Multiply(c.m_matrix);
}

// Gives -1 when no character carries a path, which is the value the level loops stop on.
int32_t ETextLine::GetTopOutlineLevel() const
{
    int32_t top = -1;
    for (const CCaractere& c : m_chars)
        for (const EPath& path : c.m_attachedPaths)
            top = std::max(top, path.m_level);
    return top;
}

// From level 3, the first path found on level 2 ends the search at once. Only when no path is on
// level - 1 does the scan fall back on a lower level it met, and -1 says that nothing lower is
// left.
int32_t ETextLine::GetNextOutlineLevel(int32_t level) const
{
    int32_t next = -1;
    for (const CCaractere& c : m_chars)
        for (const EPath& path : c.m_attachedPaths) {
            if (path.m_level == level - 1)
                return level - 1;
            if (path.m_level < level)
                next = path.m_level;
        }
    return next;
}

// Appends to output without emptying it first, and the paths stay in the coordinates of the
// character, without AttachedOutlineMatrix.
void ETextLine::GetCharacterOutlinesAtLevel(int32_t level, PathArray& output, int32_t index) const
{
    for (const EPath& path : At(index).m_attachedPaths)
        if (path.m_level == level)
            output.push_back(path);
}

// Gathers the outlines of one level from the whole text into one path, so that they are filled
// together. The returned index and receiver belong together: the index counts within receiver's
// own attached paths. With -1, receiver is left as it was.
int32_t ETextLine::AddOutlineLevelToGraphicsPath(plat::gdi::GraphicsPath& path, int32_t level,
                                                 CCaractere& receiver, int32_t pass)
{
    int32_t last = -1;
    for (CCaractere& c : m_chars) {
        const Matrice map = AttachedOutlineMatrix(c);
        for (std::size_t i = 0; i < c.m_attachedPaths.size(); ++i) {
            EPath& outline = c.m_attachedPaths[i];
            if (outline.m_level != level)
                continue;
            if (pass == 0 || (c.m_valueD > 0.0 && outline.m_reserved == 0))
                outline.ToGraphicsPath(path, true, map);
            // Set even for an outline that the pass leaves out, so the index tells that the level
            // exists, not that the path received something.
            receiver = c;
            last = static_cast<int32_t>(i);
        }
    }
    return last;
}

// On screen the view supplies the transform to client pixels. The bitmap variant passes no view
// and brings its own transform.
void ETextLine::FillOutlineLevelsInView(ViewMapping* view, plat::gdi::DC* dc, int32_t pass)
{
    if (!view || !dc)
        return;
    // The view maps rows from its client height plus one, as every other shape draws.
    FillOutlineLevels(view, *dc, pass, ellipse_shape::DocToClientMatrix(*view));
}

void ETextLine::FillOutlineLevelsInBitmap(plat::gdi::DC* dc, const IRect& source, int32_t pass,
                                          plat::imaging::Bitmap& bitmap, int32_t fit, int32_t offsetX,
                                          int32_t offsetY)
{
    if (m_chars.empty())
        return;
    const std::optional<textline::ThumbnailMap> map =
        textline::MapForThumbnail(bitmap, textline::Normalized(source), fit, offsetX, offsetY);
    if (!map)
        return;
    // Declared at this level so that a context it comes to own lives until the painting below has
    // finished.
    std::unique_ptr<plat::imaging::BitmapDC> ownDc;
    dc = textline::ContextFor(bitmap, dc, ownDc);
    if (!dc)
        return;
    FillOutlineLevels(nullptr, *dc, pass, map->Transform());
}

void ETextLine::FillOutlineLevels(ViewMapping* view, plat::gdi::DC& dc, int32_t pass, const plat::gdi::Matrix& map)
{
    plat::gdi::Graphics graphics(dc);
    // Higher levels are painted first, so lower ones lie over them.
    for (int32_t level = GetTopOutlineLevel(); level != -1; level = GetNextOutlineLevel(level)) {
        plat::gdi::GraphicsPath path(plat::gdi::FillMode::Winding);
        // m_styleChar is overwritten here with the last character that has an outline on this
        // level, and that outline then draws the path of the whole level.
        const int32_t index = AddOutlineLevelToGraphicsPath(path, level, m_styleChar, pass);
        if (index >= 0 && index < static_cast<int32_t>(m_styleChar.m_attachedPaths.size()))
            m_styleChar.m_attachedPaths[static_cast<std::size_t>(index)].DrawAntialiased(
                view, &dc, 1, graphics, path, nullptr, map);
        // The walk ends on level 1 or below: a level 0 would otherwise lead to itself.
        if (level <= 0)
            break;
    }
}

// Calls visit once for each character and level that has outlines, top level first and then in
// text order. Counting down by one passes through gaps in the numbering, which give empty sets,
// and level 0 is not visited.
void ETextLine::ForEachOutlineSet(const std::function<void(int32_t index, PathArray& outlines)>& visit) const
{
    for (int32_t level = GetTopOutlineLevel(); level >= 1; --level) {
        for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
            PathArray outlines;
            GetCharacterOutlinesAtLevel(level, outlines, i);
            if (outlines.empty())
                continue;
            const Matrice map = AttachedOutlineMatrix(At(i));
            // The outlines are copies, so the visitor gets transformed paths while the attached
            // ones keep their own coordinates.
            for (EPath& outline : outlines)
                outline.ApplyMatrix(map, 0);
            visit(i, outlines);
        }
    }
}

void ETextLine::BuildOutlineLevelContours(std::vector<PictureDouble>& output) const
{
    ForEachOutlineSet([&](int32_t, PathArray& outlines) {
        PictureDouble picture;
        // The first outline lends its pen and brush to the whole set. It exists, because empty
        // sets are not visited.
        const EPath& first = outlines[0];
        picture.m_penColor = first.m_pen.color;
        picture.m_penStyle = first.m_pen.style;
        picture.m_penWidth = first.m_pen.width;
        picture.m_brushStyle = first.m_brush.style;
        picture.m_brushColor = first.m_brush.color;
        picture.m_brushHatch = first.m_brush.hatch;
        for (EPath& outline : outlines) {
            DoubleChemin engine;
            LoadFromPath(engine, outline, 0, 1, false, 0);
            picture.AppendPath(engine);
        }
        output.push_back(std::move(picture));
    });
}

void ETextLine::RemoveCharacterOutlineLevel(int32_t level, int32_t index)
{
    CCaractere& c = At(index);
    // Runs backward because an erase moves the later paths down by one: going forward, the second
    // of two neighbours on the same level would be skipped.
    for (std::size_t i = c.m_attachedPaths.size(); i-- > 0;)
        if (c.m_attachedPaths[i].m_level == level)
            c.m_attachedPaths.erase(i);
}

void ETextLine::ClearAllCharacterPaths()
{
    // Remembers whether something was removed, so that a text without attached paths is not
    // recalculated.
    bool had = false;
    for (CCaractere& c : m_chars) {
        had = had || !c.m_attachedPaths.empty();
        c.m_attachedPaths.clear();
    }
    if (had)
        Recalc(1);
}
