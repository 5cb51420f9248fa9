#pragma once
// The text line element as far as the shapes, the text-on-path composite and the pie chart
// use it: a line of characters, each with its own transform from its glyph frame (10000 units
// to the character's nominal height) into document units, its colours and its box; the
// text-on-path settings; measuring, caret index, hit test and the element operations the
// composite forwards.
//
// Until the fonts are read, every character has the same plain metrics: a drawable character
// or a space advances by 0.6 of its height, the end-of-text and line-break characters by
// nothing, and a drawable character shows as its box: the box is also the character's
// outline when the line is cut or turned into paths. Its file record and clipboard stream
// are refused rather than written in a form the full text line could not read.

#include "elements/EShape.h"
#include "geometry/Matrice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCaractere {
public:
    CCaractere();
    CCaractere(const CCaractere& other);
    CCaractere& operator=(const CCaractere& other);
    virtual ~CCaractere();

    // Sets the translation of the transform: the character's origin.
    void SetPosition(int32_t x, int32_t y);
    // Turns the transform by the angle (radians, counter-clockwise) about the point.
    void Rotate(double angle, int32_t centreX, int32_t centreY);

    int32_t m_code = 65;   // 1 end of text, 13 line break, 9 tab, 32 space
    IRect m_box;           // document units, from the last recalculation
    double m_scaleB = 1.0; // nominal height of the character's text in inches
    plat::gdi::Color m_penColor = 0;
    int32_t m_penStyle = 0;
    int32_t m_brushStyle = 0;
    int32_t m_penWidth = 1;
    plat::gdi::Color m_brushColor = 0;
    int32_t m_hatch = 0;
    Matrice m_matrix;
};

class ETextLine : public EShape {
    PLAT_DECLARE_SERIAL(ETextLine)

public:
    ETextLine();
    ~ETextLine() override;

    // Lays the text out from (x, y) at that height, in the font given, with the line's pen and
    // brush; the caret goes after the last character.
    void SetText(const std::string& text, double heightInches, int32_t x, int32_t y, plat::gdi::DC* dc,
                 SView* view, const std::string& fontName, int32_t fontKind,
                 const plat::gdi::FontRecord& font, int32_t flag);
    // Advance of the first `count` characters, and width of the characters first to last, in
    // document units.
    double MeasureLine(int32_t count, plat::gdi::DC* dc, SView* view);
    double MeasureRange(int32_t first, int32_t last, plat::gdi::DC* dc, SView* view);
    // Units of a character's glyph frame per its nominal height.
    static constexpr double GlyphUnits = 10000.0;
    // A point of the character's glyph frame in document units, through its transform.
    static IPoint GlyphPoint(const CCaractere& character, double x, double y);
    // The character's height scale: the length of its transform's image of the vertical unit.
    double GetCharacterScale(const CCaractere& character) const;
    // The colours of the character at the index; the line's own beyond its characters.
    plat::gdi::Color GetCharacterPenColor(int32_t index) const;
    plat::gdi::Color GetCharacterBrushColor(int32_t index) const;
    void SetCaretIndex(SView* view, int32_t index);
    void ShowCaret(SView* view, plat::gdi::DC* dc, int32_t flag);
    // Whether the client point lies within 4 pixels of a drawable character's box.
    bool HitTestCharacters(SView* view, int32_t x, int32_t y);
    static bool IsDrawableCharacter(int32_t code);
    // Prepares the characters for cutting: a character with a null pen gets a solid one.
    void ApplyCaretCharacterStyle();
    // Appends the outline paths of the whole line, owned by the caller: the closed outline
    // of each drawable character's box, with that character's pen and brush.
    void ConvertToPaths(SView* view, plat::gdi::DC* dc, std::vector<std::unique_ptr<EPath>>& paths);
    // Refreshes m_lineRects: one rectangle per line of the text (a line ends at a line
    // break), the union of the boxes of its drawable characters; (0, 0, 0, 0) for a line
    // without any.
    void BuildLineRects();
    // Turns the whole line to `angle` degrees (counter-clockwise) about the centre (document
    // units): every character turns by the difference from the line's present angle, so that
    // the same angle given again changes nothing. The angle and the centre are kept.
    void RotateText(double angle, double centreX, double centreY);

    // ---- Element interface ----------------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    ETextLine* GetTextLine() override;
    bool IsPointInside(int32_t x, int32_t y) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void Draw(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    bool IsTextLine() override;
    // Boxes of the characters from their transforms; the bounds are those of the drawable ones.
    void Recalc(int32_t flag) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void SetBrushColor(plat::gdi::Color colour, int32_t flag) override;
    void SetPenColor(plat::gdi::Color colour, int32_t flag) override;
    void SetBrushStyle(uint32_t style, int32_t flag) override;
    void SetPenStyle(uint32_t style, int32_t flag) override;
    void SetBrushHatch(int32_t hatch, int32_t flag) override;
    void SetPenWidth(int32_t width, int32_t flag) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;

    // ---- State ------------------------------------------------------------------------------
    std::vector<CCaractere> m_chars;
    int32_t m_caretIndex = 0;
    int32_t m_fullRedraw = 0; // the next drawing draws every character in full
    IPoint m_origin;          // start point of the text
    double m_scaleB = 1.0;    // height of the text in inches
    std::string m_fontFile;
    int32_t m_fontKind = 1;
    plat::gdi::FontRecord m_logFont;
    // Text on a path, kept in the straight text of a composite: where the middle of the text
    // goes (0 top, 1 bottom, 2 left, 3 right), the running direction of the path, the letters
    // inside a closed path, and the shift along and the distance from the path.
    int32_t m_pathPlacement = 0;
    int32_t m_pathDirection = 1;
    int32_t m_pathInside = 0;
    double m_pathShift = 0.0;
    double m_pathDistance = 0.0;
    int32_t m_onPath = 0; // the characters were laid along a path
    // The turn of the whole line given by RotateText: degrees counter-clockwise (0 for a line
    // never turned) about the centre in document units.
    double m_rotationAngle = 0.0;
    double m_rotationCenterX = 0.0;
    double m_rotationCenterY = 0.0;
    // The text tool is typing into this line; an editing state, never copied or stored.
    int32_t m_textEditActive = 0;
    // One rectangle per line, as BuildLineRects last found them (the production sheet).
    std::vector<IRect> m_lineRects;

private:
    // Advance of one character in document units.
    double Advance(const CCaractere& character) const;
    template <typename ApplyTo> void ForEachCharacter(ApplyTo apply);
};
