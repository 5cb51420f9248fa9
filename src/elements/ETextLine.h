#pragma once
// The text line: one or more lines of lettering, each character a CCaractere with its own font
// (a TrueType face or one of the program's stroke fonts), colours, pen and brush, transform
// and outline paths.
//
// The character frame: a character's transform maps character units to document units; the
// character height is 10000 character units, so the linear part of an upright character's
// transform is its height in inches, and its translation is the character's origin (the start
// of its baseline). A stroke-font glyph point (x, y) is first brought to character units as
// ((x - 4064) / m_unitHeight, (y - 5473) / m_unitHeight); a TrueType glyph is read at an
// ascent of 10000 units and used as it is.
//
// Codes: 1 ends the text (a text line that holds text ends with exactly one such character),
// 13 breaks lines, 9 is a tab, 32 a space; none of them is drawn.
//
// Its file record follows the shape's record, in the layout the save-as version code selects;
// reading also brings records of older versions up to date.

#include "elements/EShape.h"
#include "geometry/Matrice.h"
#include "platform/fontservice/FontService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CutOutput;
class EPath;
class PictureDouble;
class SView;
namespace plat::gdi {
class Matrix;
}

// An array of paths that copies its paths one by one: the outline paths of a character.
class PathArray {
public:
    PathArray() = default;
    PathArray(const PathArray& other);
    PathArray& operator=(const PathArray& other);
    PathArray(PathArray&&) noexcept;
    PathArray& operator=(PathArray&&) noexcept;
    ~PathArray();

    // Appends a copy of the path.
    void push_back(const EPath& path);
    void erase(std::size_t index);
    void clear();
    std::size_t size() const { return m_paths.size(); }
    bool empty() const { return m_paths.empty(); }
    EPath& operator[](std::size_t index) { return *m_paths[index]; }
    const EPath& operator[](std::size_t index) const { return *m_paths[index]; }
    EPath& back() { return *m_paths.back(); }

    template <typename Inner, typename Path> class Iterator {
    public:
        explicit Iterator(Inner at) : m_at(at) {}
        Path& operator*() const { return **m_at; }
        Path* operator->() const { return m_at->get(); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        Inner m_at;
    };
    using iterator = Iterator<std::vector<std::unique_ptr<EPath>>::iterator, EPath>;
    using const_iterator = Iterator<std::vector<std::unique_ptr<EPath>>::const_iterator, const EPath>;
    iterator begin() { return iterator(m_paths.begin()); }
    iterator end() { return iterator(m_paths.end()); }
    const_iterator begin() const { return const_iterator(m_paths.begin()); }
    const_iterator end() const { return const_iterator(m_paths.end()); }

private:
    std::vector<std::unique_ptr<EPath>> m_paths;
};

// A character's TrueType advance parts, and its glyph metrics in design units (an ascent of
// 10000 units), in the platform's records.
using CharacterAbc = plat::fontservice::ABC;
using CharacterGlyphMetrics = plat::fontservice::GlyphMetrics;

class CCaractere {
public:
    CCaractere();
    // Copies every field, outline paths deep; a pen style of 7 or more becomes 0.
    CCaractere(const CCaractere& other);
    // Copies every field, outline paths deep, without the pen-style correction.
    CCaractere& operator=(const CCaractere& other);
    virtual ~CCaractere();

    // Sets the translation of the transform: the character's origin.
    void SetPosition(int32_t x, int32_t y);
    // Turns the transform by the angle (radians, counter-clockwise) about the point.
    void Rotate(double angle, int32_t centreX, int32_t centreY);
    // Neither rotated nor slanted, and both axes scaled alike.
    bool IsUpright() const;
    // The box, grown by the pen width on every side when asked.
    IRect GetBox(bool withPen) const;

    int32_t m_code = 65;
    int32_t m_attrA = 0;
    int32_t m_selected = 0;
    IRect m_box{0, 0, 0, 0};
    int32_t m_attrC = 0;
    int32_t m_scriptPosition = 0; // 0 normal, 1 exponent, 2 subscript
    int32_t m_fontKind = 0;       // 0 stroke font, otherwise TrueType
    CharacterAbc m_abc;
    double m_originX = 0.0; // cache of the transform's translation
    double m_originY = 0.0;
    double m_valueA = 0.0;
    double m_valueB = 0.0;
    double m_scaleA = 1.0;
    double m_scaleB = 1.0; // nominal height of the character's text in inches
    double m_scaleC = 1.0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_slant = 0.0; // degrees
    plat::gdi::Color m_penColor = 0;
    int32_t m_penStyle = 0;
    int32_t m_brushStyle = 0;
    int32_t m_penWidth = 1;
    plat::gdi::Color m_brushColor = 0;
    int32_t m_hatch = 0;
    double m_angle = 0.0; // degrees
    double m_valueC = 0.0;
    double m_valueD = 0.0;
    double m_scaleD = 1.0; // letter spacing (0.12 normal)
    double m_wordSpacing = 1.0;
    double m_scaleF = 1.0;
    double m_rotationCenterX = 0.0;
    double m_rotationCenterY = 0.0;
    double m_circlePointX = 0.0;
    double m_circlePointY = 0.0;
    double m_circleAngle = 0.0; // degrees
    int32_t m_attrF = 0;
    int32_t m_attrG = 0;
    int32_t m_attrH = 0;
    int32_t m_attrI = 0;
    plat::gdi::FontRecord m_logFont;
    int32_t m_attrJ = 1;
    double m_valueJ = 0.0;
    int32_t m_attrK = 0;
    PathArray m_glyphPaths;    // never stored
    PathArray m_attachedPaths; // attached outline paths, in character units
    Matrice m_matrix;
    CharacterGlyphMetrics m_glyphMetrics;
    int32_t m_metricsReady = 0;
    int32_t m_descent = 0;
    int32_t m_ascent = 0;
    int32_t m_attrO = 0;
    int32_t m_textAscent = 0;
    int32_t m_textDescent = 0;
    // Stroke font: the font file (its full path in memory); TrueType: the face name.
    std::string m_fontFile;
};

class CSpacing {
public:
    virtual ~CSpacing() = default;
    double m_valueA = 0.0; // origin x when the spacing tool took the record
    double m_valueB = 0.0;
    double m_valueC = 0.0; // where the tool wants that origin
    double m_valueD = 0.0;
    int32_t m_intA = 0;
    int32_t m_intB = 0;
    int32_t m_intC = 0;
    int32_t m_intD = 0;
};

class CTexteSelection {
public:
    virtual ~CTexteSelection() = default;
    IRect m_box;
    int32_t m_line = 0; // counted from 1
    int32_t m_code = 0;
    int32_t m_reserved = 0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_lineHeight = 0;
};

class ETextLine : public EShape {
    PLAT_DECLARE_SERIAL(ETextLine)

public:
    ETextLine();
    ~ETextLine() override;

    static constexpr double GlyphUnits = 10000.0;

    // ---- Character frame and primitives ----------------------------------------------------
    static void GetCharacterOrigin(const CCaractere& c, double& x, double& y);
    static double GetCharacterScale(const CCaractere& c);
    static double GetBaselineLength(double distance, const CCaractere& c);
    static int32_t GetVerticalLength(const CCaractere& c, double distance);
    static double GetLocalDistance(const CCaractere& c, double x1, double y1, double x2, double y2);
    static IPoint CharacterToDocumentPoint(const CCaractere& c, double x, double y);
    static void TransformPoint(const Matrice& m, double& x, double& y);
    static void MultiplyMatrices(Matrice& result, const Matrice& a, const Matrice& b);
    static void MoveCharacterLocal(CCaractere& c, double dx, double dy);
    static void SetCharacterOrigin(CCaractere& c, double x, double y);
    static void PlaceCharacterOnBaseline(int32_t distance, CCaractere& c);
    static void MoveCharacterAlongBaseline(CCaractere& c, double distance);
    bool IsDrawableCharacter(const CCaractere& c) const;
    bool IsValidIndex(int32_t index) const;
    std::string GetPlainText() const;
    // The stroke-font folder joined with a font file name, in the spelling that exists.
    static std::string StrokeFontPath(const std::string& name);
    // A text of the clipboard stream: its length, then its Windows-1252 bytes. The reader
    // refuses a length beyond what the stream holds.
    static void WriteRawString(plat::RawStream& s, const std::string& text);
    static std::string ReadRawString(plat::RawStream& s);
    void ShiftLineRest(double distance, int32_t first);
    IRect ShiftLineLocal(double distance, int32_t first);
    void StoreCharacterOrigins();
    void StoreTextOrigin();
    IRect GetOriginsRect() const;
    void SetCaretSegment(const CCaractere& c);

    // ---- Stroke fonts ----------------------------------------------------------------------------
    static std::string GetFontIndexFileName(const std::string& fontPath);
    bool LoadStrokeFont(std::string& path);
    bool FetchFontFromCdDrive(const std::string& fileName);
    static int32_t MapToFontCode(int32_t code);
    static int32_t GetGlyphWordCount(int32_t code);
    static int32_t GetGlyphOffset(int32_t code);
    static void ReadGlyphWords(std::vector<int16_t>& buffer, int32_t byteCount, int32_t byteOffset);
    void GetCharacterFigure(PointList& points, std::vector<int32_t>& kinds, CCaractere& c, plat::gdi::DC* dc,
                            int32_t transform);
    void BuildStrokeOutline(CCaractere& c, int32_t index);
    bool IsRightToLeftFont() const;
    IRect GetCharacterBox(CCaractere c, int32_t code, plat::gdi::DC* dc, ViewMapping* view);
    static void FreeFontTables();

    // ---- Stroke-font editing ----------------------------------------------------------------
    // These work on the font and index files directly and leave no stroke font loaded, so the
    // next use of any stroke font reads the changed files. Font paths name files of the
    // stroke-font folder.
    //
    // Writes the paths first..last (-1 for either: all of them) as glyph words: a move or a
    // line as its opcode and one point, a cubic as its opcode and its three points, each
    // coordinate as its low 16 bits. Segments of other kinds are left out with their points.
    // The number of words written.
    static int32_t WriteGlyphWords(plat::File& file, const std::vector<const EPath*>& paths, int32_t first,
                                   int32_t last);
    // Makes the paths (in font units) the glyph of the code, and the width of their joint
    // bounds its advance. Both new files are written in full beside the font before they
    // take the place of the old pair; when that fails the old font stays as it was and the
    // user is told. 1 when the font was rewritten, else 0. Throws plat::FileException when
    // the index file cannot be opened or read.
    int32_t ReplaceFontGlyph(const std::string& fontPath, uint8_t code,
                             const std::vector<const EPath*>& paths);
    // Sets the whole kerning table of the font to 0.
    void ClearFontKerning(const std::string& fontPath);
    // Stores, as the kerning of the first two letters of this text line, the spacing they
    // show in the active view.
    void WriteKerningPair();

    // ---- Fonts and character metrics -------------------------------------------------------
    double SelectCharacterFont(plat::gdi::DC* dc, CCaractere& c, int32_t emFlag);
    double VisibleHeightToEmHeight(plat::gdi::DC* dc, CCaractere& c, double height);
    double EmHeightToVisibleHeight(ViewMapping* window, CCaractere& c, double height);
    double GetPlainAdvance(int32_t code, plat::gdi::DC* dc, ViewMapping* view, CCaractere& c);
    double GetCharacterAdvance(int32_t code, plat::gdi::DC* dc, CCaractere& c, int32_t spacing,
                               int32_t select);
    double GetGlyphWidth(CCaractere c, plat::gdi::DC* dc);
    int16_t GetKerning(const CCaractere& p, const CCaractere& q, plat::gdi::DC* dc);
    int16_t GetKerningAt(int32_t index, plat::gdi::DC* dc);
    int32_t GetTrueTypeKerning(int32_t first, int32_t second, plat::gdi::DC* dc);
    void AdjustKerning(int32_t mode, int32_t index, int32_t code, plat::gdi::DC* dc);
    void SetFont(ViewMapping* view, plat::gdi::DC* dc, int32_t trueType, const std::string& fontFile,
                 int32_t caret);
    std::string GetCharacterFontName(int32_t index) const;
    int32_t IsCharacterTrueType(int32_t index) const;
    bool IsBlankText() const;
    static double GetAngleAtVertex(double ax, double ay, double vx, double vy, double bx, double by);
    // The tab stop advance at an origin x.
    static double TabAdvance(double originX);
    // The advance of TrueType ABC widths in character units: (A + B + C) x factor x 10 and the
    // letter spacing beyond the normal 0.12.
    static double AbcAdvance(const CharacterAbc& abc, double factor, double letterSpacing);

    // ---- Glyph outlines ---------------------------------------------------------------------------
    static IPoint GlyphToDocument(double x, double y, const CCaractere& c);
    double ReadFontMetrics(plat::gdi::DC* dc, CCaractere& c, int32_t store);
    void ComputeTrueTypeMetrics(ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t glyph);
    void RefreshTrueTypeMetrics(plat::gdi::DC* dc);
    IRect GetTrueTypeCharacterBox(int32_t code, CCaractere& c);
    static IRect GetUnderlineRect(const CCaractere& c);
    // The box of the four corners of a glyph rectangle mapped to document units.
    static IRect GlyphBox(const CCaractere& c, double left, double low, double right, double high);
    void SelectPlainTextFont(ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t keep, int32_t viewFlag);
    void ReleaseTextFont(plat::gdi::DC* dc);
    int32_t RenderTrueTypeGlyph(ViewMapping* view, CCaractere& c, plat::gdi::DC* dc, int32_t index, int32_t print,
                                int32_t plainText);
    void BuildTrueTypeGlyphPaths(plat::gdi::DC* dc, CCaractere& c);
    void OutlineToPaths(const PointList& points, const std::vector<int32_t>& kinds, PathArray& output,
                        const CCaractere& c, int32_t classify);
    void ClassifyOutlineContours(PathArray& paths, const CCaractere& c);

    // ---- Stroke glyph rendering and boxes ---------------------------------------------------
    IRect RenderStrokeGlyph(IRect& result, int32_t draw, ViewMapping* view, plat::gdi::DC* dc, int32_t code,
                            double height, CCaractere& c, int32_t index, int32_t print, int32_t closeFigure,
                            const IRect& target);
    IRect GetCharactersBox(int32_t first, int32_t lineOnly, int32_t withPen) const;
    IRect GetRangeBoxWithPen(ViewMapping* view, plat::gdi::DC* dc, int32_t first, int32_t last, int32_t lineOnly);
    static IRect GetAttachedPathsBox(const CCaractere& c);
    void DrawCharacter(int32_t code, ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t index);
    void ApplyWordSpacingChange(double change, plat::gdi::DC* dc);

    // ---- Style and outline utilities --------------------------------------------------------
    void ApplyCurrentFont(plat::gdi::DC* dc, CCaractere& c);
    bool CanDrawAsPlainText(const CCaractere& c) const;
    int32_t CopyCharacterStyle(PictureDouble& target, int32_t index) const;
    void ClearCharacterPaths(CCaractere& c);
    IRect RemoveFlaggedPaths(CCaractere& c);
    IRect RemoveAllFlaggedPaths();
    bool HasFlaggedPath() const;
    // Whether a character carries an outline that the text contour built as a preview.
    bool HasPreviewOutlines() const;
    void SetInsertionStyle(int32_t index);

    // ---- Layout -----------------------------------------------------------------------------------
    void StoreCharacter(int32_t index, const CCaractere& c);
    void AppendCharacter(ViewMapping* view, CCaractere c, plat::gdi::DC* dc, int32_t outline);
    void CopyFontOfPreviousCharacter(CCaractere& c) const;
    IRect ApplyCurrentStyle(ViewMapping* view, plat::gdi::DC* dc, int32_t apply, CCaractere& c, int32_t index,
                            int32_t respace);
    void MakeCaretStyleCurrent();
    void AdjustItalicForFontKind(int32_t oldKind, const plat::gdi::FontRecord& oldFont, int32_t newKind,
                                 plat::gdi::FontRecord& target);
    void ResetCurrentStyle();
    IRect SetUnderline(int32_t first, int32_t last, int32_t on);
    void CollectCharacterOutlines(PathArray& list);
    void InitTextLine(ViewMapping* view, int32_t x, int32_t y, CCaractere& t);
    void ClearText(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    // Builds the text line from a string of Windows-1252 bytes (UTF-8 is taken as such too).
    void SetText(const std::string& text, double height, int32_t x, int32_t y, plat::gdi::DC* dc, ViewMapping* view,
                 const std::string& fontFile, int32_t fontKind, const plat::gdi::FontRecord& font,
                 int32_t emHeight);
    // Types the text again in the first character's style, from its origin.
    void ReplaceText(const std::string& text, plat::gdi::DC* dc, ViewMapping* view, int32_t caret);
    // Types one character at `index` (8 deletes the one before the caret, 13 breaks the line):
    // appended at the end of the text, or inside it inserted before the character at the index
    // or, with `insert` 0, written over it (never over a line break). With `elementStyle` the
    // character takes the current style (and with `prepare` the lines are respaced for it);
    // with `draw` the caret and the underlines are drawn around the change. The area to repaint:
    // in client pixels grown by 15 when at least 2 units wide and high, else in document units.
    IRect TypeCharacter(IRect& result, int32_t prepare, ViewMapping* view, plat::gdi::DC* dc, int32_t code,
                        int32_t index, int32_t insert, int32_t elementStyle, int32_t draw);

    // ---- Lines ------------------------------------------------------------------------------------
    int32_t GetLineCount() const;
    int32_t GetLineStart(int32_t line) const;
    int32_t GetLineOfCharacter(int32_t index) const;
    int32_t GetLineLength(int32_t line) const;
    int32_t GetLongestLine() const;
    int32_t GetNextLineStart(int32_t index) const;
    double GetLineScale(int32_t line, int32_t& index, int32_t skip = -1, int32_t skipFlag = 0) const;
    int32_t GetTallestBefore(int32_t index) const;
    double GetTallestFrom(int32_t& index) const;
    IRect InsertLineBreak(ViewMapping* view, plat::gdi::DC* dc, CCaractere c);
    void GetNextLineOffset(const CCaractere& t, int32_t& dx, int32_t& dy) const;
    IRect RespaceLinesForCharacter(ViewMapping* view, plat::gdi::DC* dc, int32_t index, CCaractere& c);
    IRect RespaceLinesAfterRemoval(ViewMapping* view, plat::gdi::DC* dc, int32_t index, CCaractere& c);
    IRect RespaceLinesAfterJoin(ViewMapping* view, plat::gdi::DC* dc, int32_t index);
    void SyncTerminators();
    void BuildLineRects();
    IRect GetLineRectAt(int32_t index) const;
    double MeasureLine(int32_t count, plat::gdi::DC* dc, ViewMapping* view);

    // ---- Alignment ----------------------------------------------------------------------------
    IRect GetLineBounds(int32_t line);
    IRect MoveLine(int32_t line, double dx, double dy);
    IRect MoveCharacterRun(int32_t start, int32_t forward, int32_t stopAtLineBreak, double dx, double dy);
    void OffsetCharacters(double dx, double dy);
    void OffsetCharacter(double dx, double dy, int32_t index);
    void AlignLinesLeft(int32_t x, int32_t caretLineOnly);
    void AlignLinesRight(int32_t x, int32_t caretLineOnly);
    void CenterLines(int32_t x, int32_t caretLineOnly);
    void AlignLinesTop(int32_t y);
    void AlignLinesBottom(int32_t y);
    void CenterVertically(int32_t y);
    void JustifySpaces();
    int32_t CountLineSpaces(int32_t start) const;
    void SpreadLineAtSpaces(int32_t start, double extra);

    // ---- Letter and line spacing, tracker outline, resizing from the text dialog -----------
    // Lines are counted from 1; -1 stands for every line. A spacing is a fraction of the
    // character unit (0.12 is normal). Characters move but bounds are not recomputed: callers
    // call Recalc, as after any move of characters.
    // Gives every character of the line(s) the spacing s; each later character of a line moves
    // by the change of spacing width measured on itself and on those between it and the start.
    void SetLetterSpacing(double spacing, int32_t line);
    // The largest total of the spacing widths of a single line, the spacing after its last
    // character left out; with extra > 0 the widths are taken at each spacing + extra.
    double GetSpacingTotal(int32_t line, double extra);
    // Scales the spacings of the line(s) by newTotal / oldTotal and moves the characters to
    // follow; text on a circle keeps its characters and spacings.
    void ScaleLetterSpacings(double oldTotal, double newTotal, int32_t line);
    // Grows the spacing total by exactly the length missing to the target (inches).
    void StretchLineToLength(double length, double target, int32_t line);
    // Moves every line after the first by d (character units through the first character's
    // transform) or, distributed, by shares of d (document units) so the last one moves by d.
    void SetLineSpacing(double distance, int32_t distribute);
    // The first character of each line follows the spacing of its neighbour.
    void CopySpacingToLineStarts();
    // Straight text: the spread of the character origins along x; on a circle the angle they
    // cover, in degrees.
    double GetTextExtent();
    double GetExtentWithoutSpacing();
    // The spacing tool's targets on a circle: each record's wanted origin is its character's
    // origin turned about the centre by the drag's angle step times its place.
    void PreviewSpacingOnCircle(const IPoint& reference, int32_t dragEndX, double direction,
                                std::vector<CSpacing>& records);
    // Takes the spacing tool's records: each character moves to its wanted origin and its
    // spacing follows; on a circle the spacings are spread to reach the target extent.
    void ApplyVisualSpacing(ViewMapping* view, plat::gdi::DC* dc, std::vector<CSpacing>& records, double target);
    // Prepares the glyph outlines in document units for the selection tracker (a nonzero flag
    // only empties them), then draws them under the tracker's transform at every move.
    void DrawTrackerOutline(ViewMapping* view, bool boxFlag, plat::gdi::DC* dc) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;
    // Scales every character by (sx, sy) about the bounds' corner of least x and least y.
    void ScaleCharactersFromSpecification(double sx, double sy);
    // Widens or narrows the element from the current to the wanted width (inches), left edge
    // kept; widths of 0.1 inch or less are left alone.
    void SetWidthFromSpecification(double current, double wanted);

    // ---- Caret and selection ----------------------------------------------------------------
    // The caret segment lives in the element's spare points: foot, then top.
    // Sets the caret (an index of 0 or less keeps it) and its segment; texts of fewer than two
    // characters are left alone.
    void SetCaretIndex(ViewMapping* view, int32_t index);
    // The caret segment from the current transform.
    void UpdateCaretRect(ViewMapping* view);
    // The caret segment from the caret character, whose style becomes the current text style;
    // `result` and the answer are the client rectangle around the caret.
    IRect UpdateCaretPosition(IRect& result, ViewMapping* view, plat::gdi::DC* dc);
    // Draws (1) or erases (0) the document's caret mark at the caret; 1 when the view scrolled.
    int32_t ShowCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t show);
    // Makes a character current: its transform and the style new characters take.
    ETextLine* SetCurrentCharacter(int32_t index);
    // The caret to the nearest character of the previous or next line; 1 when it moved.
    int32_t MoveCaretUp(const IPoint& origin, int32_t& caret);
    int32_t MoveCaretDown(const IPoint& origin, int32_t& caret);
    // The index of the character whose origin is nearest the point, closer than `limit`.
    bool FindNearestCharacter(const IPoint& point, int32_t limit, int32_t& index);
    // The text tool's left click at a client point.
    void PlaceCaretAtPoint(int32_t flags, int32_t x, int32_t y, plat::gdi::DC* dc, ViewMapping* view);
    void OnTextToolButtonUp(ViewMapping* view, plat::gdi::DC* dc, uint32_t flags, const IPoint& point);
    void OnTextToolRightButtonDown(ViewMapping* view, plat::gdi::DC* dc, uint32_t flags, const IPoint& point);
    // One box per character, the end character included; each box of a line is as tall as
    // the line's tallest box.
    void BuildSelectionBoxes(std::vector<CTexteSelection>& boxes) const;
    // The 1-based line that reaches furthest right.
    int32_t GetRightmostLine();

    // ---- Character outline rendering ------------------------------------------------------
    // Appends the device points of one glyph segment at point index k (advanced past it) and
    // widens the bounds (document units); 0 when a device coordinate overflowed.
    int32_t FlattenOutlineSegment(ViewMapping* view, int32_t kind, int32_t& k, PointList& output,
                                  const CCaractere& c, const PointList& points, int32_t& left, int32_t& low,
                                  int32_t& right, int32_t& high);
    // Whether the character is a letter of a single-line stroke font: drawn, printed and
    // exported as strokes, never filled, and, where it has no pen, with a pen of its fill
    // colour, so that it can always be seen.
    static bool DrawsAsStrokes(const CCaractere& c);
    // The pen the character's strokes are drawn with (its own; for a stroke letter without a
    // pen, a solid one of its fill colour, a fiftieth of its height wide).
    static plat::gdi::PenRecord StrokePenOf(const CCaractere& c);
    // Draws a character from its glyph paths: antialiased, or as GDI polygons and polylines
    // with `plainGdi` or while the spacing tool works on the line.
    void DrawStrokeCharacter(ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t unused, int32_t plainGdi);
    // A stroke character's box from its flattened outline; TrueType characters keep theirs.
    void UpdateStrokeCharacterBox(ViewMapping* view, CCaractere& c);
    // Draws a character's attached outline paths as one polygon set and widens its box.
    void DrawAttachedOutlines(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, CCaractere& c);

    // ---- Text on a circle ----------------------------------------------------------------------
    // The placements of the write-on-circle command, in the order of its dialog's pictures.
    enum class CirclePlacement {
        TopOutside,              // upright, on the top of the circle
        TopInside,               // upright, the tops of the letters touching the circle
        BottomOutsideUpsideDown, // upside down under the circle
        BottomInsideUpsideDown,  // upside down, the tops of the letters touching the circle
        BottomInsideUpright,     // upright, inside the bottom of the circle
        BottomOutsideUpright,    // upright, the tops of the letters touching the circle from below
    };
    // The angle in degrees of an arc of that length on a circle of that radius; 0 without one.
    static double ArcAngle(double length, double radius);
    // The polar angle of a vector in degrees, in [0, 360).
    static double VectorAngleDegrees(double x, double y);
    // The point at the polar angle (degrees) on the circle of |radius|, and the tangent angle.
    static void PointOnCircle(double angle, double radius, double cx, double cy, double& x, double& y,
                              double& tangent);
    // Lays the whole text on the circle of m_circleRadius, its middle on the top (positive
    // radius) or the bottom (negative); `start` (0 or pi, radians) moves it half a turn. A zero
    // radius leaves the text straight.
    void LayoutOnCircle(ViewMapping* view, plat::gdi::DC* dc, double start);
    // Takes the text off the circle back onto the baseline of character 0; the radius is left.
    void StraightenFromCircle(double radius, double cx, double cy);
    void RotateCharacter(int32_t index, double angle, double cx, double cy);
    // Turns every character about the lowest corner of the bounds; the text's rotation grows.
    void RotateAboutCorner(double angle);
    // Where a new character of plain width w1 starts after `prev`, which moves on by w2 (its
    // advance less the pair's kerning), following the circle in `direction` (0 clockwise):
    // its start corner and its turn.
    void NextPositionOnCircle(double w1, double w2, CCaractere prev, int32_t direction, double& x, double& y,
                              double& angle);
    // Moves the character along the circle by w (in its own units), recording its point and turn.
    void PlaceCharacterOnCircle(double w, CCaractere& c);
    // Lays the text on a circle of that radius in one of the placements, its circle centre moved
    // to (centreX, centreY); a text already on a circle is taken off it first.
    void PlaceOnCircle(ViewMapping* view, plat::gdi::DC* dc, CirclePlacement placement, double radius,
                       double centreX, double centreY);

    // ---- Character transformations ---------------------------------------------------------
    // Mirrors every character about the vertical line through the centre of the bounds.
    void MirrorCharacters();
    // Shears the characters first..last (-1: all) about (px, py): x grows by factor x y. The
    // factor is the slant angle in radians taken as the shear coefficient itself.
    void SlantCharacters(int32_t px, int32_t py, double factor, int32_t first, int32_t last,
                         int32_t recalcFirst);
    // Italic on (nonzero) or off for the characters first..last: italic is a slant of exactly
    // 12 degrees, any other recorded slant is removed first; TrueType characters without a pen
    // are left as they are. `out` and the answer cover the characters before and after.
    IRect SlantRange(IRect& out, ViewMapping* view, int32_t first, int32_t last, int32_t italic);
    // Lays every character out again in its plain frame: no rotation, circle, slant or italic,
    // normal spacings, one unit high, the first baseline one unit below the old upper-left
    // corner.
    void ResetTransformation(plat::gdi::DC* dc, ViewMapping* view);
    // Exponent and subscript on and off: half size about the origin, raised by 0.6 or lowered
    // by 0.2 of the height, and back. A subscript is no exponent and the other way round; the
    // current style becomes the character's.
    void ToggleExponent(int32_t index);
    void ToggleSubscript(int32_t index);
    // Raised cents: from the character at index to the end; the comma at index and all after
    // it; the cent symbol that replaces the last typed character, with the end character.
    void FormatCents(int32_t index);
    void FormatCentsWithComma(int32_t index);
    void FormatCentSymbol(int32_t index);
    // A script state (1 exponent, 2 subscript) on or off, with the rise as a share of the height.
    void ToggleScript(int32_t index, int32_t state, double rise);
    // Halves every character from `first` on about the box of the reference and raises it.
    void RaiseCharacters(int32_t reference, int32_t first);

    // ---- Attached outline levels -------------------------------------------------------------
    // The highest level of the attached outlines; -1 when there are none.
    int32_t GetTopOutlineLevel() const;
    // The level visited after `level` (from the top down); -1 when none is below it.
    int32_t GetNextOutlineLevel(int32_t level) const;
    // Appends copies of the character's attached outlines of the level, in glyph units.
    void GetCharacterOutlinesAtLevel(int32_t level, PathArray& output, int32_t index) const;
    // Adds the outlines of the level in document units (pass 1: only unmarked inlines); the
    // receiver becomes a copy of the character of each outline met. The index, within its
    // character, of the last outline met; -1 when none.
    int32_t AddOutlineLevelToGraphicsPath(plat::gdi::GraphicsPath& path, int32_t level, CCaractere& receiver,
                                          int32_t pass);
    // Paints every level from the top down, each with the pen and brush of its last outline.
    void FillOutlineLevelsInView(ViewMapping* view, plat::gdi::DC* dc, int32_t pass);
    // The same into a thumbnail bitmap: document units per pixel from its resolution, or with
    // `fit` the source rectangle stretched over it, moved by the pixel offsets. A device
    // context on the bitmap is made when none is given.
    void FillOutlineLevelsInBitmap(plat::gdi::DC* dc, const IRect& source, int32_t pass,
                                   plat::imaging::Bitmap& bitmap, int32_t fit, int32_t offsetX,
                                   int32_t offsetY);
    // One contour set per level (top down) and character, in document units.
    void BuildOutlineLevelContours(std::vector<PictureDouble>& output) const;
    void RemoveCharacterOutlineLevel(int32_t level, int32_t index);
    void ClearAllCharacterPaths();
    // Attached outline units to document units.
    Matrice AttachedOutlineMatrix(const CCaractere& c) const;

    // ---- Drawing and underlines ------------------------------------------------------------------
    // A pen width in document units as whole device pixels, at least 1.
    static int32_t PenWidthToDevice(int32_t width, ViewMapping* view);
    // Selects the character's pen (the null pen for style 5); returns the one selected before.
    plat::gdi::PenRecord SelectCharacterPen(ViewMapping* view, plat::gdi::DC* dc, CCaractere c);
    // With `apply`, selects the character's brush (kept in the element's brush) and returns the
    // one selected before; otherwise returns `previous`.
    plat::gdi::BrushRecord SelectCharacterBrush(plat::gdi::DC* dc, const CCaractere& c,
                                                const plat::gdi::BrushRecord& previous, bool apply);
    // One bar under each run of underlined characters from `start` (only its line with
    // `oneLine`): drawn, or with `asPaths` appended to `output` as closed paths. `result` is
    // left empty.
    void DrawUnderlines(IRect& result, const IRect& clip, plat::gdi::DC* dc, ViewMapping* view, int32_t start,
                        int32_t oneLine, int32_t asPaths, PathArray* output);
    // The same bars on a printer: `printed` is the printed area in document units (all zeros:
    // everything), `scale` the document units per device unit. `result` is left empty.
    void PrintUnderlines(IRect& result, double scale, const IRect& printed, plat::gdi::DC* dc, ViewMapping* view,
                         int32_t start, int32_t oneLine);

    // ---- Printing, thumbnails and distortion working copies -----------------------------------
    // Prints the characters, the gradient, the underlines and the attached outlines on a device
    // whose logical units are document units over `scale` (0 counts as 1); only characters whose
    // box meets the printed area (document units) are printed.
    void Print(plat::gdi::DC* dc, double scale, const IRect& printed) override;
    // Selects the character's TrueType font at printer size; a font equal to the one selected
    // stays.
    void SelectPrintFont(plat::gdi::DC* dc, const CCaractere& c, double printScale);
    // The attached outline levels of the pass on paper: document units over `scale`.
    void FillOutlineLevelsForPrint(ViewMapping* view, plat::gdi::DC* dc, const IRect& printed, int32_t pass,
                                   double scale);
    // The union of the character boxes over `scale`; TrueType boxes with their vertical
    // coordinates negated.
    IRect GetPrintBounds(double scale) const;
    // Position and size of every line beside it, for the production sheet.
    void PrintLineDimensions(plat::gdi::DC* dc);
    // The text line in its own colours in a picture of a part of the page (`area`, document
    // units): at the picture's resolution, or with `fit` stretched over it. False when nothing
    // could be drawn.
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    // The text line's shape in one colour, stretched over the target rectangle of a new picture
    // of the clip rectangle's size (or placed through the view).
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    // The envelope distortion bends outlines, not lettering: the text line hands the tool its
    // attached outlines and glyphs as paths and groups, and keeps a clone of itself to come back
    // to. Inside a group (`ownerGroup` set) the glyph groups join the group after `childIndex`.
    void DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup) override;
    void DistortApply(const DistortionEnvelope* envelope, int32_t unused) override;
    // Applies: the text line is marked deleted and the distorted elements join the view's document.
    void DistortReplace(ViewMapping* view) override;
    // Cancels: the text line takes back the state it had when the distortion started.
    void DistortEnd() override;
    // The attached outlines, level by level from the top, as working elements.
    void AddOutlineLevelsToDistortion();
    // Hands, level by level from the top down to 1, the attached outlines of that level of every
    // character that has some, as copies in document units, with the character's index.
    void ForEachOutlineSet(const std::function<void(int32_t index, PathArray& outlines)>& visit) const;
    // The font that SelectPrintFont replaced on the device, selected back when printing ends.
    plat::gdi::FontRecord m_printReplacedFont;
    int32_t m_printFontReplaced = 0;

    // ---- Typing and deleting ------------------------------------------------------------------
    // Deletes the characters last down to first (never the end character); the caret ends on
    // `first`.
    void DeleteRange(ViewMapping* view, plat::gdi::DC* dc, int32_t first, int32_t last);
    // The text tool's key character at the caret; 8 deletes the character before it.
    void TypeKey(ViewMapping* view, plat::gdi::DC* dc, int32_t code);
    // The text tool's editing keys: End, Home, arrows and Delete.
    void HandleEditKey(ViewMapping* view, plat::gdi::DC* dc, int32_t key, bool control);
    // The codes of the characters without the end character; line breaks as CR.
    std::string GetText() const;
    // Line breaks before the characters whose origin lies right of x.
    void WrapAtWidth(ViewMapping* view, int32_t x, plat::gdi::DC* dc);
    // One character's box from its glyph and attached paths, and the text line's bounds.
    void RefreshCharacterBox(int32_t index);

    // ---- Element operations of the text line's own ---------------------------------------------
    // The depth alone, for the document's scaling of all its elements.
    void SetDepth(double depth);
    double GetDepth() const;
    // Text is not cut with the knife: a rectangle reaching the text (2 units around it) says
    // so. Always 0.
    int32_t RefuseCutInRect(const IRect& rect);
    // Where the perpendicular from b's origin meets a's baseline; false when they never meet.
    static bool GetBaselineFoot(const CCaractere& a, const CCaractere& b, IPoint& foot);
    // The advance from character i to the next along i's baseline; 0 past the last one.
    double GetAdvanceToNext(int32_t index);
    static double GetOriginDistance(const CCaractere& a, const CCaractere& b);
    // Sends the character's attached outline paths of the colour (every one for -1) to the
    // cut output, in document units.
    void CutCharacterPaths(const CCaractere& c, CutOutput& output, int64_t colour);
    // The per-character part of the pen and brush setters, on characters first to last.
    void ApplyPenColorToRange(plat::gdi::Color colour, int32_t first, int32_t last);
    void ApplyBrushColorToRange(plat::gdi::Color colour, int32_t first, int32_t last);
    void ApplyPenStyleToRange(uint32_t style, int32_t first, int32_t last);
    void ApplyHatchToRange(int32_t hatch, int32_t first, int32_t last);
    void ApplyBrushStyleToRange(uint32_t style, int32_t first, int32_t last);
    // Maps characters first to last from the bounds' left and top (a single character: from
    // its origin) to (newLeft, newTop) with the factors; factors within 0.01 of each other
    // scale uniformly by factorY.
    void ResizeCharacters(int32_t first, int32_t last, int32_t newLeft, int32_t newTop, double factorX,
                          double factorY);

    // ---- File record --------------------------------------------------------------------------
    // Takes the current style of the text line from a character; the character's origin cache
    // is filled and its font record becomes the text line's.
    void LoadStyleFromCharacter(CCaractere& c, plat::gdi::DC* dc);
    // Records older than 100: TrueType letter spacing counted from the normal spacing, and
    // characters scaled to the font's ascent. `emRatio` is 1000 over the outline ascent of the
    // first character's font; below 0 it is measured when a view is active (else 1).
    void ConvertOldRecord(double emRatio);
    // Records of the oldest layouts (schemas 0 to 3); `takeLineFont` for schemas 0 and 1.
    void ConvertLegacyRecord(double emRatio, bool takeLineFont);

    // ---- Paths, cut output, character colours and PostScript -------------------------------------
    // The whole line as outline paths in document units, appended in this order: underline
    // bars, attached outlines of every drawn character, glyph contours of every drawn character
    // (one path per contour). With `detach` the attached outlines leave their characters and no
    // glyph is converted. Every path gets `tag` and the line's selected state. `map` 0 leaves
    // the glyph points in glyph units.
    void ConvertToPaths(ViewMapping* view, plat::gdi::DC* dc, std::vector<std::unique_ptr<EPath>>& output,
                        int32_t map = 1, int32_t detach = 0, int32_t tag = -1);
    // One character's paths: selector 0 its attached outlines and its glyph, 1 the glyph only,
    // 5 the attached outlines of a positive outline distance, else the glyph. `orient` 1 turns
    // outer glyph contours clockwise and holes the other way. 1 when attached outlines were
    // taken; a character that is not drawn gives nothing and 0.
    int32_t GetCharacterPaths(plat::gdi::DC* dc, std::vector<std::unique_ptr<EPath>>& output, int32_t map,
                              const CCaractere& c, int32_t selector, int32_t orient);
    // Every drawn character of the job's colour goes to the cut output, contour by contour (in
    // depth passes on a router), then its attached outlines of that colour. A router job of
    // fewer than one pass that has letters of the line to cut is refused with the
    // invalid-argument error before anything of the line is sent. The line keeps its own depth
    // and passes.
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    // The Illustrator form: a group, the attached outlines of each character as a compound
    // path, then its glyph as one.
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    // The EPS form: one painted block per character but the end of the text.
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    plat::gdi::Color GetCharacterPenColor(int32_t index) const;
    plat::gdi::Color GetCharacterBrushColor(int32_t index) const;
    // One colour per character (the fill colour of a character without pen), then one per
    // attached outline of every character, repeats included.
    void CollectCutColors(std::vector<plat::gdi::Color>& colours) const;
    // Whether a character but the end of the text holds attached outlines.
    int32_t HasCharacterPaths() const;
    // 1 unless an attached outline of a character but the end of the text has its path flag.
    int32_t HasNoFlaggedCharacterPath() const;
    // Gives fill-only characters and attached outlines a cutting pen in their fill colour and
    // leaves no attached outline filled; a line without pen takes its first character's fill.
    void PrepareOutlinesForCut();
    // Appends, owned by the list, copies in document units of the attached outlines whose pen
    // (or, without pen, fill) colour is `colour`, then a copy of the line without attached
    // outlines when one of its drawn characters cuts in that colour.
    void ExtractCharacterPathsByColor(ElemList& list, plat::gdi::Color colour);
    // The closed rectangle paths of the bars that mark runs of underlined characters from
    // `first` on (a run ends at a line break too), in document units, each with the pen and
    // fill of the character that ends its run; appended to `paths`.
    void BuildCharacterBoxPaths(plat::gdi::DC* dc, ViewMapping* view, int32_t first, int32_t last, int32_t unused,
                                PathArray& paths);

    // ---- Used by the document and the composite until their own Parts land ----------------------
    // Width of the characters first to last along their baselines, in document units.
    double MeasureRange(int32_t first, int32_t last, plat::gdi::DC* dc, ViewMapping* view);
    // Whether the client point lies within 4 pixels of a drawable character's box.
    bool HitTestCharacters(ViewMapping* view, int32_t x, int32_t y);
    // Turns every character by `angle` degrees about (cx, cy); the text's rotation grows by it.
    void RotateCharacters(double angle, double centreX, double centreY);

    // ---- Element interface ----------------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    ETextLine* GetTextLine() override;
    bool IsPointInside(int32_t x, int32_t y) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    // Draws the characters one by one, each with its own pen, brush and font.
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    // The same on the vector export's device (thousandths of an inch, y up).
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    bool IsTextLine() override;
    // The union of the boxes of the drawable characters.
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
    // A reflection about the vertical line x1 (when x1 = x2) moved by dx, and about the
    // horizontal line y1 (when y1 = y2) moved by dy.
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void AlignCenterX(int32_t x) override;
    // True when every character has no pen (no brush); true without characters.
    bool IsPenNull() override;
    bool IsBrushNull() override;
    void SetEngraveDepth(EngraveDepth record) override;
    EngraveDepth GetEngraveDepth() override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;

    // ---- State ------------------------------------------------------------------------------
    IPoint m_pointsA[4]{};
    IPoint m_pointsB[4]{};
    IPoint m_pointsC[3]{};
    int32_t m_spacingToolActive = 0;
    double m_heightRatio = 1.099;
    double m_engraveDepth = 0.0;
    PointList m_trackerPoints;
    std::vector<uint8_t> m_trackerCodes;
    int32_t m_drawUnderlines = 1;
    double m_lastFontHeight = -100.0;
    int32_t m_hideCharacters = 0;
    int32_t m_recordSubVersion = 3;
    int32_t m_fullRedraw = 0;
    plat::gdi::FontRecord m_logFont;
    int32_t m_cutMode = 0;
    PointList m_glyphPoints;
    std::vector<int32_t> m_glyphCounts;
    int32_t m_optionI = 0;
    int32_t m_isNew = 1;
    double m_circleRadius = 0.0;
    double m_circleCenterX = 0.0; // also the pivot of the text's rotation
    double m_circleCenterY = 0.0;
    int32_t m_circleDirection = 0;
    uint8_t m_circleFlag = 1;
    double m_unitHeight = 12192.0 / 10000.0;
    Matrice m_workMatrix;
    std::vector<IRect> m_lineRects;
    int32_t m_fontSelected = 0;
    Matrice m_currentMatrix;
    int32_t m_currentIndex = 0;
    plat::gdi::FontRecord m_currentLogFont;
    int32_t m_currentFontKind = 0;
    std::string m_currentFontFile;
    plat::gdi::Color m_currentPenColor = 0;
    plat::gdi::Color m_currentBrushColor = 0;
    int32_t m_currentBrushStyle = 0;
    int32_t m_currentPenStyle = 5;
    int32_t m_currentItalic = 0;
    int32_t m_currentPenWidth = 1;
    int32_t m_currentHatch = 0;
    int32_t m_currentUnderline = 0;
    int32_t m_currentScriptPosition = 0;
    // Text on a path, kept in the straight text of a composite: where the middle of the text
    // goes (0 top, 1 bottom, 2 left, 3 right), the running direction of the path, the letters
    // inside a closed path, the laid-along-a-path flag, and the shift along and the distance
    // from the path.
    uint8_t m_flagB = 0;
    int32_t m_optionM = 1;
    int32_t m_optionN = 0;
    int32_t m_optionO = 0;
    double m_valueA = 0.0;
    double m_valueB = 0.0;
    int32_t m_caretEnabled = 1;
    int32_t m_selectionFirst = -1;
    int32_t m_selectionLast = -1;
    int32_t m_fontKind = 0;
    std::string m_fontFile;
    int16_t m_fontCodeCount = 0;
    double m_penWidthFactor = 1.0;
    // The font the text line has selected for measuring or drawing TrueType characters.
    plat::gdi::FontRecord m_font;
    int32_t m_fontHandle = 0;
    IPoint m_origin;
    IPoint m_currentOrigin;
    int32_t m_caretIndex = 0;
    double m_letterSpacing = 0.12;
    double m_wordSpacing = 1.0;
    double m_valueC = 30.0;
    int32_t m_startY = 0;
    double m_scaleA = 1.0;
    double m_currentScaleX = 1.0;
    double m_currentScaleY = 1.0;
    double m_lineSpacing = 1.2;
    std::vector<CCaractere> m_chars;
    CCaractere m_styleChar;
    int32_t m_penWidth = 1;
    plat::gdi::Color m_penColor = 0;
    plat::gdi::Color m_brushColor = 0;
    int32_t m_hatch = 0;
    int32_t m_brushStyle = 0;
    double m_scaleB = 1.0; // height of the text in inches
    double m_scaleC = 1.0; // the same in document units
    double m_currentSlant = 0.0;
    double m_rotation = 0.0; // degrees
    int32_t m_emHeight = 1;
    int32_t m_optionR = 0;
    double m_scaleD = 1.0;

private:
    // The character at an index; the framework's invalid-argument error outside the array.
    CCaractere& At(int32_t index);
    const CCaractere& At(int32_t index) const;
    // Whether an attached outline path has the given mark set.
    bool HasAttachedPathMarked(int32_t EPath::*mark) const;
    template <typename ApplyTo> void ForEachCharacter(ApplyTo apply)
    {
        for (CCaractere& character : m_chars)
            apply(character);
    }
    void CopyFields(const ETextLine& source);
    // Translates a character in document space; its box moves by the truncated offset.
    static void TranslateCharacter(CCaractere& c, double dx, double dy);
    // The width of the letter I of the character's stroke font over m_unitHeight, or -1 when
    // the font cannot be loaded.
    double StrokeWidthOfI(CCaractere& c);
    // Moves the lines from `line` on when its scale goes from `current` to `scale`; the first
    // line stays where it is when `fromSecondLine` is set. Boxes move by the rounded step when
    // `roundBoxes` is set, else by the truncated one.
    IRect RespaceLines(int32_t line, double current, double scale, CCaractere& c, bool fromSecondLine,
                       bool roundBoxes);
    // Where the next line starts: the crossing of the first character's upright with the
    // reference character's baseline moved `down` (a document y step); the reference's origin
    // when the two never cross.
    void LineStartCrossing(const CCaractere& reference, double down, double& x, double& y) const;
    // The contours of a character's glyph (document units with `map`), in the character's pen
    // and brush; with `orient` outer contours run clockwise and holes the other way, filled
    // white.
    PathArray CharacterOutlines(CCaractere& character, plat::gdi::DC* dc, int32_t map, int32_t orient);
    // Brings a copy of one of the character's attached outlines to document units: moves and
    // lines map one point, cubics three and quadratics two; an arc maps its centre and its end,
    // its direction item stays.
    void MapAttachedOutline(EPath& outline, const CCaractere& c) const;
    // The TrueType glyph of the character as segment kinds and points in glyph units, from the
    // font the text line has selected; a contour whose end lies more than `closeBeyond` units
    // (|dx| + |dy|) from its start gets a line back to it.
    void BuildTrueTypeFigure(PointList& points, std::vector<int32_t>& kinds, const CCaractere& c,
                             int32_t closeBeyond);
    // Font records compared up to the end of the second one's face name.
    static bool SameFontRecord(const plat::gdi::FontRecord& a, const plat::gdi::FontRecord& b);
    // The character nearest (x0, y0) from `from` on, walking by `step` over one line; the first
    // strictly nearest wins.
    // Walks one run of underlined characters from i (left on the character that ended it): the
    // bar's start and end on the baseline, its thickness vector, its bounds and the origin of
    // the line's tallest character; false when the run is 2 units wide or less.
    bool UnderlineBar(int32_t& i, const std::function<bool(const CCaractere&)>& visible, IPoint& s, IPoint& e,
                      IPoint& t, IRect& bounds, IPoint& reference);
    // One underline bar: its start and end on the baseline, its thickness vector and the
    // origin of the line's tallest character.
    struct UnderlineQuad {
        IPoint s, e, t, reference;
    };
    // Walks the runs of underlined characters from `start` (its line only with `oneLine`) and
    // hands each bar wide enough to be drawn, with the style of the character that ends it.
    void ForEachUnderlineBar(int32_t start, int32_t oneLine,
                             const std::function<bool(const CCaractere&)>& visible,
                             const std::function<void(const UnderlineQuad&, const CCaractere&)>& paint);
    // Draws a bar's rectangle (device units) with the character's pen and brush.
    void PaintUnderlineRect(plat::gdi::DC* dc, ViewMapping* view, const CCaractere& style, const IRect& r);
    // Ends a gradient bracket: the glyph path clips the gradient and is stroked with the pen of
    // the given character; `exportUnits` for the export device's thousandths of an inch.
    void StrokeGradientClip(ViewMapping* view, plat::gdi::DC* dc, const CCaractere& last, int32_t savedState,
                            bool exportUnits);
    // Puts a character of the code at index i, at the end of the text or before character i,
    // in the style of the character before it.
    void PlaceTypedCharacter(ViewMapping* view, plat::gdi::DC* dc, int32_t i, int32_t code);
    int32_t NearestOnLine(int32_t from, int32_t step, double x0, double y0) const;

    // Typing: an ordinary character at the index (the text's end or inside it), its repaint area
    // in document units; the characters from `first` to the end of their line moved on by a
    // document distance along their baselines or the circle, losing their attached outlines;
    // the underline bars of the line holding `index` drawn again.
    IRect TypeOrdinaryCharacter(int32_t prepare, ViewMapping* view, plat::gdi::DC* dc, int32_t code, int32_t index,
                                int32_t insert, int32_t elementStyle, int32_t draw);
    void MoveLineRestBy(double distance, int32_t first);
    void DrawLineUnderlines(ViewMapping* view, plat::gdi::DC* dc, int32_t index);

    // Being typed: the edit flag is set and the text tool is in use. The setters then follow
    // the typed selection (m_selectionFirst to m_selectionLast).
    bool IsBeingTyped();
    bool HasTypedSelection() const;
    template <typename Change> void ChangeRange(int32_t first, int32_t last, Change change);
    // Runs apply(first, last) on the typed selection while the text is typed (not at all
    // without one), on every character otherwise.
    template <typename Apply> void ForTarget(Apply apply);

    // Paints the outline levels of the pass through the map from document units to pixels.
    void FillOutlineLevels(ViewMapping* view, plat::gdi::DC& dc, int32_t pass, const plat::gdi::Matrix& map);

    // The record's parts.
    void StoreRecord(plat::Archive& archive);
    void LoadRecord(plat::Archive& archive);
    void LoadLegacyRecord(plat::Archive& archive, int32_t schema);
    // The bounds and the font of a body; the number of characters, checked against the file.
    int32_t ReadBodyHead(plat::Archive& archive, bool exactFaceName);
    // The fields every body holds for a character, from its code on; with `withPaths` its path
    // count and the paths (all of them with `allPaths`, else those of drawn codes only).
    void ReadCharacterFields(plat::Archive& archive, CCaractere& c, int32_t schema, bool withPaths,
                             bool allPaths);
    // A character's font as a record of version 100 or later names it, made to fit this
    // machine; `foundFonts` collects the names found installed during one record.
    void ResolveCharacterFont(CCaractere& c, std::string& foundFonts);
    void WriteRawCharacter(plat::RawStream& stream, const CCaractere& c, bool full, int32_t option);
    CCaractere ReadRawCharacter(plat::RawStream& stream, bool full, int32_t& byteCount);
    // 1000 over the outline ascent of the character's TrueType font; 0 without an active view.
    double RecordFontRatio(CCaractere& first);
    static void ScaleCharacterAboutOrigin(CCaractere& c, double s);
};
