// The template placeholder's record in the document file and its block of the raw clipboard
// stream. Both are outside input: every count and length is checked against what is left, and
// a content that is itself a placeholder is refused.

#include "elements/CTemplate.h"

#include "elements/CoordinateLimit.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/RecordCodes.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/archive/RawStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using FontEntry = plat::fontservice::EnumRecord;

namespace {

// In points; FinishRead gives it to a placeholder whose size is still 0 after reading.
constexpr int32_t DefaultFontSize = 10;
// Records of the oldest layouts knew no line spacing of their own.
constexpr int32_t OldLineSpacing = 120;

using plat::ThrowDamaged;

// An edge of the rectangle, in inches, that the program can place on its page.
double CheckInches(double inches)
{
    // An inch is 10000 drawing units. The finite test is needed on its own because a NaN compares
    // false with the limit and would pass the second one.
    if (!std::isfinite(inches) || std::fabs(inches * 10000.0) > CoordinateLimit)
        ThrowDamaged("a template placeholder lies outside the drawable area");
    return inches;
}

// The four fields and their order are those ReadPen expects.
void WritePen(plat::Archive& archive, const plat::gdi::PenRecord& pen)
{
    archive << pen.style << pen.width << pen.widthY << pen.color;
}

// The caller supplies the integer source, so the archive and the raw clipboard stream share one
// field order. The values are read in separate statements, which fixes the order of the calls.
plat::gdi::PenRecord ReadPen(const std::function<int32_t()>& next)
{
    plat::gdi::PenRecord pen;
    pen.style = static_cast<uint32_t>(next());
    pen.width = next();
    pen.widthY = next();
    pen.color = static_cast<uint32_t>(next());
    return pen;
}

// The font record is filled with raw bytes from the file, which need not end the name; without the
// forced terminator, code treating it as a string could run past the array.
void TerminateFaceName(plat::gdi::FontRecord& font)
{
    font.faceName[sizeof font.faceName - 1] = '\0';
}

// The alignment an old record keeps as decimal text: its first digit, when it is one.
void TakeAlignmentText(const std::string& text, int32_t& alignment)
{
    if (!text.empty() && text[0] >= '0' && text[0] <= '2')
        alignment = text[0] - '0';
}

// Content without a class tag can only be built from the placeholder's type. The old document
// layouts pass false for choiceToo and the clipboard passes true. The result is null for a type
// that has no content here, and both callers then stop with an error.
std::unique_ptr<SElem> MakeContentOfType(int32_t type, bool choiceToo)
{
    switch (type) {
    case CTemplate::Image:
        return std::make_unique<EBitmap>();
    case CTemplate::Text:
        return std::make_unique<ETextLine>();
    case CTemplate::Drawing:
        return std::make_unique<EPicture>(EPicture::Plain);
    case CTemplate::Choice:
        if (choiceToo)
            return std::make_unique<EPath>();
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace

// A placeholder has one font for its whole text, so the first character's font stands for the
// line; a line without characters gives its own. Any nonzero font kind is stored as 1.
void CTemplate::TakeFontOf(const ETextLine& line)
{
    if (!line.m_chars.empty()) {
        const CCaractere& first = line.m_chars.front();
        m_textStyle.faceName = first.m_fontFile;
        m_textStyle.logFont = first.m_logFont;
        m_textStyle.trueType = first.m_fontKind != 0 ? 1 : 0;
    } else {
        m_textStyle.faceName = line.m_fontFile;
        m_textStyle.logFont = line.m_logFont;
        m_textStyle.trueType = line.m_fontKind != 0 ? 1 : 0;
    }
    TerminateFaceName(m_textStyle.logFont);
}

// Completes and checks the fields once a record of any layout is read. It comes last because the
// size check needs the final type, font size, line spacing and text.
void CTemplate::FinishRead()
{
    if (m_type == Text && m_textStyle.trueType == 0) {
        // A text placeholder draws with the system's text output, which knows TrueType faces only.
        std::vector<FontEntry> faces;
        FontEntry entry;
        // Three sources are tried in turn: the first Arial face, then the first entry of the font
        // list, then the current text font, whose kind is taken as it is.
        if (DocumentHost::Get().EnumerateFontFamily("ARIAL", faces) > 0 && !faces.empty()) {
            m_textStyle.trueType = 1;
            m_textStyle.logFont = faces.front().logFont;
            m_textStyle.faceName = faces.front().fullName;
        } else if (DocumentHost::Get().GetFontEntry(0, entry)) {
            m_textStyle.trueType = 1;
            m_textStyle.logFont = entry.logFont;
            m_textStyle.faceName = entry.fullName;
        } else {
            m_textStyle.trueType = CurrentTextSettings().CurrentTextFont.kind;
            m_textStyle.logFont = CurrentTextSettings().CurrentTextFont.record;
            m_textStyle.faceName = CurrentTextSettings().CurrentTextFont.name;
        }
        TerminateFaceName(m_textStyle.logFont);
    }
    if (m_textStyle.fontSize == 0)
        m_textStyle.fontSize = DefaultFontSize;
    // A text is kept only when it can be drawn at its size: its longest line, a letter an em
    // wide, and its lines stay within the coordinates the program draws.
    if (m_type == Text) {
        // \r and \n each count as a line, so a CR LF pair counts twice and the height is estimated
        // too large rather than too small: "ab\r\ncd" gives a longest run of 2 and 3 lines.
        std::size_t longest = 0, lines = 1, run = 0;
        for (char c : m_text) {
            if (c == '\r' || c == '\n') {
                ++lines;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        // For that text at 10 points an em is 1388.9 units, so with a spacing of 120 the estimates
        // are 3 ems or about 4167 units across and 1388.9 * 1.2 * 3 or about 5000 units down. The
        // sizes become doubles before fabs, because the lowest int32_t has no positive
        // counterpart.
        const double em = std::fabs(static_cast<double>(m_textStyle.fontSize)) / 72.0 * 10000.0;
        const double spacing = std::max(1.0, std::fabs(static_cast<double>(m_textStyle.lineSpacing)) / 100.0);
        if (em * static_cast<double>(longest + 1) > CoordinateLimit ||
            em * spacing * static_cast<double>(lines) > CoordinateLimit)
            ThrowDamaged("a template text too large to draw");
    }
}

// One method stores and loads. The layout written follows the SaveAsCode setting, the layout read
// follows m_schemaRead, and each branch of one half must match the other half field for field,
// since nothing in the record marks where a field begins.
void CTemplate::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        // The document leaves placeholders out of the layouts before templates.
        if (code < 72)
            return;
        SElem::Serialize(archive);
        const auto writeFont = [&] { archive.WriteBytes(&m_textStyle.logFont, sizeof m_textStyle.logFont); };
        const auto writeSettings = [&] {
            archive << m_textStyle.alignment << m_textStyle.lineSpacing << m_textStyle.trueType
                    << m_textStyle.fontSize << m_textStyle.faceName;
            writeFont();
        };
        // Fields from the identification code on, with the content as an archive object.
        const auto writeTail = [&](bool textAsLine) {
            // Layouts 100 to 102 have no text field of their own, so the text travels as a content
            // element, which has to be created before the content flag is worked out.
            if (textAsLine && m_type == Text)
                CreateContentElement();
            archive << m_idCode << m_textStyle.textColor << m_lock << m_type;
            archive << m_placeRect.x1 << m_placeRect.y1 << m_placeRect.x2 << m_placeRect.y2;
            // In layouts 103 to 105 the text is already written as m_text, so a text line that
            // happens to exist is left out.
            const bool withContent = m_content && (textAsLine || m_type != Text);
            archive << int32_t{withContent ? 1 : 0};
            if (withContent)
                archive.WriteObject(m_content.get());
        };
        // The oldest layouts: the content's own record follows without a class tag. Their
        // readers make content for pictures, text and drawings only: a tick mark is left out
        // rather than written where it could not be read back.
        const auto writeOld = [&] {
            if (m_type == Text)
                CreateContentElement();
            archive << m_type << m_placeRect.x1 << m_placeRect.y1 << m_placeRect.x2 << m_placeRect.y2;
            // The range test relies on Image, Text and Drawing being consecutive values of the
            // type.
            const bool withContent = m_content && m_type >= Image && m_type <= Drawing;
            archive << int32_t{withContent ? 1 : 0};
            if (withContent)
                m_content->Serialize(archive);
        };
        if (code >= 103 && code <= 105) {
            WritePen(archive, m_framePen);
            archive << m_text;
            writeSettings();
            // Keeps the two positions that hold the size and the alignment text in layout 102; the
            // reader skips both.
            archive << int32_t{0} << std::string();
            writeTail(false);
        } else if (code == 102) {
            writeSettings();
            // Layout 102 carries size and alignment twice: in the settings, which the reader uses,
            // and in the pair known from layout 101, which it skips.
            archive << m_textStyle.fontSize << std::to_string(m_textStyle.alignment);
            writeTail(true);
        } else if (code == 101) {
            archive << m_textStyle.fontSize << std::to_string(m_textStyle.alignment);
            writeTail(true);
        } else if (code == 100) {
            writeTail(true);
        } else if (code == 90) {
            // Layout 90 differs from 72 and 80 only by this leading integer, which the reader
            // passes over.
            archive << int32_t{0};
            writeOld();
        } else if (code == 72 || code == 80) {
            writeOld();
        }
        return;
    }

    SElem::Serialize(archive);
    const int32_t code = m_schemaRead;
    // Cleared first so that a layout that supplies no size leaves 0, which FinishRead turns into
    // the default, rather than the size this object had before.
    m_textStyle.fontSize = 0;
    const auto readFont = [&] {
        archive.ReadBytes(&m_textStyle.logFont, sizeof m_textStyle.logFont);
        TerminateFaceName(m_textStyle.logFont);
    };
    // The same order as writeSettings: alignment, line spacing, TrueType flag, size, face name and
    // then the font record.
    const auto readSettings = [&] {
        m_textStyle.alignment = archive.ReadInt32();
        m_textStyle.lineSpacing = archive.ReadInt32();
        m_textStyle.trueType = archive.ReadInt32();
        m_textStyle.fontSize = archive.ReadInt32();
        m_textStyle.faceName = archive.ReadString();
        readFont();
    };
    // The edges are checked one by one as they arrive, so a bad value stops the reading before any
    // content is built.
    const auto readPlaceRect = [&] {
        m_placeRect.x1 = CheckInches(archive.ReadDouble());
        m_placeRect.y1 = CheckInches(archive.ReadDouble());
        m_placeRect.x2 = CheckInches(archive.ReadDouble());
        m_placeRect.y2 = CheckInches(archive.ReadDouble());
    };
    const auto readTail = [&](bool textAsLine) {
        m_idCode = archive.ReadString();
        m_textStyle.textColor = archive.ReadUInt32();
        m_lock = archive.ReadInt32();
        m_type = archive.ReadInt32();
        readPlaceRect();
        m_content.reset();
        if (archive.ReadInt32() != 0) {
            std::unique_ptr<SElem> content = archive.ReadObject<SElem>();
            if (content && content->IsTemplate())
                ThrowDamaged("a template placeholder holds another placeholder");
            m_content = std::move(content);
        }
        // The layouts that carried the text as a text line: its text and font are the
        // placeholder's own now.
        if (textAsLine && m_content && m_content->IsTextLine()) {
            // The line still lives inside m_content, so its font and text have to be taken before
            // the reset destroys it.
            const auto& line = static_cast<const ETextLine&>(*m_content);
            TakeFontOf(line);
            m_text = line.GetPlainText();
            m_content.reset();
        }
    };
    const auto readOld = [&] {
        m_type = archive.ReadInt32();
        readPlaceRect();
        m_content.reset();
        if (archive.ReadInt32() == 1) {
            std::unique_ptr<SElem> content = MakeContentOfType(m_type, false);
            if (!content)
                ThrowDamaged("a template placeholder holds content of no known kind");
            // The old content has no tag to bring its layout with it, so the placeholder's code is
            // handed on before the content reads itself.
            content->m_schemaRead = code;
            content->Serialize(archive);
            // The object built here is temporary and goes at the end of the block; the placeholder
            // takes what it needs from it first.
            CopyFrom(*content);
            if (content->IsTextLine())
                TakeFontOf(static_cast<const ETextLine&>(*content));
        }
        // These layouts store neither lock nor identification code, so both are cleared rather
        // than left from an earlier state.
        m_lock = 0;
        m_idCode.clear();
    };

    if (code >= 103 && code <= 105) {
        const std::function<int32_t()> next = [&] { return archive.ReadInt32(); };
        m_framePen = ReadPen(next);
        m_text = archive.ReadString();
        readSettings();
        // The integer and the empty string have to be read although they are not used, or readTail
        // would start two fields too early.
        archive.ReadInt32();
        archive.ReadString();
        readTail(false);
    } else if (code == 102) {
        readSettings();
        archive.ReadInt32();
        archive.ReadString();
        readTail(true);
        m_textStyle.lineSpacing = OldLineSpacing;
    } else if (code == 101) {
        m_textStyle.fontSize = archive.ReadInt32();
        // Only a leading 0, 1 or 2 is taken: "2" sets the alignment to 2, while "7" or an empty
        // text leaves it unchanged.
        TakeAlignmentText(archive.ReadString(), m_textStyle.alignment);
        readTail(true);
    } else if (code == 100) {
        readTail(true);
        // The string had to be read to reach the fields after it, but layout 100 does not keep its
        // value.
        m_idCode.clear();
    } else if (code == 90) {
        archive.ReadInt32();
        readOld();
    } else if (code == 72 || code == 80) {
        readOld();
    }
    FinishRead();
}

// The base part comes first, then the placeholder's own block between its begin and end marks. The
// field order is not that of Serialize; it has to match ReadRawStream.
void CTemplate::WriteRawStream(plat::File& file, int32_t option)
{
    SElem::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    // These versions have no block for placeholders, yet the end mark is still written after the
    // base part.
    if (version <= 101) {
        WriteRawBlockEnd(stream);
        return;
    }
    WriteRawBlockBegin(stream, version);
    if (version >= 102 && version <= 105) {
        if (version >= 103) {
            stream.WriteUInt32(m_framePen.style);
            stream.WriteInt32(m_framePen.width);
            stream.WriteInt32(m_framePen.widthY);
            stream.WriteUInt32(m_framePen.color);
            ETextLine::WriteRawString(stream, m_text);
        }
        stream.WriteInt32(m_textStyle.lineSpacing);
        stream.WriteInt32(m_textStyle.alignment);
        stream.WriteInt32(m_textStyle.fontSize);
        stream.WriteUInt32(m_textStyle.textColor);
        stream.WriteBytes(&m_textStyle.logFont, sizeof m_textStyle.logFont);
        stream.WriteInt32(m_textStyle.trueType);
        ETextLine::WriteRawString(stream, m_textStyle.faceName);
        ETextLine::WriteRawString(stream, m_idCode);
        for (double v : {m_placeRect.x1, m_placeRect.y1, m_placeRect.x2, m_placeRect.y2})
            stream.WriteDouble(v);
        stream.WriteInt32(m_lock);
        stream.WriteInt32(m_type);
        // Text is never sent as content, so the flag is 0 for it even when a text line exists.
        const bool withContent = HasContent() && m_type != Text && m_content;
        stream.WriteInt32(withContent ? 1 : 0);
        if (withContent)
            m_content->WriteRawStream(file, option);
    }
    WriteRawBlockEnd(stream);
}

// The callback reads one block in the field order of WriteRawStream. It answers false for a
// version outside 102 to 105 before touching the stream, and true once the block is read.
void CTemplate::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    SElem::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        if (version < 102 || version > 105)
            return false;
        if (version >= 103) {
            m_framePen = ReadPen([&] { return stream.ReadInt32(); });
            // An empty string leaves the present text alone; the face name below is treated the
            // same way.
            std::string text = ETextLine::ReadRawString(stream);
            if (!text.empty())
                m_text = std::move(text);
        }
        m_textStyle.lineSpacing = stream.ReadInt32();
        m_textStyle.alignment = stream.ReadInt32();
        m_textStyle.fontSize = stream.ReadInt32();
        m_textStyle.textColor = stream.ReadUInt32();
        stream.ReadBytes(&m_textStyle.logFont, sizeof m_textStyle.logFont);
        TerminateFaceName(m_textStyle.logFont);
        // An edit box still open would hold the earlier lines, and EndTextEdit would write them
        // over the text just read.
        m_textStyle.editWindow.reset();
        m_textStyle.trueType = stream.ReadInt32();
        std::string face = ETextLine::ReadRawString(stream);
        if (!face.empty())
            m_textStyle.faceName = std::move(face);
        m_idCode = ETextLine::ReadRawString(stream);
        // A bad edge throws here, after the style and code above have already been replaced, so
        // the caller must not count on an unchanged placeholder.
        m_placeRect.x1 = CheckInches(stream.ReadDouble());
        m_placeRect.y1 = CheckInches(stream.ReadDouble());
        m_placeRect.x2 = CheckInches(stream.ReadDouble());
        m_placeRect.y2 = CheckInches(stream.ReadDouble());
        m_lock = stream.ReadInt32();
        m_type = stream.ReadInt32();
        // The type has to be known by now, since it alone decides which class reads the content
        // that follows.
        if (stream.ReadInt32() == 1) {
            // The content's own stream has no length to skip it by: content of no known kind
            // ends the paste here rather than read it as something else.
            std::unique_ptr<SElem> content = MakeContentOfType(m_type, true);
            if (!content)
                ThrowDamaged("a template placeholder of the clipboard holds content of no known kind");
            content->ReadRawStream(file, byteCount);
            // Handed over only after the content has been read in full; if that reading throws,
            // m_content keeps what it had.
            m_content = std::move(content);
        }
        return true;
    });
}
