#pragma once
// The outline paths of one character in document units, for the pictures and the distortion
// working copies: its attached outlines (mapped from their own units) and the contours of its
// glyph, each contour a path of its own.

#include "elements/ETextLine.h"

namespace textline {

struct CharacterPathChoice {
    bool attached = false; // the attached outlines, before the glyph
    bool orient = true; // outer contours clockwise in the character's colours, holes the other way in white
};

// Appends copies; the text line and the character are left as they are. A character that is
// not drawn yields nothing.
inline void AppendCharacterPaths(ETextLine& line, plat::gdi::DC* dc, const CCaractere& character,
                                 CharacterPathChoice choice, PathArray& output)
{
    if (!line.IsDrawableCharacter(character))
        return;
    CCaractere c = character;
    if (choice.attached) {
        const Matrice map = line.AttachedOutlineMatrix(c);
        for (const EPath& outline : c.m_attachedPaths) {
            if (outline.m_kinds.empty())
                continue;
            EPath path;
            path.CopyPathData(outline);
            path.ApplyMatrix(map, 1);
            path.TestClosed();
            path.Recalc(1);
            output.push_back(path);
        }
    }
    PointList points;
    std::vector<int32_t> kinds;
    line.GetCharacterFigure(points, kinds, c, dc, 1);
    line.OutlineToPaths(points, kinds, output, c, choice.orient ? 1 : 0);
}

} // namespace textline
