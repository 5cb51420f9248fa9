#pragma once
// Drawing exchange files (DXF) in their text form: the reader brings lines, arcs, circles,
// polylines, single-piece splines, texts and block insertions in as one group; the writer
// reduces the drawing to LINE, ARC and CIRCLE entities. Drawing units are those the header's
// $INSUNITS names when it names one, else inches.

#include "io/CFichierImp.h"

#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ECircle;
class EPath;
class EPicture;
class SDoc;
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
    void ParseText(EPicture& group);
    void ParsePolyline(EPath& path);
    void ParseLwPolyline(EPath& path);
    // The success of the last read.
    bool ParseSpline(EPath& path);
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
    void AddCircle(EPicture& group, double left, double top, double right, double bottom, int32_t colour);

    void Write(const std::string& line);
    // The group code line, then the value in six decimals and one blank.
    void WriteReal(const char* code, double value);
    void WriteEntityHead(const char* name, plat::gdi::Color colour);
    // Writes the entities of one element of the output list.
    void WriteElement(class SElem& element);
};

// Joins the new path with the chain of connected paths: when an end of one meets an end of
// the other (within 25 units on each axis) the new path is added to the chain, reversed where
// needed; otherwise the chain is finished into the group and the new path starts a new chain.
void JoinDxfChain(std::unique_ptr<EPath>& chain, std::unique_ptr<EPath> path, EPicture& group);
// Adds a copy of the chain to the group when it has a segment: closed when its ends meet and
// it has more than one segment.
void FinishDxfChain(EPath& chain, EPicture& group);
