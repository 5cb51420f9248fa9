// The DXF reader: the file as group code and value pairs, the BLOCKS and ENTITIES sections,
// paths chained where their ends meet, block definitions and their insertions. Everything
// the file yields arrives in the document as one group.

#include "io/CDxf.h"

#include "document/SDoc.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/GeoMath.h"
#include "io/CommandFileSupport.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Ends closer than this on each axis (document units) meet.
constexpr int32_t MeetTolerance = 25;

// Blocks nested deeper than this, and insertions beyond this many copied elements in one
// file, are left out: a few lines of a damaged or hostile file could otherwise ask for
// billions of copies.
constexpr int32_t MaxBlockNesting = 64;
constexpr int64_t MaxInsertedElements = 50000;

// Both axes are tested separately and the limit counts as meeting: (0, 0) and (25, -25) meet, (0,
// 0) and (26, 0) do not.
bool Meet(IPoint a, IPoint b)
{
    return std::abs(a.x - b.x) <= MeetTolerance && std::abs(a.y - b.y) <= MeetTolerance;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// Appends the other path's segments after its leading move.
void AppendAfterMove(EPath& to, const EPath& from)
{
    // With only a move in it there is no segment to take over.
    if (from.m_kinds.size() < 2 || from.m_points.size() < 2)
        return;
    // Kinds and points both lose their first entry, the move. The target's own end point stands in
    // for it, so the joint may shift by up to the meeting tolerance.
    to.m_kinds.insert(to.m_kinds.end(), from.m_kinds.begin() + 1, from.m_kinds.end());
    to.m_points.insert(to.m_points.end(), from.m_points.begin() + 1, from.m_points.end());
}

} // namespace

CDxf::CDxf(const std::string& path, int32_t reading) : CFichierImp(path, reading) {}

CDxf::~CDxf() = default;

int CDxf::CompareKeyword(const std::string& token, const std::string& keyword) const
{
    // Returns 0 for a match, as compare does. Only blanks on the left are ignored; any on the
    // right would make the words differ.
    return TrimLeftCopy(token).compare(keyword);
}

bool CDxf::NextPair(std::string& code, std::string& value)
{
    // Both strings are emptied first, so a failed read, or a code line without a value line after
    // it, leaves no old pair behind.
    code.clear();
    value.clear();
    std::string codeLine, valueLine;
    if (!ReadLine(codeLine) || !ReadLine(valueLine))
        return false;
    code = Trimmed(codeLine);
    // Texts and font names need their original case, so the trimmed value is kept before the
    // upper-casing below.
    m_valueAsWritten = Trimmed(valueLine);
    value = m_valueAsWritten;
    // The cast through unsigned char is needed because toupper is undefined for negative values,
    // which bytes above 127 can be.
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : value)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return true;
}

bool CDxf::IsEntityKeyword(const std::string& value)
{
    static const char* const keywords[] = {"LINE",   "ARC",    "CIRCLE", "POLYLINE", "LWPOLYLINE", "INSERT",
                                           "BLOCK",  "ENDBLK", "ENDSEC", "TEXT",     "SPLINE",     "ELLIPSE",
                                           "MTEXT",  "HATCH",  "SOLID",  "TRACE",  "ATTRIB"};
    const std::string word = TrimLeftCopy(value);
    // The whole word must match, in upper case as NextPair delivers it, so MLINE is not taken for
    // LINE.
    return std::any_of(std::begin(keywords), std::end(keywords), [&](const char* k) { return word == k; });
}

void CDxf::SkipToEntityKeyword()
{
    // Kinds that carry nothing to draw, or belong to an entity the reader took, pass silently.
    static const char* const silent[] = {"SEQEND", "VERTEX", "VIEWPORT", "ATTDEF", "ENDSEC", "EOF"};
    const std::string kind = TrimLeftCopy(m_value);
    // The kind the caller stands on is noted here, since the loop below reads on before it tests
    // anything.
    if (m_code == "0" && !kind.empty() &&
        std::none_of(std::begin(silent), std::end(silent), [&](const char* k) { return kind == k; }))
        NoteLeftOut(kind);
    // Stops on the next known keyword and leaves it as the current pair for the caller. At least
    // one read is attempted, so the callers' loops always advance. ENDSEC is among the keywords,
    // so the skip cannot run past the end of a section.
    while (Next() && !(m_code == "0" && IsEntityKeyword(m_value))) {
        if (m_code == "0" && m_value != "SEQEND" && m_value != "VERTEX" && m_value != "EOF" &&
            m_value != "VIEWPORT" && m_value != "ATTDEF")
            NoteLeftOut(TrimLeftCopy(m_value));
    }
}

void CDxf::NoteLeftOut(const std::string& kind)
{
    // A plain search keeps the kinds in the order they were first met, which is the order
    // LeftOutNote lists them in.
    for (auto& [name, count] : m_leftOut)
        if (name == kind) {
            ++count;
            return;
        }
    m_leftOut.emplace_back(kind, 1);
}

std::string CDxf::LeftOutNote() const
{
    std::string note;
    // Two 3DFACE and one POINT give "2 entités 3DFACE, 1 entité POINT non lues".
    for (const auto& [name, count] : m_leftOut) {
        if (!note.empty())
            note += ", ";
        note += std::to_string(count) + (count > 1 ? " entités " : " entité ") + name;
    }
    // A non-empty note means m_leftOut has an entry, so front() is valid here.
    if (!note.empty())
        note += (m_leftOut.size() > 1 || m_leftOut.front().second > 1) ? " non lues" : " non lue";
    if (m_outlinedTexts > 0) {
        note += (note.empty() ? "" : ", ") + std::to_string(m_outlinedTexts) +
                (m_outlinedTexts > 1 ? " textes en contours" : " texte en contours") +
                (m_missingFonts.size() > 1 ? ", polices absentes : " : ", police absente : ");
        for (std::size_t i = 0; i < m_missingFonts.size(); ++i)
            note += (i > 0 ? ", " : "") + m_missingFonts[i];
    }
    return note;
}

std::string CDxf::TextValue(const std::string& raw) const
{
    std::string text;
    // From the 2007 format on the file is UTF-8; before it, in the header's code page.
    if (m_version >= "AC1021" && plat::text::IsValidUtf8(raw)) {
        // The version codes compare as strings, which orders them rightly because they are equally
        // long: AC1015 comes before AC1021. A newer file whose bytes are not valid UTF-8 falls
        // through to the code page.
        text = raw;
    } else {
        // 1252 serves when the header names no code page or one with another prefix. ANSI_1251
        // gives 1251 and DOS850 gives 850; the name was upper-cased on reading, so the prefixes
        // match.
        int codePage = 1252;
        if (m_codePage.rfind("ANSI_", 0) == 0)
            codePage = std::atoi(m_codePage.c_str() + 5);
        else if (m_codePage.rfind("DOS", 0) == 0)
            codePage = std::atoi(m_codePage.c_str() + 3);
        text = plat::text::CodePageToUtf8(raw, codePage);
    }
    // Characters outside the code page are written as \U+XXXX.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The sequence is seven characters long, such as \U+00E9 for é. The length test makes sure
        // the fourth digit exists before it is read, and anything malformed is copied as it
        // stands.
        if (text[i] == '\\' && i + 6 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u') &&
            text[i + 2] == '+' && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 3,
                                              text.begin() + static_cast<std::ptrdiff_t>(i) + 7,
                                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            const auto code = static_cast<char32_t>(std::strtoul(text.substr(i + 3, 4).c_str(), nullptr, 16));
            out += plat::text::Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
            // Six here and one from the loop step over the whole sequence.
            i += 6;
            continue;
        }
        out += text[i];
    }
    return out;
}

void CDxf::ResetEntityColour()
{
    // 256 is the DXF colour number for "by layer". -1 marks a missing true colour; NoteColourPair
    // masks to 24 bits, so no colour read from the file can equal it.
    m_entityColour = 256;
    m_entityTrueColour = -1;
    m_entityLayer.clear();
}

// Returns true when the current pair was a colour or layer code and has been stored, false when
// the pair is left for others to interpret. It does not read on.
bool CDxf::NoteColourPair()
{
    if (m_code == "62")
        m_entityColour = ParseWholeToken(m_value);
    else if (m_code == "420")
        m_entityTrueColour = ParseWholeToken(m_value) & 0xFFFFFF;
    else if (m_code == "8")
        m_entityLayer = m_value;
    else
        return false;
    return true;
}

void CDxf::ReadLayerTable()
{
    // Each layer: "0" / "LAYER", then its name (2), colour number (62, negative for a layer
    // turned off) and true colour (420).
    while (m_readOk && !AtZero("ENDTAB") && !AtZero("ENDSEC")) {
        // Pairs outside a layer record, such as the table's own name and count, are stepped over.
        if (!AtZero("LAYER")) {
            Next();
            continue;
        }
        std::string name;
        LayerColour colour;
        // Stops on the next code 0 without passing it, so the outer loop sees the following LAYER
        // or the end of the table. A layer turned off with -7 still keeps its colour 7.
        while (Next() && m_code != "0") {
            if (m_code == "2")
                name = m_value;
            else if (m_code == "62")
                colour.number = std::abs(ParseWholeToken(m_value));
            else if (m_code == "420")
                colour.trueColour = ParseWholeToken(m_value) & 0xFFFFFF;
        }
        if (!name.empty())
            m_layers.emplace_back(name, colour);
    }
}

void CDxf::ReadStyleTable()
{
    // Each style: "0" / "STYLE", then its name (2) and its font file (3).
    while (m_readOk && !AtZero("ENDTAB") && !AtZero("ENDSEC")) {
        if (!AtZero("STYLE")) {
            Next();
            continue;
        }
        std::string name, font;
        // As with layers, the closing code 0 pair stays current. The name arrives upper-cased,
        // while the font file keeps the case it has in the file.
        while (Next() && m_code != "0") {
            if (m_code == "2")
                name = m_value;
            else if (m_code == "3")
                font = m_valueAsWritten;
        }
        if (!name.empty())
            m_styles.emplace_back(name, font);
    }
}

// ---- Chains of connected paths ------------------------------------------------------------------

void FinishDxfChain(EPath& chain, EPicture& group)
{
    // A chain with nothing beyond its move adds nothing to the group, so callers may finish an
    // empty chain.
    if (chain.m_kinds.size() <= 1 || chain.m_points.empty())
        return;
    // Recalc can empty the chain or mark it deleted, hence the second test before its points are
    // used.
    chain.Recalc(1);
    // A chain smaller than a few units each way is nothing to draw or cut.
    if (chain.m_points.empty() || chain.m_deleted)
        return;
    // More than two kinds means at least two segments, so a single segment is never closed,
    // however near its ends are.
    if (Meet(chain.m_points.front(), chain.m_points.back()) && chain.m_kinds.size() > 2) {
        // Ends that meet within the tolerance but differ get a short line back to the start, so
        // the closed outline ends exactly where it began. Ends 10 units apart gain a line of 10
        // units.
        if (chain.m_points.back() != chain.m_points.front()) {
            chain.m_kinds.push_back(PathLineTo);
            chain.m_points.push_back(chain.m_points.front());
        }
        chain.m_closed = 1;
    }
    chain.Recalc(0);
    // The group takes a copy; the chain itself stays with the caller.
    group.AddChildCopy(chain, nullptr);
}

void JoinDxfChain(std::unique_ptr<EPath>& chain, std::unique_ptr<EPath> path, EPicture& group)
{
    // The first path simply becomes the chain. Any path given here must have points, because its
    // ends are read below; ReadEntity filters out those that are too short.
    if (!chain || chain->m_kinds.empty() || chain->m_points.empty()) {
        chain = std::move(path);
        return;
    }
    EPath& c = *chain;
    EPath& p = *path;
    const IPoint cf = c.m_points.front(), cl = c.m_points.back();
    const IPoint pf = p.m_points.front(), pl = p.m_points.back();
    // A path joined at its end is reversed whole, every segment of it.
    if (Meet(cl, pf) || Meet(cl, pl)) {
        // When only the path's last point meets the chain's end, it is turned round. With a chain
        // ending at (1000, 0), a path from (2000, 0) to (1000, 0) is reversed and carries on to
        // (2000, 0).
        if (!Meet(cl, pf))
            p.Reverse();
        AppendAfterMove(c, p);
    } else if (Meet(cf, pf) || Meet(cf, pl)) {
        // Here the path goes in front of the chain, so it has to end at the chain's first point
        // and is reversed if it starts there.
        if (Meet(cf, pf))
            p.Reverse();
        AppendAfterMove(p, c);
        // This frees the old chain, so c must not be used after it.
        chain = std::move(path);
    } else {
        // Without a common end the chain is complete and goes to the group. Paths are therefore
        // compared only with the chain in progress, not with those finished earlier.
        FinishDxfChain(c, group);
        chain = std::move(path);
        return;
    }
    // Whether the joined chain closes is settled when it is finished.
    chain->m_closed = 0;
}

// ---- Sections and entities ---------------------------------------------------------------------

void CDxf::ReadEntity(EPicture& group, std::unique_ptr<EPath>& chain)
{
    currentPath = nullptr;
    const std::string kind = TrimLeftCopy(m_value);
    // The kinds handled up to MTEXT and HATCH go into the group directly and leave the chain
    // alone, so a line before a circle can still join one after it.
    if (kind == "INSERT") {
        ParseInsert(group);
        return;
    }
    if (kind == "CIRCLE") {
        ParseCircle(group);
        return;
    }
    if (kind == "TEXT" || kind == "ATTRIB") {
        ParseText(group, kind == "ATTRIB");
        return;
    }
    if (kind == "MTEXT") {
        ParseMText(group);
        return;
    }
    if (kind == "HATCH") {
        ParseHatch(group);
        return;
    }
    auto path = std::make_unique<EPath>();
    path->m_closed = 0;
    // currentPath points into an object owned by this function, so it is cleared again before the
    // path is moved or destroyed.
    currentPath = path.get();
    if (kind == "LINE") {
        ParseLine(*path);
    } else if (kind == "ARC") {
        ParseArc(group, *path);
    } else if (kind == "POLYLINE") {
        ParsePolyline(*path);
    } else if (kind == "LWPOLYLINE") {
        ParseLwPolyline(*path);
    } else if (kind == "SPLINE") {
        // A spline that fails to parse ends the whole reading, because the section loops all test
        // m_readOk.
        m_readOk = ParseSpline(*path);
    } else if (kind == "ELLIPSE") {
        ParseEllipse(*path);
    } else if (kind == "SOLID" || kind == "TRACE") {
        ParseSolid(*path);
        currentPath = nullptr;
        // A filled shape of its own, never chained into the outlines drawn before or after it.
        if (path->m_kinds.size() >= 2)
            group.AddChildCopy(*path, nullptr);
        return;
    } else {
        // BLOCK, ENDBLK or ENDSEC where no definition or section ends: passed over.
        currentPath = nullptr;
        // Reading on is essential: with the same keyword still current, the calling loop would
        // come back here without end.
        Next();
        return;
    }
    currentPath = nullptr;
    // An arc needs its four points (a too short one has three); the others two segment kinds.
    const bool kept = kind == "ARC" ? path->m_points.size() >= 4 : path->m_kinds.size() >= 2;
    // What is too short is dropped here, and the chain in progress stays open for the next entity.
    if (kept)
        JoinDxfChain(chain, std::move(path), group);
}

void CDxf::Import(SDoc& doc)
{
    // Without an opened file the document is left untouched.
    if (!opened)
        return;
    auto chain = std::make_unique<EPath>();
    chain->m_closed = 0;
    ShowProgress(nullptr);
    auto top = std::make_unique<EPicture>();
    // The loops below look at the current pair, so one must be read before they start.
    Next();
    while (m_readOk) {
        if (m_value == "EOF")
            break;
        if (m_code == "2" && m_value == "BLOCKS") {
            while (m_readOk && !AtZero("ENDSEC")) {
                // ParseBlock returns standing on ENDBLK or ENDSEC. The loop tests for ENDSEC
                // before this read, so a section end that cut a definition short is not skipped.
                Next();
                if (AtZero("BLOCK"))
                    ParseBlock();
            }
        } else if (m_code == "2" && m_value == "ENTITIES") {
            while (m_readOk && !AtZero("ENDSEC")) {
                currentPath = nullptr;
                // Each branch moves on by at least one pair, which keeps this loop from standing
                // still.
                if (m_code != "0")
                    Next();
                else if (!IsEntityKeyword(m_value))
                    SkipToEntityKeyword();
                else
                    ReadEntity(*top, chain);
            }
        } else if (m_code == "9") {
            ReadHeaderVariable();
        } else if (m_code == "2" && m_value == "LAYER" && m_layers.empty()) {
            // Only the first layer table with entries is read; once m_layers is filled, a later
            // pair of the same name is passed over. The style table follows the same rule.
            ReadLayerTable();
        } else if (m_code == "2" && m_value == "STYLE" && m_styles.empty()) {
            ReadStyleTable();
        } else {
            Next();
        }
    }
    // The last chain has no following path to push it out, so it is finished here, before the
    // group is counted.
    FinishDxfChain(*chain, *top);
    chain.reset();
    currentPath = nullptr;
    // A file that yields no element adds nothing to the document, not even an empty group.
    if (top->GetChildCount() >= 1) {
        top->Recalc(1);
        doc.AddElement(std::move(top), true);
    }
    blockGroups.clear();
    HideProgress();
    Close();
}

void CDxf::ReadHeaderVariable()
{
    // The name is copied because Next replaces m_value with the variable's own value.
    const std::string name = m_value;
    Next();
    if (name == "$ACADVER" && m_code == "1") {
        m_version = m_value;
        Next();
        return;
    }
    if (name == "$DWGCODEPAGE" && m_code == "3") {
        m_codePage = m_value;
        Next();
        return;
    }
    // $INSUNITS 0 (no unit) leaves the drawing in inches, as files without it are read.
    if (name == "$INSUNITS" && m_code == "70") {
        if (const double inches = InchesPerUnit(ParseWholeToken(m_value)); inches > 0.0)
            inchesPerUnit = inches;
        // A variable that matches none of the three gets no second read. Its value pair stays
        // current, and Import looks at it next.
        Next();
    }
}

void CDxf::ParseBlock()
{
    // A definition has its own group and chain, so its outlines never join those of the drawing or
    // of another block.
    auto group = std::make_unique<EPicture>();
    auto chain = std::make_unique<EPath>();
    chain->m_closed = 0;
    std::string name;
    double baseX = 0.0, baseY = 0.0;
    // ParseInsert raises this to the depth of the deepest block inserted while this definition is
    // read.
    m_definitionDepth = 0;
    Next();
    // A definition left without its ENDBLK ends with the section.
    while (m_readOk && !AtZero("ENDBLK") && !AtZero("ENDSEC")) {
        if (m_code == "2") {
            name = m_value;
            Next();
        } else if (m_code == "10") {
            baseX = ParseRealToken(m_value) * inchesPerUnit;
            Next();
        } else if (m_code == "20") {
            baseY = ParseRealToken(m_value) * inchesPerUnit;
            Next();
        } else if (m_code == "0" && IsEntityKeyword(m_value)) {
            ReadEntity(*group, chain);
        } else if (m_code == "0") {
            SkipToEntityKeyword();
        } else {
            Next();
        }
    }
    FinishDxfChain(*chain, *group);
    // The block's name is stored only below, after its contents are read, so an insertion of the
    // block inside itself finds no definition under that name unless an earlier one had it.
    if (group->GetChildCount() < 1 || name.empty() || !IsDrawable(baseX) || !IsDrawable(baseY))
        return;
    group->Recalc(1);
    // The contents stay where the file drew them; an insertion puts the base point on its own
    // point.
    blockDepths.push_back(m_definitionDepth + 1);
    // The five block lists grow together, so one index serves them all in ParseInsert. The depth
    // is 1 for a block without insertions, otherwise one more than that of the deepest block
    // inserted. The leaf count includes the contents of nested insertions.
    blockLeaves.push_back(group->CountChildrenDeep());
    blockGroups.push_back(std::move(group));
    blockNames.push_back(name);
    // Coordinates are in inches here and become document units: with millimetres in the file, 25.4
    // is 1 inch and gives 10000.
    blockBasePoints.push_back({TruncateToInt(baseX * 10000.0), TruncateToInt(baseY * 10000.0)});
}

void CDxf::ParseInsert(EPicture& group)
{
    std::string name;
    double x = 0.0, y = 0.0, scaleX = 1.0, scaleY = 1.0, rotation = 0.0;
    // Reads the pairs after INSERT and stops on the next code 0, which stays current for the
    // caller. Missing scales count as 1 and a missing rotation as 0.
    while (Next() && m_code != "0") {
        if (m_code == "2")
            name = m_value;
        else if (m_code == "10")
            x = ParseRealToken(m_value) * inchesPerUnit;
        else if (m_code == "20")
            y = ParseRealToken(m_value) * inchesPerUnit;
        else if (m_code == "41")
            scaleX = ParseRealToken(m_value);
        else if (m_code == "42")
            scaleY = ParseRealToken(m_value);
        else if (m_code == "50")
            rotation = ParseRealToken(m_value);
    }
    if (name.empty() || !IsDrawable(x) || !IsDrawable(y))
        return;
    // The first definition of a name wins, and only blocks read so far can be found. An unknown
    // name is left out without a note.
    const auto found = std::find(blockNames.begin(), blockNames.end(), name);
    if (found == blockNames.end())
        return;
    const size_t index = static_cast<size_t>(found - blockNames.begin());
    const IPoint at{TruncateToInt(x * 10000.0), TruncateToInt(y * 10000.0)};
    const IPoint base = blockBasePoints[index];
    // A block of depth 63 can still be inserted, and the definition holding it then has depth 64,
    // which cannot.
    if (blockDepths[index] >= MaxBlockNesting) {
        budgetNote = "des blocs sont imbriqués sur plus de " + std::to_string(MaxBlockNesting) +
                     " niveaux ; leurs insertions sont laissées de côté";
        return;
    }
    // The count runs over the whole file, including insertions inside definitions. With 49800
    // elements used, a block of 600 is left out, while a later one of 200 still fits exactly.
    if (m_insertedLeaves + blockLeaves[index] > MaxInsertedElements) {
        budgetNote = "les insertions de blocs demandent plus de " + std::to_string(MaxInsertedElements) +
                     " éléments ; les suivantes sont laissées de côté";
        return;
    }
    // The elements are charged before the copy is made, so an insertion dropped further down has
    // used its share too.
    m_insertedLeaves += blockLeaves[index];
    m_definitionDepth = std::max(m_definitionDepth, blockDepths[index]);

    // Working on a clone keeps the definition unchanged for the next insertion.
    std::unique_ptr<SElem> copy = blockGroups[index]->Clone();
    if (!copy)
        return;
    copy->Move(base.x, base.y, at.x, at.y);
    const double sizeX = std::fabs(scaleX), sizeY = std::fabs(scaleY);
    // Written as a negated condition so that a scale that is not a number is rejected as well,
    // since every comparison with it is false.
    if (!(sizeX > 0.0 && sizeY > 0.0 && sizeX <= 10000.0 && sizeY <= 10000.0))
        return; // no scale, or one no drawing survives
    if (sizeX != 1.0 || sizeY != 1.0) {
        // Scaled about the insertion point, which the base point now lies on.
        const IRect r = copy->GetBoundRect(false);
        // Stretches the distance from the origin: with origin 1000 and factor 2, 3000 becomes 1000
        // + 2 * 2000 = 5000.
        const auto scaled = [](int32_t v, int32_t origin, double factor) {
            return TruncateToInt(origin + factor * (static_cast<double>(v) - origin));
        };
        copy->RebuildSegments();
        copy->ResizeToRect(scaled(r.left, at.x, sizeX), scaled(r.top, at.y, sizeY),
                           scaled(r.right, at.x, sizeX), scaled(r.bottom, at.y, sizeY), sizeX, sizeY, 0);
    }
    // The sizes above are absolute, so the signs are applied here: a negative X scale flips the
    // copy about the vertical line through the insertion point, a negative Y scale about the
    // horizontal one.
    if (scaleX < 0.0)
        copy->Mirror(at.x, at.y, at.x, at.y + 1, 0, 0);
    if (scaleY < 0.0)
        copy->Mirror(at.x, at.y, at.x + 1, at.y, 0, 0);
    // Rotation comes last because the scales belong to the block's own axes; turning first would
    // stretch the copy along the wrong directions.
    if (rotation != 0.0 && std::isfinite(rotation))
        copy->Rotate(at.x, at.y, DegreesToRadians(rotation));
    copy->Recalc(0);
    // Scales may carry a placement beyond the drawable range.
    if (InDrawableRange(copy->GetBoundRect(false)))
        group.AddChildCopy(*copy, nullptr);
}
