// The dimension line's record in the document file and its block of the raw clipboard stream.

#include "elements/CLignesCotes.h"

#include "elements/CoordinateLimit.h"
#include "elements/ETextLine.h"
#include "elements/RecordCodes.h"
#include "geometry/PointTransform.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/archive/RawStream.h"
#include "platform/text/Text.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The size comes from the font structure itself, so the length written, the copy limit on reading
// and the position of the closing zero all follow if that array changes.
constexpr std::size_t FaceNameBytes = sizeof(plat::gdi::FontRecord::faceName);

using plat::ThrowDamaged;

// Codes whose record layout carries the dimension line's own fields. For another code Serialize
// handles the base part alone, and a load then leaves these fields as they were.
bool HasRecordFields(int32_t code)
{
    return code == 80 || code == 90 || (code >= 100 && code <= 105);
}

// The stream has no field layout for 80, unlike the document record, so a block of that version is
// written without fields and refused on reading.
bool HasStreamFields(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 105);
}

double Finite(double value)
{
    // NaN and infinity are stopped here because later range checks would miss NaN: every "greater
    // than" comparison with it is false, so CheckPlacement would let it through.
    if (!std::isfinite(value))
        ThrowDamaged("a dimension line holds a number that is not a number");
    return value;
}

IPoint ReadPoint(const std::function<int32_t()>& next)
{
    // Two separate statements fix the order, x before y. As arguments of a single call the two
    // reads could run in either order.
    const int32_t x = CheckCoordinate(next());
    const int32_t y = CheckCoordinate(next());
    return {x, y};
}

Matrice ReadMatrix(const std::function<double()>& next)
{
    Matrice m;
    // Row by row, in the same order as WriteMatrix; the two lists must change together or saved
    // matrices come back scrambled.
    for (double* v : {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11, &m.m12, &m.m20, &m.m21, &m.m22})
        *v = Finite(next());
    return m;
}

void WriteMatrix(const Matrice& m, const std::function<void(double)>& write)
{
    for (double v : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22})
        write(v);
}

// The line is one of the four kinds the program draws, and every defining point through the
// matrix must stay where the program can draw.
void CheckPlacement(const CLignesCotes& element)
{
    // The range test relies on Horizontal and Angular being the first and last values of the kind
    // enumeration. A new kind must lie between them or move these bounds.
    if (element.m_kind < CLignesCotes::Horizontal || element.m_kind > CLignesCotes::Angular)
        ThrowDamaged("a dimension line is of no kind the program draws");
    for (IPoint p : {element.m_a, element.m_b, element.m_c, element.m_d, element.m_o, element.m_t}) {
        // The transform works on doubles, so a result far out of range is still compared correctly
        // instead of overflowing an integer first.
        double x = p.x, y = p.y;
        element.TransformPoint(x, y);
        if (std::fabs(x) > CoordinateLimit || std::fabs(y) > CoordinateLimit)
            ThrowDamaged("a dimension line lies outside the drawable area");
    }
}

// The text is drawn at the line's text height: its longest line, with room for a measure of
// 350 digits and its unit, and its lines must stay within the coordinates the program draws.
void CheckTextSize(const CLignesCotes& element, const std::string& text)
{
    // The count starts at one line because text without a break is still a line. "\r" and "\n"
    // each count, so "AB\r\nC" gives three lines with a longest run of 2; the estimate errs on the
    // large side.
    std::size_t longest = 0, lines = 1, run = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            ++lines;
            run = 0;
        } else {
            // The maximum is renewed at every character, so a last line without a closing break is
            // counted too.
            longest = std::max(longest, ++run);
        }
    }
    // The height may be negative, hence the absolute value. The estimate then allows one em of
    // width per character and two ems of height per line, so even empty text must leave room for
    // 350 characters.
    const double em = std::fabs(element.m_textHeight) * DocUnitsPerInch;
    if (em * static_cast<double>(longest + 350) > CoordinateLimit ||
        em * 2.0 * static_cast<double>(lines) > CoordinateLimit)
        ThrowDamaged("a dimension line's text is too large to draw");
}

} // namespace

void CLignesCotes::Serialize(plat::Archive& archive)
{
    // The document leaves such lines out of the older layouts; nothing of one is written.
    if (archive.IsStoring() && !StoredAt(CurrentRecordCodes().SaveAsCode))
        return;
    // The base part comes first in both directions, and the load branch below continues from the
    // position where it stops.
    SElem::Serialize(archive);

    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        if (!HasRecordFields(code))
            return;
        // Fields added by later layouts stand in front of the older ones, newest first: a 105
        // record starts with the scale unit, a 100 record with the measure text, a 90 record with
        // the zero integer and an 80 record with the points. The load branch repeats these tests
        // in the same order.
        if (code >= 103)
            archive << m_scaleUnit << m_arcDirection;
        if (code >= 100)
            archive << m_measureText << m_t.x << m_t.y;
        // The zero only fills a place in the layout; reading skips it.
        if (code >= 90)
            archive << int32_t{0} << m_scaleFactor;
        for (IPoint p : {m_a, m_b, m_c, m_d, m_o})
            archive << p.x << p.y;
        archive << m_dynamic << m_addUnit << m_kind << m_unit << m_precision << m_measure << m_textHeight;
        WriteMatrix(m_matrix, [&](double v) { archive << v; });
        // Only the file name is stored, because the folder belongs to this machine. Loading puts a
        // stroke font's folder back with StrokeFontPath.
        archive << m_trueType << plat::text::NameAfterLastSeparator(m_fontName);
        archive << m_font.height << m_font.width << m_font.escapement << m_font.orientation << m_font.weight;
        for (uint8_t b : {m_font.italic, m_font.underline, m_font.strikeOut, m_font.charSet,
                          m_font.outPrecision, m_font.clipPrecision, m_font.quality, m_font.pitchAndFamily})
            archive << b;
        // The length goes ahead of the bytes, which lets the reader accept a face name field of
        // another size.
        archive << static_cast<int32_t>(FaceNameBytes);
        archive.WriteBytes(m_font.faceName, FaceNameBytes);
        if (m_textLine) {
            m_textLine->Serialize(archive);
        } else {
            // An empty text line keeps the record's shape the same with or without a text; loading
            // turns a line without characters back into none.
            ETextLine empty;
            empty.Serialize(archive);
        }
        return;
    }

    const int32_t code = m_schemaRead;
    if (HasRecordFields(code)) {
        // Read aside, so that a damaged record leaves the element as it was.
        CLignesCotes read;
        // Starting from the current fields means that whatever an older layout lacks keeps its
        // present value, such as the scale factor with code 80.
        read.CopyFields(*this);
        if (code >= 103) {
            read.m_scaleUnit = archive.ReadInt32();
            read.m_arcDirection = archive.ReadInt32();
        }
        if (code >= 100) {
            read.m_measureText = archive.ReadString();
            read.m_t = ReadPoint([&] { return archive.ReadInt32(); });
        }
        if (code >= 90) {
            archive.ReadInt32();
            read.m_scaleFactor = Finite(archive.ReadDouble());
        }
        for (IPoint* p : {&read.m_a, &read.m_b, &read.m_c, &read.m_d, &read.m_o})
            *p = ReadPoint([&] { return archive.ReadInt32(); });
        read.m_dynamic = archive.ReadInt32();
        read.m_addUnit = archive.ReadInt32();
        read.m_kind = archive.ReadInt32();
        read.m_unit = archive.ReadInt32();
        read.m_precision = archive.ReadInt32();
        read.m_measure = Finite(archive.ReadDouble());
        read.m_textHeight = Finite(archive.ReadDouble());
        read.m_matrix = ReadMatrix([&] { return archive.ReadDouble(); });
        read.m_trueType = archive.ReadInt32();
        // The folder is stripped on reading as well, so a record that holds a full path yields
        // just the file name.
        const std::string storedName = plat::text::NameAfterLastSeparator(archive.ReadString());
        plat::gdi::FontRecord& f = read.m_font;
        f.height = archive.ReadInt32();
        f.width = archive.ReadInt32();
        f.escapement = archive.ReadInt32();
        f.orientation = archive.ReadInt32();
        f.weight = archive.ReadInt32();
        for (uint8_t* b : {&f.italic, &f.underline, &f.strikeOut, &f.charSet, &f.outPrecision,
                           &f.clipPrecision, &f.quality, &f.pitchAndFamily})
            *b = archive.ReadByte();
        const int32_t faceLength = archive.ReadInt32();
        // The length is tested against the rest of the file before the block is read, so a damaged
        // number cannot ask for a huge buffer.
        if (faceLength < 0 || static_cast<uint64_t>(faceLength) > archive.BytesRemaining())
            ThrowDamaged("a dimension line announces a face name longer than the file");
        // The name copied from the element is cleared first; otherwise a shorter stored name would
        // keep the tail of the old one.
        std::memset(f.faceName, 0, FaceNameBytes);
        const std::vector<uint8_t> face = archive.ReadByteBlock(static_cast<uint64_t>(faceLength));
        if (!face.empty())
            std::memcpy(f.faceName, face.data(), std::min(face.size(), FaceNameBytes));
        // A stored name that fills or exceeds the field is cut, so the last byte is forced to zero
        // to keep it a terminated string.
        f.faceName[FaceNameBytes - 1] = '\0';
        CheckPlacement(read);
        // A TrueType face is a name, not a file of the stroke-font folder.
        read.m_fontName = read.m_trueType ? storedName : ETextLine::StrokeFontPath(storedName);

        auto line = std::make_unique<ETextLine>();
        // The text line is read directly as part of this record, so it is given the record's
        // layout code by hand before it reads.
        line->m_schemaRead = code;
        line->Serialize(archive);
        // Joining with a line break checks both texts at once without merging their runs: "AB" and
        // "CDE" count as two lines with a longest run of 3.
        CheckTextSize(read, read.m_measureText + "\n" + line->GetPlainText());
        // Where the text has characters, the font of the first one replaces the font read from the
        // record.
        if (!line->m_chars.empty()) {
            read.m_font = line->m_chars.front().m_logFont;
            read.m_fontName = line->m_chars.front().m_fontFile;
        }
        // These layouts store neither the measure text nor its position. An angular line gets the
        // position by a rotation of half the measure, the others the middle of a and b. The halved
        // difference truncates toward a: a.x = 15 and b.x = 10 give 15 - 2 = 13.
        if (code < 100) {
            read.m_measureText.clear();
            if (read.m_kind == Angular)
                RotatePoint(read.m_o.x, read.m_o.y, read.m_c.x, read.m_c.y, read.m_measure / 2.0, read.m_t.x,
                            read.m_t.y);
            else
                read.m_t = {read.m_a.x + (read.m_b.x - read.m_a.x) / 2,
                            read.m_a.y + (read.m_b.y - read.m_a.y) / 2};
        }

        // The fields are taken over here, after the reads and checks that can throw.
        CopyFields(read);
        // A line without characters (what a dimension line without its text line writes) is
        // none: the recalculation builds the text from the font and the measure.
        if (line->m_chars.empty())
            line.reset();
        m_textLine = std::move(line);
    }
    // Layouts up to 102 have no scale unit or arc direction. This must follow the field copy,
    // because the scale unit takes the unit just read.
    if (code <= 102) {
        m_arcDirection = 0;
        m_scaleUnit = m_unit;
    }
    m_needsRecalc = 1;
}

void CLignesCotes::WriteRawStream(plat::File& file, int32_t option)
{
    SElem::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    // The block is opened and closed even for a version without fields, so its framing stays
    // complete.
    WriteRawBlockBegin(stream, version);
    if (HasStreamFields(version)) {
        // The order differs from the document record: the text point follows the other points and
        // the measure text follows the font name. ReadRawStream must mirror it exactly.
        if (version >= 103) {
            stream.WriteInt32(m_scaleUnit);
            stream.WriteInt32(m_arcDirection);
        }
        stream.WriteDouble(m_scaleFactor);
        for (IPoint p : {m_a, m_b, m_c, m_d, m_o}) {
            stream.WriteInt32(p.x);
            stream.WriteInt32(p.y);
        }
        if (version >= 100) {
            stream.WriteInt32(m_t.x);
            stream.WriteInt32(m_t.y);
        }
        for (int32_t v : {m_dynamic, m_addUnit, m_kind, m_unit, m_precision})
            stream.WriteInt32(v);
        stream.WriteDouble(m_measure);
        stream.WriteDouble(m_textHeight);
        // The matrix block of the stream begins with 8 bytes that carry nothing.
        const uint8_t unused[8] = {};
        stream.WriteBytes(unused, sizeof unused);
        WriteMatrix(m_matrix, [&](double v) { stream.WriteDouble(v); });
        stream.WriteInt32(m_trueType);
        // Unlike the document record, the stream gets the font name as it stands, folder included.
        ETextLine::WriteRawString(stream, m_fontName);
        if (version >= 100)
            ETextLine::WriteRawString(stream, m_measureText);
        // The font structure is written as its memory image, so its size and member layout are
        // part of the stream format.
        stream.WriteBytes(&m_font, sizeof m_font);
    }
    WriteRawBlockEnd(stream);
}

void CLignesCotes::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    SElem::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        // False tells ReadRawBlocks that nothing of this block was consumed.
        if (!HasStreamFields(version))
            return false;
        CLignesCotes read;
        read.CopyFields(*this);
        if (version >= 103) {
            read.m_scaleUnit = stream.ReadInt32();
            read.m_arcDirection = stream.ReadInt32();
        }
        read.m_scaleFactor = Finite(stream.ReadDouble());
        for (IPoint* p : {&read.m_a, &read.m_b, &read.m_c, &read.m_d, &read.m_o})
            *p = ReadPoint([&] { return stream.ReadInt32(); });
        if (version >= 100)
            read.m_t = ReadPoint([&] { return stream.ReadInt32(); });
        for (int32_t* v : {&read.m_dynamic, &read.m_addUnit, &read.m_kind, &read.m_unit, &read.m_precision})
            *v = stream.ReadInt32();
        read.m_measure = Finite(stream.ReadDouble());
        read.m_textHeight = Finite(stream.ReadDouble());
        uint8_t unused[8];
        // The 8 filler bytes must be consumed, or each matrix value would be read from the wrong
        // position.
        stream.ReadBytes(unused, sizeof unused);
        read.m_matrix = ReadMatrix([&] { return stream.ReadDouble(); });
        read.m_trueType = stream.ReadInt32();
        read.m_fontName = ETextLine::ReadRawString(stream);
        if (version >= 100)
            read.m_measureText = ETextLine::ReadRawString(stream);
        stream.ReadBytes(&read.m_font, sizeof read.m_font);
        read.m_font.faceName[FaceNameBytes - 1] = '\0';
        // As in Serialize, the checks run on the separate copy, so a refused block does not reach
        // this element's own fields.
        CheckPlacement(read);
        CheckTextSize(read, read.m_measureText);

        CopyFields(read);
        // The stream carries no text line: the recalculation builds one from the font and text.
        // It waits, as for a line read from a document, for the first drawing or change, so
        // that a pasted line keeps the bounds and text its block holds until then.
        m_textLine.reset();
        m_needsRecalc = 1;
        // Here the scale unit comes from the current geometry settings, whereas the document
        // record takes the line's own unit.
        if (version <= 102) {
            m_arcDirection = 0;
            m_scaleUnit = CurrentGeometrySettings().MeasureUnit;
        }
        return true;
    });
}
