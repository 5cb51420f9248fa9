// The text line's record in the document file, for every version the program writes or still
// reads, and its blocks of the raw clipboard stream. Reading also brings old records up to date
// (the spacing and size conventions of TrueType text changed twice) and replaces TrueType fonts
// this machine lacks.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"

#include "elements/CoordinateLimit.h"
#include "elements/DocumentHost.h"
#include "elements/RecordCodes.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <cmath>
#include <cstring>

using FontEntry = plat::fontservice::EnumRecord;

namespace {

using plat::gdi::FontRecord;

constexpr int32_t FaceNameBytes = 32;
// The smallest character a body can hold: a legacy character that ends after its transform.
constexpr uint64_t SmallestCharacterBytes = 312;
// The smallest raw character (form 90 without paths).
constexpr uint64_t SmallestRawCharacterBytes = 304;

// "La police n'existe pas sur votre ordinateur. Calquerix remplace votre police Police1 par Police2"
constexpr int MissingFontMessage = 2495;

using plat::ThrowDamaged;

// The schemas whose body LoadRecord reads itself. StoreRecord also asks for at least 71, so 4 to 7
// can be read but are not written. A number that is neither here nor in IsLegacySchema leaves the
// text line without characters.
bool IsBodySchema(int32_t s)
{
    return (s >= 4 && s <= 7) || s == 71 || s == 72 || s == 80 || s == 90 || (s >= 100 && s <= 105);
}

bool IsLegacySchema(int32_t s)
{
    return s >= 0 && s <= 3;
}

// Whether the record carries a character's attached paths where it holds those of drawable
// characters only. The codes that are never drawn are left out; the font is not asked, since
// at that point of the record the character's font is not known yet, and a font missing on
// the reading machine would make the rest of the record unreadable.
bool CodeIsDrawn(int32_t code)
{
    return code != 1 && code != 9 && code != 13 && code != 32;
}

// The raw stream knows fewer forms than the document: for any other version WriteRawStream writes
// a block without content.
bool IsRawContentVersion(int32_t v)
{
    return v == 90 || (v >= 100 && v <= 105);
}

// The files hold 0 or 1 for a flag, whatever non-zero value it has in memory.
int32_t Flag(int32_t value)
{
    return value != 0 ? 1 : 0;
}

// The length is bounded by the array, so a field filled to its last byte without a terminator is
// still read correctly.
template <std::size_t N> std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The whole field is cleared first, so no letters of a longer earlier name remain behind the new
// one. A name over 31 bytes is cut, which keeps the terminating zero.
void SetFaceName(FontRecord& font, const std::string& name)
{
    std::memset(font.faceName, 0, sizeof font.faceName);
    std::memcpy(font.faceName, name.data(), std::min<std::size_t>(name.size(), sizeof font.faceName - 1));
}

// ---- Document archive ----------------------------------------------------------------------

void WriteFontBlock(plat::Archive& a, const FontRecord& f)
{
    // The sign of the height is not stored: -48 is written as 48, and ReadFontBlock hands it back
    // positive.
    a << std::abs(f.height) << f.width << f.escapement << f.orientation << f.weight;
    a << f.italic << f.underline << f.strikeOut << f.charSet << f.outPrecision << f.clipPrecision << f.quality
      << f.pitchAndFamily;
    a << FaceNameBytes;
    a.WriteBytes(f.faceName, FaceNameBytes);
}

// `exact`: a face name of any length other than 32 is a damaged record. Otherwise a length up
// to 32 is taken (the rest of the name stays zero).
FontRecord ReadFontBlock(plat::Archive& a, bool exact)
{
    FontRecord f;
    a >> f.height >> f.width >> f.escapement >> f.orientation >> f.weight;
    a >> f.italic >> f.underline >> f.strikeOut >> f.charSet >> f.outPrecision >> f.clipPrecision >>
        f.quality >> f.pitchAndFamily;
    const int32_t length = a.ReadInt32();
    // Read on past a wrong length and the rest of the document would be misread: the record
    // is damaged.
    if (exact ? length != FaceNameBytes : (length < 0 || length > FaceNameBytes))
        ThrowDamaged("the font name of a text line record has a wrong length");
    a.ReadBytes(f.faceName, static_cast<std::size_t>(length));
    // A name that fills all 32 bytes loses its last one here, so the face name is terminated
    // whatever the file holds.
    f.faceName[FaceNameBytes - 1] = '\0';
    return f;
}

void WriteRect(plat::Archive& a, const IRect& r)
{
    a << r.left << r.top << r.right << r.bottom;
}

IRect ReadRect(plat::Archive& a)
{
    // Taken as it stands, without a range check. The drawable range is tested by CheckLaidOut once
    // the layout has been made again.
    IRect r;
    a >> r.left >> r.top >> r.right >> r.bottom;
    return r;
}

// A character's transform: finite, its move within the drawable range and its scale no larger
// than the range itself. The layout adds and offsets in 32 bits what the transform gives.
const Matrice& CheckCharacterTransform(const Matrice& m)
{
    constexpr double largestScale = CoordinateLimit / 10000.0;
    // The finite test is needed beside the limit, since a NaN compares false with everything and
    // would pass the comparison alone.
    for (const double v : {m.m00, m.m01, m.m10, m.m11})
        if (!std::isfinite(v) || std::fabs(v) > largestScale)
            ThrowDamaged("a character of a text line is scaled beyond the drawable range");
    for (const double v : {m.m02, m.m12})
        if (!std::isfinite(v) || std::fabs(v) > CoordinateLimit)
            ThrowDamaged("a character of a text line stands beyond the drawable range");
    for (const double v : {m.m20, m.m21, m.m22})
        if (!std::isfinite(v))
            ThrowDamaged("a character of a text line has a damaged transform");
    return m;
}

// The spacings of a line, in character heights: finite and within a thousand. They become the
// program's current text style when the line is touched, and every text made afterwards is laid
// out with them.
void CheckSpacings(const ETextLine& line)
{
    constexpr double largestSpacing = 1000.0;
    const auto fits = [](double v) { return std::isfinite(v) && std::fabs(v) <= largestSpacing; };
    if (!fits(line.m_lineSpacing) || !fits(line.m_letterSpacing))
        ThrowDamaged("a text line is spaced beyond the drawable range");
    for (const CCaractere& c : line.m_chars)
        if (!fits(c.m_scaleD))
            ThrowDamaged("a character of a text line is spaced beyond the drawable range");
}

// What the layout made of a record must be drawable: the line's bounds and the box of every
// character it draws (the bounds leave out boxes too wide to be true).
void CheckLaidOut(const ETextLine& line)
{
    // Must run after Recalc, as it judges the boxes the layout produced and not those read from
    // the file. Characters that are not drawn are left out, so their boxes may lie anywhere.
    CheckSpacings(line);
    CheckBounds(line.m_bounds);
    for (const CCaractere& c : line.m_chars)
        if (line.IsDrawableCharacter(c))
            CheckBounds(c.m_box);
}

// The point an empty line stands on and the text starts from: drawable like any coordinate.
IPoint ReadOrigin(plat::Archive& a)
{
    const int32_t x = CheckCoordinate(a.ReadInt32());
    const int32_t y = CheckCoordinate(a.ReadInt32());
    return {x, y};
}

void WriteMatrix(plat::Archive& a, const Matrice& m)
{
    // Row by row. ReadMatrix must name the nine values in this same order.
    a << m.m00 << m.m01 << m.m02 << m.m10 << m.m11 << m.m12 << m.m20 << m.m21 << m.m22;
}

Matrice ReadMatrix(plat::Archive& a)
{
    Matrice m;
    a >> m.m00 >> m.m01 >> m.m02 >> m.m10 >> m.m11 >> m.m12 >> m.m20 >> m.m21 >> m.m22;
    return m;
}

// The number of attached paths, stored as the count minus one.
int32_t ReadPathCount(plat::Archive& a)
{
    // A stored -1 means no paths, 0 means one and 2 means three. Anything below -1 cannot come
    // from a count.
    const int32_t stored = a.ReadInt32();
    if (stored < -1)
        ThrowDamaged("a character of a text line record has a negative path count");
    // Counted in 64 bits: the largest stored count would overflow, and no file holds as many.
    const int64_t count = int64_t{stored} + 1;
    // Asks for at least one byte per path, so a damaged count is met here and not after a long run
    // of the reading loop.
    a.RequireBytes(static_cast<uint64_t>(count));
    return static_cast<int32_t>(count);
}

void ReadPaths(plat::Archive& a, int32_t count, int32_t schema, PathArray& output)
{
    for (int32_t i = 0; i < count; ++i) {
        EPath path;
        // The schema must be set before Serialize, because a fresh path does not know from which
        // layout it is read.
        path.m_schemaRead = schema;
        path.Serialize(a);
        output.push_back(path);
    }
}

// ---- Raw clipboard stream --------------------------------------------------------------------

void WriteRawFont(plat::RawStream& s, const FontRecord& f)
{
    // The font goes out as its memory image, so the size and field order of FontRecord are part of
    // the stream's format. A change to that structure makes streams written before it unreadable.
    s.WriteBytes(&f, sizeof f);
}

FontRecord ReadRawFont(plat::RawStream& s)
{
    FontRecord f;
    s.ReadBytes(&f, sizeof f);
    f.faceName[FaceNameBytes - 1] = '\0';
    return f;
}

void WriteRawRect(plat::RawStream& s, const IRect& r)
{
    s.WriteInt32(r.left);
    s.WriteInt32(r.top);
    s.WriteInt32(r.right);
    s.WriteInt32(r.bottom);
}

IRect ReadRawRect(plat::RawStream& s)
{
    IRect r;
    r.left = s.ReadInt32();
    r.top = s.ReadInt32();
    r.right = s.ReadInt32();
    r.bottom = s.ReadInt32();
    return r;
}

// The transform as the 32-bit object image holds it: 8 reserved bytes, then the nine doubles.
void WriteRawMatrix(plat::RawStream& s, const Matrice& m)
{
    const uint8_t reserved[8] = {};
    s.WriteBytes(reserved, sizeof reserved);
    for (double v : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22})
        s.WriteDouble(v);
}

Matrice ReadRawMatrix(plat::RawStream& s)
{
    uint8_t reserved[8];
    s.ReadBytes(reserved, sizeof reserved);
    Matrice m;
    for (double* v : {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11, &m.m12, &m.m20, &m.m21, &m.m22})
        *v = s.ReadDouble();
    return m;
}

// Asks whether the font is installed; when it is not, takes the replacement and tells the user
// the first time the name is replaced in this run. False when the application lists no font
// at all: there is nothing to replace with, and the stored font is kept.
bool ResolveTrueTypeFont(const FontRecord& font, const std::string& name, FontEntry& entry, bool& installed)
{
    DocumentHost& host = DocumentHost::Get();
    // A matcher that answers at once leaves the entry as it is: the stored font then stays.
    entry.logFont = font;
    std::memset(entry.fullName, 0, sizeof entry.fullName);
    std::memcpy(entry.fullName, name.data(), std::min(name.size(), sizeof entry.fullName - 1));
    // The result and this flag say different things: true means that entry can be used, while
    // installed tells whether it is the font asked for or its replacement. Callers take over
    // entry.logFont in the second case only.
    installed = host.FindMatchingFont(font, entry) != 0;
    if (installed)
        return true;
    if (!host.HasInstalledFonts())
        return false;
    if (host.ResolveFontChange(name, entry) == 1) {
        std::string text = plat::ui::LoadString(MissingFontMessage);
        // Each placeholder is replaced only where the message holds it, so a translation without
        // one is shown as it is. The full name comes in code page 1252 and is converted for the
        // message.
        if (const auto at = text.find("Police1"); at != std::string::npos)
            text.replace(at, 7, name);
        if (const auto at = text.find("Police2"); at != std::string::npos)
            text.replace(at, 7, plat::text::Cp1252ToUtf8(FieldText(entry.fullName)));
        plat::ui::ShowMessage(text, plat::ui::Buttons::Ok);
    }
    return true;
}

} // namespace

// Reads what the body and legacy layouts have in common ahead of their characters. The product is
// formed in 64 bits, so a huge count cannot wrap: 1000 characters need 312000 bytes still to come,
// or the record is refused before the loop starts.
int32_t ETextLine::ReadBodyHead(plat::Archive& a, bool exactFaceName)
{
    SetBoundRect(ReadRect(a));
    m_logFont = ReadFontBlock(a, exactFaceName);
    const int32_t count = a.ReadInt32();
    if (count < 0)
        ThrowDamaged("a text line record has a negative character count");
    a.RequireBytes(static_cast<uint64_t>(count) * SmallestCharacterBytes);
    return count;
}

// ---- Style from a character, conversions --------------------------------------------------------

void ETextLine::LoadStyleFromCharacter(CCaractere& c, plat::gdi::DC* dc)
{
    m_valueC = 1.0;
    m_isNew = 0;
    m_penWidthFactor = m_scaleB;
    m_penColor = c.m_penColor;
    m_brushColor = c.m_brushColor;
    m_brushStyle = c.m_brushStyle;
    double x = 0.0, y = 0.0;
    GetCharacterOrigin(c, x, y);
    c.m_originX = x;
    c.m_originY = y;
    m_currentOrigin = {TruncateToInt(x), TruncateToInt(y)};
    m_closed = 1;
    m_currentScaleX = c.m_scaleX;
    m_currentScaleY = c.m_scaleY;
    m_rotation = c.m_angle;
    m_currentSlant = c.m_slant;
    m_fullRedraw = 1;
    c.m_logFont = m_logFont;
    RefreshTrueTypeMetrics(dc);
}

// Measures the first character's font and returns the ratio the conversions scale by. The
// measuring writes into the character, so its five metrics are kept aside and put back. A result
// of 0 stands for not measured, which both callers turn into a scale of 1.
double ETextLine::RecordFontRatio(CCaractere& first)
{
    // Without a view the fonts are not measured and the text keeps its size.
    if (!ActiveViewMapping())
        return 0.0;
    const int32_t descent = first.m_descent, ascent = first.m_ascent, attrO = first.m_attrO,
                  textAscent = first.m_textAscent, textDescent = first.m_textDescent;
    SelectCharacterFont(nullptr, first, 0);
    const double ratio = ReadFontMetrics(nullptr, first, 1);
    first.m_descent = descent;
    first.m_ascent = ascent;
    first.m_attrO = attrO;
    first.m_textAscent = textAscent;
    first.m_textDescent = textDescent;
    ReleaseTextFont(nullptr);
    return ratio;
}

// The scaling is centred on the character's own origin, so it grows or shrinks where it stands and
// the starting points of the letters do not move.
void ETextLine::ScaleCharacterAboutOrigin(CCaractere& c, double s)
{
    double x = 0.0, y = 0.0;
    GetCharacterOrigin(c, x, y);
    Matrice scale;
    scale.SetScaleAbout(x, y, s, s);
    c.m_matrix = c.m_matrix.Multiply(scale);
}

// Brings a body record below schema 100 up to date. Such a record has one font for the whole line,
// so every character receives the line's font, hatch, spacings and brush style. TrueType letters
// are also resized by one common factor. A negative emRatio asks for the ratio to be measured; any
// other value is taken as given.
void ETextLine::ConvertOldRecord(double emRatio)
{
    double s = 1.0;
    const bool trueType = m_fontKind != 0;
    if (trueType && !m_chars.empty())
        m_letterSpacing = 0.12 - m_letterSpacing;
    const bool quillarby = plat::Profile::Application().GetString("Setting", "Compagny", "") == "Quillarby";
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        CCaractere& c = m_chars[i];
        c.m_scaleD = m_letterSpacing;
        c.m_wordSpacing = m_wordSpacing;
        if (!trueType) {
            m_logFont.italic = 0;
            m_logFont.underline = 0;
        }
        c.m_logFont = m_logFont;
        c.m_hatch = m_hatch;
        c.m_fontFile = m_fontFile;
        // Cleared before the first character is measured below; RecordFontRatio then puts these
        // zeros back.
        c.m_descent = c.m_ascent = c.m_attrO = c.m_textAscent = c.m_textDescent = 0;
        c.m_brushStyle = static_cast<int32_t>(GetBrushStyle());
        c.m_fontKind = m_fontKind;
        // Replaces the 0 that LoadRecord set for these schemas by the program's present setting. A
        // line without characters keeps the 0.
        m_emHeight = CurrentSettings().TrueTypeHeightOption;
        if (!trueType)
            continue;
        // The factor is found once, at the first character, and then used for the whole line. A
        // ratio of 0.8 gives 1 / 0.8 = 1.25, and with the company setting 1.25 * 0.87 / 1.02,
        // about 1.066.
        if (i == 0) {
            const double ratio = emRatio < 0.0 ? RecordFontRatio(c) : emRatio;
            s = ratio > 0.0 ? 1.0 / ratio : 1.0;
            if (quillarby)
                s = s * 0.87 / 1.02;
            // Keeps the division below defined.
            if (s == 0.0)
                s = 1.0;
            // Line spacing counts in character heights, so it shrinks as the letters grow: 1.5 at
            // factor 1.25 becomes 1.2, and 1.2 * 1.25 is the old distance of 1.5 again.
            m_lineSpacing = m_lineSpacing / s;
        }
        ScaleCharacterAboutOrigin(c, s);
    }
}

// The counterpart of ConvertOldRecord for schemas 0 to 3. Here the letters are scaled by the
// measured ratio itself and not by its inverse. With takeLineFont the characters also receive the
// line's font and brush style; without it they keep the brush style that was read, and m_emHeight
// stays as the loader left it.
void ETextLine::ConvertLegacyRecord(double emRatio, bool takeLineFont)
{
    const bool trueType = m_fontKind != 0;
    double s = 1.0;
    if (trueType && !m_chars.empty()) {
        const double ratio = emRatio < 0.0 ? RecordFontRatio(m_chars.front()) : emRatio;
        s = ratio > 0.0 ? ratio : 1.0;
    }
    if (trueType && !m_chars.empty()) {
        // The distance from 0.12 is what gets rescaled: 0.32 at factor 0.8 becomes 0.20 / 0.8 +
        // 0.12 = 0.37, while 0.12 itself stays unchanged at any factor.
        m_letterSpacing = (m_letterSpacing - 0.12) / s + 0.12;
        m_lineSpacing = m_lineSpacing / s;
    }
    for (CCaractere& c : m_chars) {
        c.m_scaleD = m_letterSpacing;
        c.m_wordSpacing = m_wordSpacing;
        if (!trueType) {
            m_logFont.italic = 0;
            m_logFont.underline = 0;
        }
        if (takeLineFont) {
            c.m_logFont = m_logFont;
            c.m_brushStyle = static_cast<int32_t>(GetBrushStyle());
            m_emHeight = CurrentSettings().TrueTypeHeightOption;
        }
        c.m_hatch = m_hatch;
        c.m_fontFile = m_fontFile;
        // Zeroed after the ratio was taken from the first character, so no metrics from that
        // measuring or from the file remain.
        c.m_descent = c.m_ascent = c.m_attrO = c.m_textAscent = c.m_textDescent = 0;
        c.m_fontKind = m_fontKind;
        if (trueType)
            ScaleCharacterAboutOrigin(c, s);
    }
}

// ---- Document record ------------------------------------------------------------------------

void ETextLine::WriteRawString(plat::RawStream& s, const std::string& text)
{
    // The length counts the converted bytes, not those of the UTF-8 text: an "é" takes two bytes
    // in memory and counts as one here. No terminator is written.
    const std::string bytes = plat::text::Utf8ToCp1252(text);
    s.WriteInt32(static_cast<int32_t>(bytes.size()));
    s.WriteBytes(bytes.data(), bytes.size());
}

std::string ETextLine::ReadRawString(plat::RawStream& s)
{
    const int32_t length = s.ReadInt32();
    // Tested before the buffer is made, so a damaged length cannot ask for more memory than the
    // stream has bytes.
    if (length < 0 || static_cast<uint64_t>(length) > s.GetFile().BytesRemaining())
        ThrowDamaged("a text of the clipboard stream is longer than the stream");
    std::string bytes(static_cast<std::size_t>(length), '\0');
    s.ReadBytes(bytes.data(), bytes.size());
    return plat::text::Cp1252ToUtf8(bytes);
}

// The stroke-font folder joined with a font file name, in the spelling that exists.
std::string ETextLine::StrokeFontPath(const std::string& name)
{
    const std::string found = PathInFolder(CurrentProgramFolders().StrokeFontFolder, name);
    // A font file that is not found still gets a full path, so the name is not lost.
    return found.empty() ? CurrentProgramFolders().StrokeFontFolder + "/" + name : found;
}

void ETextLine::Serialize(plat::Archive& archive)
{
    // The shape's part stands first in the record, for writing as for reading.
    EShape::Serialize(archive);
    if (archive.IsStoring())
        StoreRecord(archive);
    else
        LoadRecord(archive);
}

// Writes the layout chosen by SaveAsCode. Each group of fields has its counterpart in LoadRecord
// under the same version test and in the same order; a field added to one alone shifts everything
// read after it. For a code it does not write, the record ends after the shape's part.
void ETextLine::StoreRecord(plat::Archive& a)
{
    const int32_t v = CurrentRecordCodes().SaveAsCode;
    if (!IsBodySchema(v) || v < 71)
        return;
    if (v == 104 || v == 105) {
        a << m_engraveDepth << m_machining.passes;
        for (double value : m_machining.values)
            a << value;
        a << m_circleDirection;
        for (double value : m_machining.moreValues)
            a << value;
        a << m_machining.numberTemplate;
    }
    if (v >= 100)
        a << m_hatch << m_flagB;
    // A place in the layout without content: LoadRecord reads the number and drops it.
    if (v == 90 || v >= 100)
        a << int32_t{0};
    if (v >= 80)
        a << m_circleRadius << m_circleCenterX << m_circleCenterY;

    WriteRect(a, GetBoundRect(false));
    WriteFontBlock(a, m_logFont);
    a << static_cast<int32_t>(m_chars.size());
    for (const CCaractere& stored : m_chars) {
        // Worked on as a copy, because the paths are handed to Serialize as changeable objects.
        CCaractere c = stored;
        if (v >= 100) {
            a << c.m_hatch;
            WriteFontBlock(a, c.m_logFont);
            a << c.m_fontFile;
            a << c.m_textDescent << c.m_textAscent << c.m_ascent << c.m_descent << c.m_attrO;
            a << c.m_brushStyle << c.m_fontKind;
            // One byte is all the layout has for this value: 258 would be stored as 2.
            a << static_cast<uint8_t>(c.m_scriptPosition & 0xFF);
        }
        // The two zeros hold the place of the origin, which readers work out from the transform
        // instead.
        a << c.m_code << 0.0 << 0.0;
        WriteRect(a, c.m_box);
        a << 0.0 << 0.0 << Flag(c.m_selected);
        a << c.m_scaleA << c.m_scaleB << c.m_scaleC << c.m_scaleX << c.m_scaleY << c.m_slant;
        a << c.m_penColor << c.m_brushColor << c.m_brushStyle;
        a << c.m_angle << c.m_valueC << c.m_penWidth << c.m_penStyle;
        a << c.m_valueD << c.m_scaleD << c.m_wordSpacing << c.m_scaleF << c.m_attrF;
        a << c.m_rotationCenterX << c.m_rotationCenterY << c.m_circlePointX << c.m_circlePointY
          << c.m_circleAngle;
        a << Flag(c.m_attrG) << Flag(c.m_attrH) << Flag(c.m_attrI) << Flag(c.m_attrK) << c.m_valueJ;
        WriteMatrix(a, c.m_matrix);
        // One less than the number of paths, so a character without paths stores -1. ReadPathCount
        // adds the one again.
        a << static_cast<int32_t>(c.m_attachedPaths.size()) - 1;
        for (EPath& path : c.m_attachedPaths)
            path.Serialize(a);
    }
    // The second flag is the program's current setting and not this line's m_emHeight, which is
    // what the raw stream carries.
    a << Flag(m_fontKind) << Flag(CurrentSettings().TrueTypeHeightOption);
    a << m_origin.x << m_origin.y << m_letterSpacing << m_startY << m_lineSpacing << m_caretIndex;
    // The folder is left out, as it may differ on the reading machine; LoadRecord joins the
    // stroke-font folder to the name again.
    a << plat::text::NameAfterLastSeparator(m_fontFile);
    a << m_scaleB << m_scaleA << m_wordSpacing << m_circleFlag;
    FreeFontTables();
}

// The order of the steps matters: fields, fonts, conversion of old records, style, layout and
// finally the range check. The characters are cleared first, so an unknown schema leaves an empty
// line and not the previous text.
void ETextLine::LoadRecord(plat::Archive& a)
{
    const int32_t s = m_schemaRead;
    m_chars.clear();
    if (!IsBodySchema(s) && !IsLegacySchema(s))
        return;
    if (IsLegacySchema(s)) {
        LoadLegacyRecord(a, s);
        return;
    }

    if (s == 104 || s == 105) {
        a >> m_engraveDepth >> m_machining.passes;
        for (double& value : m_machining.values)
            a >> value;
        a >> m_circleDirection;
        for (double& value : m_machining.moreValues)
            a >> value;
        a >> m_machining.numberTemplate;
    }
    if (s >= 100) {
        a >> m_hatch >> m_flagB;
    } else {
        // Records below 100 do not hold these two fields, so they get fixed values in place of
        // whatever the object held before.
        m_hatch = 4;
        m_flagB = 0;
    }
    if (s == 90 || s >= 100)
        a.ReadInt32();
    if (s >= 80) {
        a >> m_circleRadius >> m_circleCenterX >> m_circleCenterY;
    } else {
        m_circleRadius = m_circleCenterX = m_circleCenterY = 0.0;
    }

    const int32_t count = ReadBodyHead(a, true);
    // Collects the names of installed fonts while the characters are read, which saves asking for
    // the same font at every letter.
    std::string foundFonts;
    CCaractere last;
    for (int32_t i = 0; i < count; ++i) {
        CCaractere c;
        if (s >= 100) {
            a >> c.m_hatch;
            c.m_logFont = ReadFontBlock(a, false);
            c.m_fontFile = a.ReadString();
            a >> c.m_textDescent >> c.m_textAscent >> c.m_ascent >> c.m_descent >> c.m_attrO;
            a >> c.m_brushStyle >> c.m_fontKind;
            c.m_scriptPosition = a.ReadByte();
            // Must come before the rest of the character is read only in so far as the font fields
            // are complete here; it takes nothing from the archive itself.
            ResolveCharacterFont(c, foundFonts);
        }
        ReadCharacterFields(a, c, s, true, true);
        c.m_attrJ = 1;
        m_chars.push_back(c);
        last = c;
    }

    a >> m_fontKind >> m_emHeight;
    // The stored flag is read to keep the position, but counts from schema 100 on.
    if (s < 100)
        m_emHeight = 0;
    m_origin = ReadOrigin(a);
    a >> m_letterSpacing >> m_startY >> m_lineSpacing >> m_caretIndex;
    std::string fontName = a.ReadString();
    // A TrueType line whose face name is the placeholder "System" takes its face from the stored
    // font name. The name comes as UTF-8 and the face field holds code page 1252, hence the
    // conversion.
    if (FieldText(m_logFont.faceName) == "System" && m_fontKind != 0)
        SetFaceName(m_logFont, plat::text::Utf8ToCp1252(fontName));
    fontName = plat::text::NameAfterLastSeparator(fontName);
    // Three cases: a stroke font becomes a path in this machine's font folder; from schema 100 on
    // the name is kept, as the characters have had their fonts resolved one by one; before that
    // the line's single font is resolved here.
    if (m_fontKind == 0) {
        m_fontFile = StrokeFontPath(fontName);
    } else if (s >= 100) {
        m_fontFile = fontName;
    } else {
        FontEntry entry;
        bool installed = false;
        if (ResolveTrueTypeFont(m_logFont, fontName, entry, installed)) {
            m_fontFile = plat::text::Cp1252ToUtf8(FieldText(entry.fullName));
            if (!installed)
                m_logFont = entry.logFont;
        } else {
            m_fontFile = fontName;
        }
    }
    a >> m_scaleB >> m_scaleA >> m_wordSpacing >> m_circleFlag;

    // Up to schema 102 the line's letter spacing counts for all its characters. From 103 on each
    // one keeps the spacing read with it.
    if (s <= 102)
        for (CCaractere& c : m_chars)
            c.m_scaleD = m_letterSpacing;
    if (s < 100)
        ConvertOldRecord(-1.0);
    // Comes after m_scaleB has been read and old spacings converted, and before the layout.
    LoadStyleFromCharacter(last, nullptr);
    // Older records are laid out before the terminators are matched to the text, newer ones after
    // it, so exactly one Recalc runs in either case.
    if (s < 100)
        Recalc(1);
    SyncTerminators();
    if (s >= 100)
        Recalc(1);
    CheckLaidOut(*this);
}

// Reads schemas 0 to 3. The first two carry a sub-version that decides what follows: 1 has neither
// paths nor circle flag, 2 adds the paths, 3 the circle flag as well. Schemas 2 and 3 store none
// and are read as sub-version 3.
void ETextLine::LoadLegacyRecord(plat::Archive& a, int32_t s)
{
    m_hatch = 4;
    m_flagB = 0;
    m_circleRadius = m_circleCenterX = m_circleCenterY = 0.0;
    int32_t subVersion = 3;
    if (s <= 1) {
        m_recordSubVersion = a.ReadInt32();
        subVersion = m_recordSubVersion;
        // Nothing more is read for such a sub-version: the line stays empty and the steps at the
        // end are skipped.
        if (subVersion <= 0)
            return;
    }
    const int32_t count = ReadBodyHead(a, false);
    CCaractere last;
    for (int32_t i = 0; i < count; ++i) {
        CCaractere c;
        // These layouts have no font per character, so the line's font is given to each. The font
        // kind is known only after the loop, and ConvertLegacyRecord sets it then.
        c.m_logFont = m_logFont;
        c.m_fontKind = 0;
        ReadCharacterFields(a, c, s, subVersion >= 2, false);
        c.m_attrJ = 1;
        m_chars.push_back(c);
        last = c;
    }
    a >> m_fontKind >> m_emHeight;
    // The value just read is dropped; it is read to keep the position in the record.
    m_emHeight = 0;
    m_origin = ReadOrigin(a);
    a >> m_letterSpacing >> m_startY >> m_lineSpacing >> m_caretIndex;
    m_fontFile = StrokeFontPath(plat::text::NameAfterLastSeparator(a.ReadString()));
    a >> m_scaleB >> m_scaleA >> m_wordSpacing;
    if (subVersion >= 3)
        a >> m_circleFlag;

    ConvertLegacyRecord(-1.0, s <= 1);
    LoadStyleFromCharacter(last, nullptr);
    Recalc(1);
    SyncTerminators();
    CheckLaidOut(*this);
}

// Reads the part shared by the body and legacy layouts. Up to the transform the fields take 240
// bytes and its nine doubles 72, together the 312 that ReadBodyHead reckons with for each
// character.
void ETextLine::ReadCharacterFields(plat::Archive& a, CCaractere& c, int32_t schema, bool withPaths,
                                    bool allPaths)
{
    a >> c.m_code;
    // The place of the stored origin: both numbers are dropped and the origin starts at zero.
    a.ReadDouble();
    a.ReadDouble();
    c.m_originX = c.m_originY = 0.0;
    c.m_box = ReadRect(a);
    a >> c.m_valueA >> c.m_valueB >> c.m_selected;
    a >> c.m_scaleA >> c.m_scaleB >> c.m_scaleC >> c.m_scaleX >> c.m_scaleY >> c.m_slant;
    a >> c.m_penColor >> c.m_brushColor >> c.m_brushStyle;
    a >> c.m_angle >> c.m_valueC;
    c.m_penWidth = CheckCoordinate(a.ReadInt32());
    a >> c.m_penStyle;
    a >> c.m_valueD >> c.m_scaleD >> c.m_wordSpacing >> c.m_scaleF >> c.m_attrF;
    a >> c.m_rotationCenterX >> c.m_rotationCenterY >> c.m_circlePointX >> c.m_circlePointY >>
        c.m_circleAngle;
    a >> c.m_attrG >> c.m_attrH >> c.m_attrI >> c.m_attrK >> c.m_valueJ;
    c.m_matrix = CheckCharacterTransform(ReadMatrix(a));
    if (!withPaths)
        return;
    // The count is read even when the paths are then passed over, because it stands in the record
    // for undrawn codes too. A space in a legacy record has a count and no paths behind it.
    const int32_t count = ReadPathCount(a);
    // The legacy layouts hold the paths of drawable characters only, always read as the path
    // element's own records.
    if (!allPaths && !CodeIsDrawn(c.m_code))
        return;
    ReadPaths(a, count, allPaths ? schema : 105, c.m_attachedPaths);
}

void ETextLine::ResolveCharacterFont(CCaractere& c, std::string& foundFonts)
{
    const std::string name = plat::text::NameAfterLastSeparator(c.m_fontFile);
    c.m_fontFile = name;
    if (c.m_fontKind == 0) {
        // Stroke fonts are files with an extension. A name without a dot is therefore taken as a
        // TrueType font even though the record says otherwise, and goes on to the search below.
        if (name.find('.') == std::string::npos) {
            c.m_fontKind = 1;
        } else {
            c.m_fontFile = StrokeFontPath(name);
            return;
        }
    }
    if (foundFonts.find(name) != std::string::npos)
        return;
    FontEntry entry;
    bool installed = false;
    // With no font list to choose from, the character keeps its stored font and the bare name set
    // above.
    if (!ResolveTrueTypeFont(c.m_logFont, name, entry, installed))
        return;
    c.m_fontFile = plat::text::Cp1252ToUtf8(FieldText(entry.fullName));
    // A missing font is not added to the list, since each of its characters has to come through
    // here to receive the replacement's record.
    if (installed)
        foundFonts += name;
    else
        c.m_logFont = entry.logFont;
}

// ---- Raw clipboard stream -------------------------------------------------------------------

void ETextLine::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    plat::RawStream s(file);
    const int32_t v = CurrentRecordCodes().SaveAsCode;
    WriteRawBlockBegin(s, v);
    if (IsRawContentVersion(v)) {
        const bool full = v >= 100;
        if (full) {
            s.WriteInt32(m_hatch);
            s.WriteByte(m_flagB);
        }
        s.WriteDouble(m_circleRadius);
        s.WriteDouble(m_circleCenterX);
        s.WriteDouble(m_circleCenterY);
        // Written ahead of the characters, because characters of form 90 carry no font and take
        // this one when read.
        WriteRawFont(s, m_logFont);
        s.WriteInt32(static_cast<int32_t>(m_chars.size()));
        for (const CCaractere& stored : m_chars)
            WriteRawCharacter(s, stored, full, option);
        s.WriteInt32(Flag(m_fontKind));
        s.WriteInt32(Flag(m_emHeight));
        s.WriteInt32(m_origin.x);
        s.WriteInt32(m_origin.y);
        s.WriteDouble(m_letterSpacing);
        s.WriteInt32(m_startY);
        s.WriteDouble(m_lineSpacing);
        s.WriteInt32(m_caretIndex);
        // From version 100 on the name goes out as the line holds it, folder included; form 90 has
        // the bare file name.
        WriteRawString(s, full ? m_fontFile : plat::text::NameAfterLastSeparator(m_fontFile));
        s.WriteDouble(m_scaleB);
        s.WriteDouble(m_scaleA);
        s.WriteDouble(m_wordSpacing);
        s.WriteByte(m_circleFlag);
    }
    WriteRawBlockEnd(s);
}

void ETextLine::WriteRawCharacter(plat::RawStream& s, const CCaractere& stored, bool full, int32_t option)
{
    // A copy, because the paths write themselves through a call on changeable objects.
    CCaractere c = stored;
    s.WriteInt32(c.m_code);
    if (full) {
        s.WriteInt32(Flag(c.m_fontKind));
        s.WriteInt32(c.m_hatch);
        const CharacterGlyphMetrics& g = c.m_glyphMetrics;
        s.WriteUInt32(g.blackBoxX);
        s.WriteUInt32(g.blackBoxY);
        s.WriteInt32(g.originX);
        s.WriteInt32(g.originY);
        // These two fields go out as 2 raw bytes each, so they must stay 16 bits wide to fit the
        // reader.
        s.WriteBytes(&g.cellIncX, 2);
        s.WriteBytes(&g.cellIncY, 2);
        for (int32_t value : {c.m_metricsReady, c.m_attrC, c.m_scriptPosition, c.m_attrO, c.m_textDescent,
                              c.m_textAscent, c.m_descent, c.m_ascent})
            s.WriteInt32(value);
    }
    s.WriteDouble(0.0);
    s.WriteDouble(0.0);
    WriteRawRect(s, c.m_box);
    s.WriteDouble(0.0);
    s.WriteDouble(0.0);
    s.WriteInt32(Flag(c.m_selected));
    for (double value : {c.m_scaleA, c.m_scaleB, c.m_scaleC, c.m_scaleX, c.m_scaleY, c.m_slant})
        s.WriteDouble(value);
    s.WriteUInt32(c.m_penColor);
    s.WriteUInt32(c.m_brushColor);
    s.WriteInt32(c.m_brushStyle);
    s.WriteDouble(c.m_angle);
    s.WriteDouble(c.m_valueC);
    s.WriteInt32(c.m_penWidth);
    s.WriteInt32(c.m_penStyle);
    for (double value : {c.m_valueD, c.m_scaleD, c.m_wordSpacing, c.m_scaleF})
        s.WriteDouble(value);
    s.WriteInt32(c.m_attrF);
    for (double value :
         {c.m_rotationCenterX, c.m_rotationCenterY, c.m_circlePointX, c.m_circlePointY, c.m_circleAngle})
        s.WriteDouble(value);
    if (full) {
        WriteRawFont(s, c.m_logFont);
        WriteRawString(s, c.m_fontFile);
    }
    for (int32_t value : {c.m_attrG, c.m_attrH, c.m_attrI, c.m_attrK})
        s.WriteInt32(Flag(value));
    s.WriteDouble(c.m_valueJ);
    WriteRawMatrix(s, c.m_matrix);
    // The count is written for every character, but the paths themselves only for drawn codes.
    // ReadRawCharacter makes the same test on the code, and the two must agree or the stream is
    // misread from there on.
    s.WriteInt32(static_cast<int32_t>(c.m_attachedPaths.size()) - 1);
    if (CodeIsDrawn(c.m_code))
        for (EPath& path : c.m_attachedPaths)
            path.WriteRawStream(s.GetFile(), option);
}

// Replaces the characters by those of the stream. Unlike LoadRecord it makes no new layout: the
// boxes come from the stream and are checked one by one in ReadRawCharacter, so the spacings are
// all that is left to check at the end.
void ETextLine::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    EShape::ReadRawStream(file, byteCount);
    m_chars.clear();
    plat::RawStream s(file);
    ReadRawBlocks(s, byteCount, [&](int32_t v) {
        if (!IsRawContentVersion(v))
            return false;
        const bool full = v >= 100;
        if (full) {
            m_hatch = s.ReadInt32();
            m_flagB = s.ReadByte();
        }
        m_circleRadius = s.ReadDouble();
        m_circleCenterX = s.ReadDouble();
        m_circleCenterY = s.ReadDouble();
        m_logFont = ReadRawFont(s);
        const int32_t count = s.ReadInt32();
        // The count is multiplied in 64 bits and compared with what the file still holds before
        // the first character is read, so a damaged count cannot start the loop.
        if (count < 0 || static_cast<uint64_t>(count) * SmallestRawCharacterBytes > file.BytesRemaining())
            ThrowDamaged("the clipboard stream holds fewer characters than it announces");
        for (int32_t i = 0; i < count; ++i)
            m_chars.push_back(ReadRawCharacter(s, full, byteCount));
        m_fontKind = s.ReadInt32();
        m_emHeight = s.ReadInt32();
        m_origin.x = CheckCoordinate(s.ReadInt32());
        m_origin.y = CheckCoordinate(s.ReadInt32());
        m_letterSpacing = s.ReadDouble();
        m_startY = s.ReadInt32();
        m_lineSpacing = s.ReadDouble();
        m_caretIndex = s.ReadInt32();
        m_fontFile = ReadRawString(s);
        m_scaleB = s.ReadDouble();
        m_scaleA = s.ReadDouble();
        m_wordSpacing = s.ReadDouble();
        m_circleFlag = s.ReadByte();
        CheckSpacings(*this);
        // The style comes from m_styleChar and not from the last character read. The call also
        // gives that character the line's font, so it has to follow the reading of m_logFont and
        // m_scaleB.
        LoadStyleFromCharacter(m_styleChar, nullptr);
        return true;
    });
}

CCaractere ETextLine::ReadRawCharacter(plat::RawStream& s, bool full, int32_t& byteCount)
{
    CCaractere c;
    c.m_code = s.ReadInt32();
    if (full) {
        c.m_fontKind = s.ReadInt32();
        c.m_hatch = s.ReadInt32();
        CharacterGlyphMetrics& g = c.m_glyphMetrics;
        g.blackBoxX = s.ReadUInt32();
        g.blackBoxY = s.ReadUInt32();
        g.originX = s.ReadInt32();
        g.originY = s.ReadInt32();
        // Read straight into the two 16-bit fields, as WriteRawCharacter wrote them.
        s.ReadBytes(&g.cellIncX, 2);
        s.ReadBytes(&g.cellIncY, 2);
        for (int32_t* value : {&c.m_metricsReady, &c.m_attrC, &c.m_scriptPosition, &c.m_attrO,
                               &c.m_textDescent, &c.m_textAscent, &c.m_descent, &c.m_ascent})
            *value = s.ReadInt32();
    } else {
        // Form 90 stores no font per character. The line's font has already been read at this
        // point and takes its place.
        c.m_logFont = m_logFont;
    }
    c.m_originX = s.ReadDouble();
    c.m_originY = s.ReadDouble();
    c.m_box = ReadRawRect(s);
    // The stream's boxes are kept as the copy laid them out: they must be drawable as they are.
    CheckBounds(c.m_box);
    c.m_valueA = s.ReadDouble();
    c.m_valueB = s.ReadDouble();
    c.m_selected = s.ReadInt32();
    for (double* value : {&c.m_scaleA, &c.m_scaleB, &c.m_scaleC, &c.m_scaleX, &c.m_scaleY, &c.m_slant})
        *value = s.ReadDouble();
    c.m_penColor = s.ReadUInt32();
    c.m_brushColor = s.ReadUInt32();
    c.m_brushStyle = s.ReadInt32();
    c.m_angle = s.ReadDouble();
    c.m_valueC = s.ReadDouble();
    c.m_penWidth = CheckCoordinate(s.ReadInt32());
    c.m_penStyle = s.ReadInt32();
    for (double* value : {&c.m_valueD, &c.m_scaleD, &c.m_wordSpacing, &c.m_scaleF})
        *value = s.ReadDouble();
    c.m_attrF = s.ReadInt32();
    for (double* value :
         {&c.m_rotationCenterX, &c.m_rotationCenterY, &c.m_circlePointX, &c.m_circlePointY, &c.m_circleAngle})
        *value = s.ReadDouble();
    if (full) {
        c.m_logFont = ReadRawFont(s);
        c.m_fontFile = ReadRawString(s);
    }
    for (int32_t* value : {&c.m_attrG, &c.m_attrH, &c.m_attrI, &c.m_attrK})
        *value = s.ReadInt32();
    c.m_valueJ = s.ReadDouble();
    // The reserved bytes are skipped by ReadRawMatrix; the transform then passes the same limits
    // as one from a document.
    c.m_matrix = CheckCharacterTransform(ReadRawMatrix(s));
    const int32_t stored = s.ReadInt32();
    if (stored < -1)
        ThrowDamaged("a character of the clipboard stream has a negative path count");
    if (CodeIsDrawn(c.m_code)) {
        // Widened before the one is added, as the largest stored value would overflow in 32 bits.
        // Every path needs at least a byte, so a count above the bytes left is refused.
        const int64_t count = int64_t{stored} + 1;
        if (static_cast<uint64_t>(count) > s.GetFile().BytesRemaining())
            ThrowDamaged("the clipboard stream holds fewer paths than it announces");
        for (int32_t i = 0; i < count; ++i) {
            EPath path;
            path.ReadRawStream(s.GetFile(), byteCount);
            c.m_attachedPaths.push_back(path);
        }
    }
    c.m_attrJ = 1;
    return c;
}
