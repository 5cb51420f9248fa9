#pragma once
// Drawing exchange files (DXF) in their text form: the reader brings lines, arcs, circles,
// ellipses, polylines, splines, texts, multi-line texts, hatches, solids, traces and block
// insertions in as one group; the writer reduces the drawing to LINE, ARC and CIRCLE entities.
// Drawing units are those the header's $INSUNITS names when it names one, else inches. Texts
// are read in the code page the header names ($DWGCODEPAGE), or UTF-8 from the 2007 format on,
// and set in the font their text style names where it is installed.

#include "io/CFichierImp.h"

#include "fonts/elements/CurrentTextFont.h"

#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ECircle;
class ETextLine;
class EPath;
class EPicture;
class SDoc;
class SElem;
class ViewMapping;

class CDxf : public CFichierImp {
public:
    // A nonzero `reading` opens the file for reading, zero creates it for writing.
    CDxf(const std::string& path, int32_t reading);
    ~CDxf() override;

    // The token without its leading white space, compared exactly.
    int CompareKeyword(const std::string& token, const std::string& keyword) const override;

    // ---- Reading -------------------------------------------------------------------------------

    // Reads the whole file and gives the document at most one group, as one undo level.
    void Import(SDoc& doc);
    // The next group code and value, upper-cased and trimmed; false at the end of the file.
    // The value as the file spells it (trimmed) stays in m_valueAsWritten.
    bool NextPair(std::string& code, std::string& value);
    // The entity names the reader stops at.
    static bool IsEntityKeyword(const std::string& value);

    // Entity conversions. Each starts with the "0" pair naming its entity current and leaves
    // the first pair it did not use (the next "0" pair) current. Paths fill `path`.
    void ParseLine(EPath& path);
    void ParseArc(EPicture& group, EPath& path);
    void ParseCircle(EPicture& group);
    // A text, or the value of a block insertion's attribute (drawn unless it is invisible).
    void ParseText(EPicture& group, bool attribute = false);
    void ParsePolyline(EPath& path);
    void ParseLwPolyline(EPath& path);
    // Splines of any degree, from their control points (rational ones within a small
    // tolerance) or, without control points, through their fit points. The success of the
    // last read.
    bool ParseSpline(EPath& path);
    // An ellipse or elliptic arc as cubic curves.
    void ParseEllipse(EPath& path);
    // A multi-line text: one text line for each of its lines, placed by its attachment point.
    void ParseMText(EPicture& group);
    // A solid or trace: the filled triangle or quadrilateral of its corners (the third and
    // fourth corners are given crosswise, as the format stores them).
    void ParseSolid(EPath& path);
    // A hatch: its boundary paths (an even-odd group when there are several), filled when the
    // hatch is solid, else drawn as outlines.
    void ParseHatch(EPicture& group);
    // Reads one block definition ("0" / "BLOCK" current) and stores it.
    void ParseBlock();
    // Places a copy of a stored block ("0" / "INSERT" current) into the group.
    void ParseInsert(EPicture& group);

    // The arc of a polyline bulge from (x1, y1) to (x2, y2) in drawing units, appended to the
    // path: counter-clockwise for a positive bulge, with the included angle 4 atan |bulge|.
    // Nothing is appended for a chord of 10 units or less.
    static void AddBulgeArc(double x1, double y1, double x2, double y2, double bulge, EPath& path);
    // Whether a coordinate or length (inches) may be drawn: a file with larger values is
    // damaged, and the entity holding one is left out. A quarter of the drawable range leaves
    // room for radii, texts and block placements.
    static bool IsDrawable(double inches);
    // Inches per drawing unit of an $INSUNITS code; 0 for 0 (no unit) and unknown codes.
    static double InchesPerUnit(int32_t code);
    // Inches per drawing unit of the file being read (1 until its header says otherwise).
    double inchesPerUnit = 1.0;
    // Set when the read left something out to stay within its budgets: what, for the user.
    std::string budgetNote;
    // What the file holds that the reader does not bring in, by kind and count, for the user
    // ("2 entités DIMENSION, 1 entité IMAGE"), and the texts brought in as outlines because
    // their font is missing ("3 textes en contours, police absente : TXT"); empty when
    // everything came in as written.
    std::string LeftOutNote() const;

    // ---- Writing -------------------------------------------------------------------------------

    // Writes the drawing (or the selected elements only) as LINE, ARC and CIRCLE entities,
    // after the lines of the header file "EnDxf.lst" of the program folder when there is one.
    void Export(ViewMapping* view, SDoc& doc, bool selectedOnly);
    void WriteEntitiesHeader();
    void WriteLine(plat::gdi::Color colour, IPoint from, IPoint to);
    // LINE entities along the cubic curve.
    void WriteBezier(plat::gdi::Color colour, const IPoint* points);
    // `clockwise` is the arc's direction item (1 clockwise).
    void WriteArc(plat::gdi::Color colour, IPoint centre, IPoint start, int32_t clockwise, IPoint end);
    void WriteCircleHead(plat::gdi::Color colour);

    // Stored block definitions, parallel arrays in file order.
    std::vector<std::string> blockNames;
    std::vector<std::unique_ptr<EPicture>> blockGroups;
    std::vector<IPoint> blockBasePoints;

private:
    // The current pair's value as written in the file (trimmed, case kept).
    std::string m_valueAsWritten;
    // The header's format version and code page: texts are UTF-8 from AC1021 on, else in the
    // code page.
    std::string m_version;
    std::string m_codePage;
    // Colour numbers and true colours (0x00BBGGRR, or -1) of the layer table, by layer name.
    struct LayerColour {
        int32_t number = 7;
        int32_t trueColour = -1;
    };
    std::vector<std::pair<std::string, LayerColour>> m_layers;
    // The font file of each text style, by style name; the faces they were found as.
    std::vector<std::pair<std::string, std::string>> m_styles;
    struct StyleFontFace {
        std::string font;
        std::optional<TextFontChoice> face;
        bool missing = false;
    };
    std::vector<StyleFontFace> m_styleFaces;
    // Texts brought in as outlines, and the missing fonts that made them so.
    int32_t m_outlinedTexts = 0;
    std::vector<std::string> m_missingFonts;
    // Entity kinds the reader passes over, with their counts, in the order first met.
    std::vector<std::pair<std::string, int32_t>> m_leftOut;
    // The colour of the entity being read: its number (group 62, 256 when absent: "by layer"),
    // its true colour (group 420, -1 when absent) and its layer (group 8).
    int32_t m_entityColour = 256;
    int32_t m_entityTrueColour = -1;
    std::string m_entityLayer;
    // Nesting depth (1: no insertion inside) and count of elements of each stored block.
    std::vector<int32_t> blockDepths;
    std::vector<int32_t> blockLeaves;
    // The deepest block inserted into the definition being read.
    int32_t m_definitionDepth = 0;
    // Elements copied by insertions so far: a file that nests blocks to multiply them is
    // stopped at a budget.
    int64_t m_insertedLeaves = 0;

    // The current pair and whether the last read succeeded.
    std::string m_code;
    std::string m_value;
    bool m_readOk = false;

    bool Next() { return m_readOk = NextPair(m_code, m_value); }
    // A value as written in the file, as text for the user: decoded from the file's code page
    // and its \U+XXXX escapes into UTF-8.
    std::string TextValue(const std::string& raw) const;
    // Notes the colour groups (62, 420) and the layer (8) of the current pair; false for any
    // other code.
    bool NoteColourPair();
    // The colour the noted groups give: the entity's true colour, its own number through the
    // pen table, else (by layer) the layer's colour, else the colour of the pen number the
    // entity kind takes without one; -1 when the kind takes none (the element keeps its own).
    int64_t EntityColour(int32_t fallbackNumber) const;
    void ResetEntityColour();
    // Reads the TABLES section's layers (the "0" / "TABLE" pair of the layer table current).
    void ReadLayerTable();
    // Reads the text styles' font files (the "0" / "TABLE" pair of the style table current).
    void ReadStyleTable();
    // The face that sets the texts of a style: the installed TrueType face its font names (by
    // its file's name, or its full name), looked up once a font; none (the current font) when
    // the style names no font, a font of another kind, or is not in the table. A TrueType or
    // OpenType font that is not installed sets `missing` and gives the face that stands in.
    std::optional<TextFontChoice> StyleFont(const std::string& style, bool& missing);
    // Adds the text line to the group: as it is, or, when its style's font is missing, as the
    // outlines of its letters (an even-odd group, as the letters fill);
    // true when it came in as outlines.
    bool AddText(EPicture& group, ETextLine& line, bool outlines);
    void NoteLeftOut(const std::string& kind);
    // A coordinate or length of the current value, in inches.
    double Length() const;
    // Reads the header variable whose "9" pair is current; leaves the next pair current.
    void ReadHeaderVariable();
    bool AtZero(const char* value) const { return m_code == "0" && m_value == value; }
    // Reads on to the next "0" pair naming an entity keyword (or the end of the file).
    void SkipToEntityKeyword();
    // Converts the entity whose "0" pair is current into the group or into a path that is
    // chained into `chain`; leaves the first pair it did not use current.
    void ReadEntity(EPicture& group, std::unique_ptr<EPath>& chain);
    void SetColour(EPath& path, int32_t number);
    // Makes the text line of the text with capitals `height` inches high, its base line
    // starting at the point; false without a view to measure the font with, or no text.
    // In the face StyleFont gives for the text style `style`, else in the current text font;
    // `outlines` is set when the style's font is missing.
    bool BuildTextLine(ETextLine& line, const std::string& text, double height, IPoint at,
                       const std::string& style, bool& outlines);
    // Sets the element's pen to the entity's colour, and its brush: solid in that colour for a
    // filled shape, none otherwise (a drawing exchange file fills only hatches and texts).
    void SetEntityLook(SElem& element, int32_t fallbackNumber, bool filled);
    void AddCircle(EPicture& group, double left, double top, double right, double bottom, int32_t colour);

    void Write(const std::string& line);
    // The group code line, then the value in six decimals and one blank.
    void WriteReal(const char* code, double value);
    void WriteEntityHead(const char* name, plat::gdi::Color colour);
    // Writes the entities of one element of the output list.
    void WriteElement(SElem& element);
};

// Joins the new path with the chain of connected paths: when an end of one meets an end of
// the other (within 25 units on each axis) the new path is added to the chain, reversed where
// needed; otherwise the chain is finished into the group and the new path starts a new chain.
void JoinDxfChain(std::unique_ptr<EPath>& chain, std::unique_ptr<EPath> path, EPicture& group);
// Adds a copy of the chain to the group when it has a segment: closed when its ends meet and
// it has more than one segment.
void FinishDxfChain(EPath& chain, EPicture& group);
