// The list of faces, enumeration, matching a font record to a face, and the font's metrics
// and widths.

#include "platform/fontservice/FontService.h"

#include "platform/fontservice/FontFiles.h"
#include "platform/fontservice/FontServiceFaces.h"
#include "platform/text/Text.h"

#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it builds on.
#include <fontconfig/fcfreetype.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace plat::fontservice {

namespace detail {

namespace {

// Guards the face list, the two lookup caches inside it and the FreeType objects the faces hold.
// The public functions below take it through ServiceLock, and the helpers that work on a FaceList
// or a Face expect it to be held already. It is not recursive, so a function that holds it must
// not call another one that takes it.
std::mutex serviceMutex;

// FreeType is started on the first call and the handle is kept for the life of the process. The
// initialiser runs once, so a failed start leaves null for good and OpenFace then refuses to open
// anything. Opening and closing faces changes the library object, which is one reason those calls
// belong under the service lock.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0)
            return static_cast<FT_Library>(nullptr);
        return created;
    }();
    return library;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// Windows-1252 letters above 0x7F have where char is signed. In the default C locale just A to Z
// change, so accented letters still compare by exact byte.
std::string Lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Comparing the sizes first spares two string copies for most mismatches and is sound because
// Lower works byte by byte and keeps the length.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// Copies a Windows-1252 text into a fixed zero-terminated field, cut to fit.
template <std::size_t N> void SetField(char (&field)[N], std::string_view text)
{
    // Clearing the whole field first supplies the terminating zero, since at most N - 1 bytes are
    // copied: a 40-byte name in a 32-byte field keeps its first 31 bytes.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The length search stops at N, so a field filled to its last byte without a terminator is still
// read within its bounds. The view points into the record and must not outlive it.
template <std::size_t N> std::string_view FieldText(const char (&field)[N])
{
    return std::string_view(field, strnlen(field, N));
}

// A name of the face's name table in Windows-1252, as Windows reads it: the Windows platform
// in US English first, then any Windows language, then the Macintosh Roman name.
std::string FaceName(FT_Face face, FT_UShort nameId)
{
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    int best = -1;
    int bestRank = 0;
    // Ranks the candidates in one pass: 3 for Windows US English, 2 for another Windows language,
    // 1 for Macintosh Roman, 0 for encodings that are not read here. The strict comparison keeps
    // the first of equal rank, and best stays -1 when nothing was readable, which gives an empty
    // name.
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId)
            continue;
        int rank = 0;
        if (name.platform_id == TT_PLATFORM_MICROSOFT &&
            (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_SYMBOL_CS))
            rank = name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 3 : 2;
        else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN)
            rank = 1;
        if (rank > bestRank) {
            bestRank = rank;
            best = static_cast<int>(i);
        }
    }
    if (best < 0)
        return {};
    FT_SfntName name;
    FT_Get_Sfnt_Name(face, static_cast<FT_UInt>(best), &name);
    if (name.platform_id == TT_PLATFORM_MICROSOFT) {
        std::u16string units;
        // Windows names are big-endian UTF-16 and string_len counts bytes, so the bytes are paired
        // by hand: 0x20 0xAC becomes 0x20AC. The i + 1 bound drops an odd trailing byte instead of
        // reading past the name.
        for (FT_UInt i = 0; i + 1 < name.string_len; i += 2)
            units.push_back(static_cast<char16_t>((name.string[i] << 8) | name.string[i + 1]));
        return text::Utf8ToCp1252(text::Utf16ToUtf8(units));
    }
    // Macintosh Roman agrees with Windows-1252 for the ASCII names fonts carry.
    std::string result;
    for (FT_UInt i = 0; i < name.string_len; ++i)
        result.push_back(name.string[i] < 0x80 ? static_cast<char>(name.string[i]) : '?');
    return result;
}

bool HasCharmap(FT_Face face, FT_Encoding encoding)
{
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == encoding)
            return true;
    return false;
}

// The family kind and pitch bits as the face's classification tells them.
uint8_t PitchAndFamily(const TT_OS2* os2, const TT_Postscript* post)
{
    bool fixed = post && post->isFixedPitch != 0;
    uint8_t kind = family::DontCare;
    if (os2) {
        const FT_Byte* panose = os2->panose;
        // Either source can mark the face as fixed pitch, the post table or the panose bytes, and
        // this must be settled before the family kind, because a fixed face takes Modern ahead of
        // Swiss or Roman. Panose bytes 2, 11, x, 9 therefore give Modern with the fixed bit, not
        // Swiss.
        if (panose[0] == 2 && panose[3] == 9)
            fixed = true;
        if (panose[0] == 2) {
            if (fixed)
                kind = family::Modern;
            else if (panose[1] >= 11 && panose[1] <= 13)
                kind = family::Swiss;
            else if (panose[1] >= 2 && panose[1] <= 10)
                kind = family::Roman;
        } else if (panose[0] == 3) {
            kind = family::Script;
        } else if (panose[0] == 4 || panose[0] == 5) {
            kind = family::Decorative;
        }
        // The family class is a fallback, consulted when panose gave no kind. Its high byte is the
        // class and the low byte a subclass that is ignored: 0x0805 shifts down to 8 and gives
        // Swiss.
        if (kind == family::DontCare) {
            switch (os2->sFamilyClass >> 8) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 7:
                kind = family::Roman;
                break;
            case 8:
                kind = family::Swiss;
                break;
            case 9:
            case 12:
                kind = family::Decorative;
                break;
            case 10:
                kind = family::Script;
                break;
            default:
                break;
            }
        }
    }
    if (fixed && kind == family::DontCare)
        kind = family::Modern;
    return static_cast<uint8_t>(kind | (fixed ? pitch::Fixed : pitch::Variable));
}

// Reads what the list needs of an opened face; false for a face that is not a scalable
// TrueType or OpenType face.
bool DescribeFace(FT_Face ft, Face& face)
{
    if (!FT_IS_SFNT(ft) || !FT_IS_SCALABLE(ft))
        return false;
    const std::string familyName = FaceName(ft, TT_NAME_ID_FONT_FAMILY);
    // Matching works by family name, so a face without a readable one could not be asked for and
    // is left out of the list.
    if (familyName.empty())
        return false;
    std::string style = FaceName(ft, TT_NAME_ID_FONT_SUBFAMILY);
    std::string fullName = FaceName(ft, TT_NAME_ID_FULL_NAME);
    if (style.empty())
        style = "Regular";
    // The full name is the key by which AddFace tells faces apart, so it must not stay empty. A
    // family "Example Sans" without style or full name becomes "Example Sans Regular".
    if (fullName.empty())
        fullName = familyName + " " + style;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD));
    // FreeType reports version 0xFFFF for a face without an OS/2 table. The weight and slant then
    // come from FreeType's own style flags, which know just bold or not bold.
    if (os2 && os2->version != 0xFFFF) {
        face.weight = os2->usWeightClass;
        // Some fonts store the weight class as a single digit, so 7 is read as 700. Zero counts as
        // regular, and the clamp keeps the result within 1 to 1000, a range that the penalties in
        // Distance and BestOfFamily rely on.
        if (face.weight > 0 && face.weight < 10)
            face.weight *= 100;
        face.weight = std::clamp(face.weight == 0 ? 400 : face.weight, 1, 1000);
        face.italic = (os2->fsSelection & 1) != 0;
    } else {
        face.weight = (ft->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
        face.italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    }
    face.symbol = HasCharmap(ft, FT_ENCODING_MS_SYMBOL);
    // Font_Revision is a 16.16 fixed-point number: 0x00028000 divided by 65536 is 2.5. AddFace
    // compares this value to choose between two files of the same font; a face without a head
    // table counts as 0 and loses to a positive revision.
    face.version = head ? head->Font_Revision / 65536.0 : 0.0;

    EnumRecord& r = face.record;
    r = EnumRecord{};
    r.logFont.height = ft->units_per_EM;
    r.logFont.weight = face.weight;
    r.logFont.italic = face.italic ? 1 : 0;
    r.logFont.charSet = face.symbol ? charset::Symbol : charset::Ansi;
    r.logFont.outPrecision = OutStrokePrecision;
    r.logFont.clipPrecision = ClipStrokePrecision;
    r.logFont.quality = DraftQuality;
    r.logFont.pitchAndFamily =
        os2 && os2->version != 0xFFFF ? PitchAndFamily(os2, post) : PitchAndFamily(nullptr, post);
    SetField(r.logFont.faceName, familyName);
    SetField(r.fullName, fullName);
    SetField(r.style, style);
    SetField(r.script, face.symbol ? "Symbol" : "Western");
    return true;
}

// The first family and style of a fontconfig pattern.
void SystemNames(FcPattern* pattern, Face& face)
{
    // The strings belong to the pattern, so this has to run before the pattern or the font set
    // that holds it is destroyed. A missing property leaves the face's field as it was.
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch)
        face.systemFamily = reinterpret_cast<const char*>(value);
    if (FcPatternGetString(pattern, FC_STYLE, 0, &value) == FcResultMatch)
        face.systemStyle = reinterpret_cast<const char*>(value);
}

// Opens a face of a file or of a private font's bytes.
FT_Face OpenFace(const std::string& file, const std::vector<uint8_t>* memory, int index)
{
    // FreeType does not copy the bytes of a memory face, so the vector must stay alive and
    // unchanged until the face is closed. The caller owns the returned face and releases it with
    // FT_Done_Face, or hands it to the ft member of a Face as OpenForUse does.
    FT_Library library = Library();
    if (!library)
        return nullptr;
    FT_Face ft = nullptr;
    const FT_Error error =
        memory ? FT_New_Memory_Face(library, memory->data(), static_cast<FT_Long>(memory->size()), index, &ft)
               : FT_New_Face(library, file.c_str(), index, &ft);
    return error == 0 ? ft : nullptr;
}

// The faces sit in a deque because resolvedFaces and sizedFonts keep pointers to them, and
// push_back on a deque does not move existing elements. Whoever removes faces, or changes what a
// name should resolve to, must clear both maps as well.
struct FaceList {
    bool read = false;
    std::deque<Face> faces;
    std::size_t privateFontsSeen = 0;
    std::map<std::tuple<std::string, int32_t, uint8_t, uint8_t>, Face*> resolvedFaces;
    std::map<std::string, SizedFont> sizedFonts; // by the record's bytes that size a font
};

// Gives the list as it stands without reading any fonts. Faces is the accessor that brings it up
// to date first.
FaceList& List()
{
    static FaceList list;
    return list;
}

// Adds the face unless one of the same full name is there; the newer revision wins, and a
// private font wins over an installed one.
void AddFace(FaceList& list, Face&& face)
{
    // Names are compared as stored in the record, after SetField has cut them to the field's
    // length.
    for (Face& other : list.faces) {
        if (FieldText(other.record.fullName) != FieldText(face.record.fullName))
            continue;
        // A private font replaces an installed one whatever their revisions. Between two of the
        // same kind the higher revision wins, so 2.5 replaces 2.0, and on a tie the face already
        // listed stays.
        const bool replace =
            (face.memory && !other.memory) || (!face.memory == !other.memory && face.version > other.version);
        // The private face remembers which installed file it displaced. fontconfig knows nothing
        // of the private font and can still answer with that file, and FaceOfFile uses these two
        // fields to lead the answer back to this entry.
        if (face.memory && !other.memory) {
            other.standsForFile = other.file;
            other.standsForIndex = other.index;
        } else if (!face.memory && other.memory) {
            other.standsForFile = face.file;
            other.standsForIndex = face.index;
        }
        if (replace) {
            // The entry is overwritten in place, so it keeps its address and position in the list.
            // The open FreeType face goes first, and the glyphs, kerning and outlines are emptied
            // because they were read from the old font, whose glyph numbers need not mean the same
            // in the new one. OpenForUse opens the new font when it is next needed.
            other.ft.reset();
            other.record = face.record;
            other.file = std::move(face.file);
            other.memory = face.memory;
            other.index = face.index;
            other.systemFamily = std::move(face.systemFamily);
            other.systemStyle = std::move(face.systemStyle);
            other.version = face.version;
            other.symbol = face.symbol;
            other.weight = face.weight;
            other.italic = face.italic;
            other.glyphs.clear();
            other.kerningRead = false;
            other.kerning.clear();
            other.outlines.clear();
        }
        return;
    }
    list.faces.push_back(std::move(face));
}

void ReadInstalledFaces(FaceList& list)
{
    if (!FcInit())
        return;
    // A pattern without properties matches every font fontconfig knows, and the object set limits
    // what comes back to the four properties read below.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    struct Listed {
        std::string file;
        int index = 0;
        // Serves just to carry the system family and style from the pattern to the loop that opens
        // the files, since the patterns are destroyed in between.
        Face names;
        bool operator<(const Listed& other) const
        {
            return std::tie(file, index) < std::tie(other.file, other.index);
        }
    };
    std::vector<Listed> files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        // Named instances of variable fonts are not faces of their own.
        if (index >> 16)
            continue;
        Listed listed;
        listed.file = reinterpret_cast<const char*>(file);
        listed.index = index;
        SystemNames(fonts->fonts[i], listed.names);
        files.push_back(std::move(listed));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    // fontconfig lists in no particular order; reading in file order keeps the list the same
    // from one run to the next.
    std::sort(files.begin(), files.end());
    for (Listed& listed : files) {
        FT_Face ft = OpenFace(listed.file, nullptr, listed.index);
        if (!ft)
            continue;
        Face face;
        face.file = listed.file;
        face.index = listed.index;
        face.systemFamily = std::move(listed.names.systemFamily);
        face.systemStyle = std::move(listed.names.systemStyle);
        const bool usable = DescribeFace(ft, face);
        // The face is opened just to be described and closed again, so a system with many fonts
        // does not keep a file open for each. OpenForUse reopens the ones that are really asked
        // for.
        FT_Done_Face(ft);
        if (usable)
            AddFace(list, std::move(face));
    }
}

void ReadPrivateFaces(FaceList& list)
{
    // This runs on every access to the list, so the count is compared first and the common case of
    // no new font costs nothing more.
    if (PrivateFontCount() == list.privateFontsSeen)
        return;
    const std::vector<std::string> names = PrivateFontNames();
    // Private fonts keep the order they were added in, so the ones from privateFontsSeen onward
    // are the new ones. With 2 seen and 5 names, entries 2, 3 and 4 are read.
    for (std::size_t n = list.privateFontsSeen; n < names.size(); ++n) {
        const std::vector<uint8_t>* bytes = FindPrivateFont(names[n]);
        if (!bytes)
            continue;
        FT_Face first = OpenFace({}, bytes, 0);
        if (!first)
            continue;
        const FT_Long faceCount = first->num_faces;
        FT_Done_Face(first);
        // A font collection holds several faces in one block of bytes, so the number is taken from
        // face 0 and each is opened in turn. The limit of 64 bounds the work for a document's font
        // that declares a huge count.
        for (FT_Long index = 0; index < faceCount && index < 64; ++index) {
            FT_Face ft = OpenFace({}, bytes, static_cast<int>(index));
            if (!ft)
                continue;
            Face face;
            face.memory = bytes;
            face.index = static_cast<int>(index);
            if (FcPattern* names =
                    FcFreeTypeQueryFace(ft, reinterpret_cast<const FcChar8*>(""), 0, nullptr)) {
                SystemNames(names, face);
                FcPatternDestroy(names);
            }
            const bool usable = DescribeFace(ft, face);
            FT_Done_Face(ft);
            if (usable)
                AddFace(list, std::move(face));
        }
    }
    if (names.size() != list.privateFontsSeen) {
        // Fonts that could not be opened are counted as seen too, so they are not tried again on
        // each access. Both caches are dropped because a new private font may be the better answer
        // for a name resolved earlier, for instance one that had to take a substitute.
        list.privateFontsSeen = names.size();
        list.resolvedFaces.clear();
        list.sizedFonts.clear();
    }
}

FaceList& Faces()
{
    FaceList& list = List();
    if (!list.read) {
        // Set before reading, so a failed read, such as fontconfig not starting, leaves an empty
        // list and is not repeated on each call. RefreshFontList resets it.
        list.read = true;
        ReadInstalledFaces(list);
    }
    // Comes after the installed faces, so a private font finds the installed one of the same full
    // name already listed and can take its place.
    ReadPrivateFaces(list);
    return list;
}

bool OpenForUse(Face& face)
{
    // The open handle doubles as the sign that the tables and glyphOfCode are filled, so the work
    // below is done once for each opened font.
    if (face.ft)
        return true;
    face.ft.reset(OpenFace(face.file, face.memory, face.index));
    if (!face.ft)
        return false;
    FT_Face ft = face.ft.get();
    if (face.symbol)
        FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL);
    else
        FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    FaceTables& t = face.tables;
    // Resolve divides by this value, so a face that reports 0 gets 1000 instead.
    t.unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 1000;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    if (hhea) {
        t.hheaAscent = hhea->Ascender;
        t.hheaDescent = hhea->Descender;
        t.hheaLineGap = hhea->Line_Gap;
        t.maxAdvance = hhea->advance_Width_Max;
    }
    if (os2 && os2->version != 0xFFFF) {
        t.winAscent = os2->usWinAscent;
        t.winDescent = os2->usWinDescent;
        t.typoAscent = os2->sTypoAscender;
        t.typoDescent = os2->sTypoDescender;
        t.typoLineGap = os2->sTypoLineGap;
        t.averageWidth = os2->xAvgCharWidth;
        // The cap height and x-height fields joined the OS/2 table with version 2, so they are not
        // taken from older tables.
        if (os2->version >= 2) {
            t.capHeight = os2->sCapHeight;
            t.xHeight = os2->sxHeight;
        }
    }
    // Faces without usable Windows metrics take the hhea ones. The sign is turned because hhea
    // counts the descent as negative while winDescent is a positive distance below the baseline:
    // -500 becomes 500. Resolve divides by the sum of the two, so it should be positive.
    if (t.winAscent + t.winDescent <= 0) {
        t.winAscent = t.hheaAscent;
        t.winDescent = -t.hheaDescent;
    }
    if (t.typoAscent == 0 && t.typoDescent == 0) {
        t.typoAscent = t.hheaAscent;
        t.typoDescent = t.hheaDescent;
        t.typoLineGap = t.hheaLineGap;
    }
    if (post) {
        t.underlinePosition = post->underlinePosition;
        t.underlineThickness = post->underlineThickness;
    }
    t.bboxXMin = static_cast<int32_t>(ft->bbox.xMin);
    t.bboxYMin = static_cast<int32_t>(ft->bbox.yMin);
    t.bboxXMax = static_cast<int32_t>(ft->bbox.xMax);
    t.bboxYMax = static_cast<int32_t>(ft->bbox.yMax);

    for (uint32_t code = 0; code < 256; ++code) {
        FT_UInt glyph = 0;
        if (face.symbol) {
            // Symbol fonts usually place their characters at 0xF000 and up, so code 0x41 is looked
            // up as 0xF041 first and as plain 0x41 when that has no glyph.
            glyph = FT_Get_Char_Index(ft, 0xF000 + code);
            if (glyph == 0)
                glyph = FT_Get_Char_Index(ft, code);
        } else {
            // The code's character through the code page; the five undefined codes have none.
            const std::string utf8 = text::Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
            uint32_t unicode = static_cast<unsigned char>(utf8[0]);
            // Decodes the single UTF-8 character back to its code point; Windows-1252 needs no
            // more than three bytes. Code 0x80, the euro sign, arrives as E2 82 AC, which gives
            // 0x2000 | 0x80 | 0x2C = 0x20AC.
            if (utf8.size() == 2)
                unicode = ((unicode & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
            else if (utf8.size() == 3)
                unicode = ((unicode & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(utf8[2]) & 0x3F);
            // No defined Windows-1252 character lies from U+0080 to U+009F, so a result in that
            // range marks an undefined code, which gets glyph 0, the font's missing-character
            // glyph.
            const bool undefined = unicode >= 0x80 && unicode < 0xA0;
            glyph = undefined ? 0 : FT_Get_Char_Index(ft, unicode);
        }
        face.glyphOfCode[code] = glyph;
    }
    return true;
}

// How well a face fits the weight and italic flag asked: lower is better.
int Distance(const Face& face, int32_t weight, bool italic)
{
    // The italic penalty exceeds the largest possible weight difference of 999, so slant is
    // settled before weight. For an upright 700, an upright 400 scores 300 and beats an italic
    // 700, which scores 10000.
    return (face.italic != italic ? 10000 : 0) + std::abs(face.weight - weight);
}

Face* BestOfFamily(FaceList& list, std::string_view family, int32_t weight, bool italic, bool wantSymbol)
{
    Face* best = nullptr;
    int bestDistance = 0;
    for (Face& face : list.faces) {
        if (!EqualNoCase(FieldText(face.record.logFont.faceName), family))
            continue;
        // A symbol mismatch outweighs slant and weight together, whose sum stays below 11000, but
        // does not exclude the face: a family with just the other kind is still found. On equal
        // scores the face listed first stays, so asking for 500 with 400 and 600 available gives
        // whichever comes earlier.
        const int distance = Distance(face, weight, italic) + (face.symbol != wantSymbol ? 100000 : 0);
        if (!best || distance < bestDistance) {
            best = &face;
            bestDistance = distance;
        }
    }
    return best;
}

Face* FaceOfFile(FaceList& list, const std::string& file, int index)
{
    for (Face& face : list.faces) {
        if (!face.memory && face.file == file && face.index == index)
            return &face;
        // A private font that displaced an installed one answers for that file too. Without this,
        // a choice of that file by fontconfig would match nothing in the list.
        if (face.memory && face.standsForFile == file && face.standsForIndex == index)
            return &face;
    }
    return nullptr;
}

// fontconfig's choice for a family the list does not have: its substitution rules know the
// metric-compatible faces of the common Windows families.
Face* Substitute(FaceList& list, const std::string& familyUtf8, int32_t weight, bool italic)
{
    if (!FcInit())
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    if (!familyUtf8.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    // fontconfig has its own weight scale, so the 1 to 1000 value is converted rather than passed
    // on.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configured substitution rules and then the defaults have to be applied before sorting,
    // since FcFontSort works on the pattern as it is given.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The whole sorted list is asked for, not just the best match, because the first choices may
    // be files our list does not hold, such as an older copy that AddFace dropped. The FcFalse
    // keeps fonts that add no new characters, which trimming would remove.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    Face* found = nullptr;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
        Face* face = FaceOfFile(list, reinterpret_cast<const char*>(file), index);
        if (!face)
            continue;
        // The list keeps one file of each full name: take that family's best face.
        found = BestOfFamily(list, FieldText(face->record.logFont.faceName), weight, italic, face->symbol);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return found;
}

Face* ResolveFace(FaceList& list, const gdi::FontRecord& font, bool& exact)
{
    // Tries the name as a family, then as a full name, then asks fontconfig for a substitute, and
    // as a last resort takes the family whose full name sorts first. exact is true just for the
    // first two. Null is returned when no step finds a face, as with an empty list.
    const std::string_view name = FieldText(font.faceName);
    // A weight of 0 or less means no preference and becomes 400. Normalising before the key is
    // built lets such records share one cache entry with those that ask for 400.
    const int32_t weight = font.weight > 0 ? std::clamp(font.weight, 1, 1000) : 400;
    const bool italic = font.italic != 0;
    const bool wantSymbol = font.charSet == charset::Symbol;
    const auto key = std::make_tuple(Lower(name), weight, static_cast<uint8_t>(italic), font.charSet);
    exact = true;
    if (auto found = list.resolvedFaces.find(key); found != list.resolvedFaces.end()) {
        // The cache holds just the face, so whether it was a true match is worked out again by
        // comparing names. A substitute has another family and full name and comes out as not
        // exact.
        exact = !name.empty() && (EqualNoCase(FieldText(found->second->record.logFont.faceName), name) ||
                                  EqualNoCase(FieldText(found->second->record.fullName), name));
        return found->second;
    }
    Face* face = name.empty() ? nullptr : BestOfFamily(list, name, weight, italic, wantSymbol);
    // Lets a record name one face directly, such as "DejaVu Sans Bold" in the family field. The
    // weight and slant asked for play no part in this step.
    if (!face && !name.empty()) {
        for (Face& candidate : list.faces)
            if (EqualNoCase(FieldText(candidate.record.fullName), name)) {
                face = &candidate;
                break;
            }
    }
    if (!face) {
        exact = false;
        face = Substitute(list, text::Cp1252ToUtf8(name), weight, italic);
    }
    if (!face && !list.faces.empty()) {
        // fontconfig offered nothing of the list: the first family in name order serves.
        const Face* first = &list.faces.front();
        for (const Face& candidate : list.faces)
            if (std::strncmp(candidate.record.fullName, first->record.fullName, 64) < 0)
                first = &candidate;
        face = BestOfFamily(list, FieldText(first->record.logFont.faceName), weight, italic, first->symbol);
    }
    if (face)
        list.resolvedFaces[key] = face;
    return face;
}

} // namespace

// Hands the same lock to code that works with the detail functions. Pointers from Resolve and
// LoadRawGlyph lead into the shared list, so they are to be used while the lock is held.
std::unique_lock<std::mutex> ServiceLock()
{
    return std::unique_lock<std::mutex>(serviceMutex);
}

int32_t Scaled(double fontUnits, double scale)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The clamp comes before the
    // cast because converting a double outside the int32_t range is undefined, and its symmetric
    // limits mean a result can be negated without overflow.
    const double v = std::round(fontUnits * scale);
    return static_cast<int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
}

const SizedFont* Resolve(const gdi::FontRecord& font)
{
    // Finds the face and the scales from font units to pixels for a record, and caches both. The
    // result stays valid until the caches are cleared, which happens when private fonts arrive or
    // the list is refreshed.
    FaceList& list = Faces();
    // Only the fields that choose or size the face make the key.
    std::string key(reinterpret_cast<const char*>(&font.height), 8);
    key.append(reinterpret_cast<const char*>(&font.weight), 5);
    key.push_back(static_cast<char>(font.charSet));
    key.append(Lower(FieldText(font.faceName)));
    if (auto found = list.sizedFonts.find(key); found != list.sizedFonts.end())
        return &found->second;
    bool exact = false;
    Face* face = ResolveFace(list, font, exact);
    if (!face || !OpenForUse(*face))
        return nullptr;
    const FaceTables& t = face->tables;
    double em = 0.0;
    // A negative height is the em size itself, and a positive one is the whole cell, ascent plus
    // descent, with 0 standing for a cell of 16. With 2048 units per em and a cell of 1900 + 500
    // units, height -16 gives an em of 16, while height 16 gives 16 * 2048 / 2400, about 13.65.
    if (font.height < 0) {
        em = -static_cast<double>(font.height);
    } else {
        const double cellHeight = font.height == 0 ? 16.0 : static_cast<double>(font.height);
        const double cellUnits = t.winAscent + t.winDescent > 0 ? t.winAscent + t.winDescent : t.unitsPerEm;
        em = cellHeight * t.unitsPerEm / cellUnits;
    }
    SizedFont sized;
    sized.face = face;
    sized.exactFamily = exact;
    sized.scaleY = em / t.unitsPerEm;
    sized.scaleX = sized.scaleY;
    // A width sets the average character width and so stretches the font horizontally alone: width
    // 8 with an average of 1024 units gives a scaleX of 8 / 1024. Without a width, or without a
    // known average, the proportions stay natural.
    if (font.width != 0 && t.averageWidth > 0)
        sized.scaleX = std::abs(static_cast<double>(font.width)) / t.averageWidth;
    return &(list.sizedFonts[key] = sized);
}

// The return value tells whether the code is in range, not whether the font has the character: a
// missing one yields glyph 0 and true. Codes from 0xF000 to 0xF0FF are accepted for symbol faces
// alone. The face must have been opened by OpenForUse.
bool GlyphOfCode(const Face& face, uint32_t code, uint32_t& glyph)
{
    if (code < 256) {
        glyph = face.glyphOfCode[code];
        return true;
    }
    if (face.symbol && code >= 0xF000 && code <= 0xF0FF) {
        glyph = FT_Get_Char_Index(face.ft.get(), code);
        return true;
    }
    return false;
}

// Glyphs are kept in unscaled font units, so one entry serves every size of the face and callers
// apply their own scale. A failed load gives null and is not remembered. The pointer survives
// later insertions because the map holds the glyph through a unique_ptr.
const RawGlyph* LoadRawGlyph(Face& face, uint32_t glyph)
{
    if (auto found = face.glyphs.find(glyph); found != face.glyphs.end())
        return found->second.get();
    if (FT_Load_Glyph(face.ft.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return nullptr;
    // The slot is FreeType's single work area for the face and is overwritten by the next load, so
    // everything needed is copied out here.
    const FT_GlyphSlot slot = face.ft->glyph;
    auto raw = std::make_unique<RawGlyph>();
    raw->advance = static_cast<double>(slot->metrics.horiAdvance);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Outline& outline = slot->outline;
        int first = 0;
        for (int c = 0; c < outline.n_contours; ++c) {
            // Each entry holds the index of a contour's last point, and the next contour starts
            // right after it: entries 3 and 7 mean points 0 to 3 and 4 to 7. An index that runs
            // backwards or past the points ends the loop, so a damaged outline keeps the contours
            // read so far.
            const int last = outline.contours[c];
            if (last < first || last >= outline.n_points)
                break;
            RawGlyph::Contour contour;
            for (int p = first; p <= last; ++p) {
                contour.x.push_back(static_cast<double>(outline.points[p].x));
                contour.y.push_back(static_cast<double>(outline.points[p].y));
                const int tag = FT_CURVE_TAG(outline.tags[p]);
                contour.kinds.push_back(tag == FT_CURVE_TAG_ON      ? RawGlyph::Kind::On
                                        : tag == FT_CURVE_TAG_CUBIC ? RawGlyph::Kind::Cubic
                                                                    : RawGlyph::Kind::Conic);
            }
            // A contour of fewer than two points draws nothing.
            if (contour.x.size() >= 2)
                raw->contours.push_back(std::move(contour));
            first = last + 1;
        }
        if (!raw->contours.empty()) {
            FT_BBox box;
            // This measures the curves themselves. Control points lying off the curve would make
            // the box, and with it the widths from WidthsOf, too large.
            FT_Outline_Get_BBox(const_cast<FT_Outline*>(&outline), &box);
            raw->xMin = static_cast<double>(box.xMin);
            raw->yMin = static_cast<double>(box.yMin);
            raw->xMax = static_cast<double>(box.xMax);
            raw->yMax = static_cast<double>(box.yMax);
        }
    }
    return (face.glyphs[glyph] = std::move(raw)).get();
}

} // namespace detail

using namespace detail;

namespace {

std::vector<EnumRecord> SortedBy(std::vector<EnumRecord> records, bool byStyle)
{
    // The comparison is limited to the field size and goes by byte, so capitals sort before small
    // letters. The stable sort leaves equal names in list order.
    std::stable_sort(records.begin(), records.end(), [byStyle](const EnumRecord& a, const EnumRecord& b) {
        return byStyle ? std::strncmp(a.style, b.style, sizeof a.style) < 0
                       : std::strncmp(a.fullName, b.fullName, sizeof a.fullName) < 0;
    });
    return records;
}

} // namespace

std::vector<EnumRecord> EnumerateFamilies()
{
    auto lock = ServiceLock();
    FaceList& list = Faces();
    std::vector<EnumRecord> records;
    std::vector<std::string> seen;
    for (const Face& face : list.faces) {
        // A family may have many faces but is reported once, whatever the case of its spelling.
        // Its record is the face closest to upright 400, so a family that has just a bold face is
        // represented by that one.
        const std::string family = Lower(FieldText(face.record.logFont.faceName));
        if (std::find(seen.begin(), seen.end(), family) != seen.end())
            continue;
        seen.push_back(family);
        const Face* regular =
            BestOfFamily(list, FieldText(face.record.logFont.faceName), 400, false, face.symbol);
        records.push_back(regular ? regular->record : face.record);
    }
    return SortedBy(std::move(records), false);
}

std::vector<EnumRecord> EnumerateStyles(std::string_view familyName)
{
    auto lock = ServiceLock();
    std::vector<EnumRecord> records;
    for (const Face& face : Faces().faces)
        if (EqualNoCase(FieldText(face.record.logFont.faceName), familyName))
            records.push_back(face.record);
    return SortedBy(std::move(records), true);
}

std::vector<EnumRecord> EnumerateFaces()
{
    auto lock = ServiceLock();
    std::vector<EnumRecord> records;
    for (const Face& face : Faces().faces)
        records.push_back(face.record);
    return SortedBy(std::move(records), false);
}

void RefreshFontList()
{
    auto lock = ServiceLock();
    // Uses List, not Faces, which would read the fonts just to throw them away. The caches go
    // together with the faces because they point at them, and resetting privateFontsSeen makes the
    // next access add the private fonts again on top of the freshly read installed ones.
    FaceList& list = List();
    list.resolvedFaces.clear();
    list.sizedFonts.clear();
    list.faces.clear();
    list.privateFontsSeen = 0;
    list.read = false;
}

std::optional<FontMatch> MatchFont(const gdi::FontRecord& font)
{
    auto lock = ServiceLock();
    const SizedFont* sized = Resolve(font);
    if (!sized)
        return std::nullopt;
    const Face& face = *sized->face;
    return FontMatch{face.record, sized->exactFamily, face.file,
                     face.index,  face.systemFamily,  face.systemStyle};
}

bool GetTextMetrics(const gdi::FontRecord& font, gdi::TextMetrics& metrics)
{
    auto lock = ServiceLock();
    const SizedFont* sized = Resolve(font);
    if (!sized)
        return false;
    const FaceTables& t = sized->face->tables;
    const double sy = sized->scaleY;
    metrics.ascent = Scaled(t.winAscent, sy);
    metrics.descent = Scaled(t.winDescent, sy);
    // The height is the sum of the two rounded parts, so the three values agree exactly. With
    // units per em 2048, ascent 1900, descent 500 and an em of 16, they are 15 + 4 = 19, and the
    // internal leading is 19 - 16 = 3.
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internalLeading = std::max(0, metrics.height - Scaled(t.unitsPerEm, sy));
    // The external leading is what the hhea line spacing has beyond the Windows cell. The descent
    // is negative, so 1900 - (-500) + 100 gives 2500 units; less the cell of 2400 that leaves 100,
    // which rounds to 1 pixel at an em of 16 over 2048. A smaller spacing gives 0.
    const int32_t lineSpacing = t.hheaAscent - t.hheaDescent + t.hheaLineGap;
    metrics.externalLeading = std::max(0, Scaled(lineSpacing - (t.winAscent + t.winDescent), sy));
    metrics.aveCharWidth = Scaled(t.averageWidth, sized->scaleX);
    metrics.maxCharWidth = Scaled(t.maxAdvance, sized->scaleX);
    return true;
}

bool GetOutlineTextMetrics(const gdi::FontRecord& font, OutlineTextMetrics& metrics)
{
    // Has to come before the lock is taken, because GetTextMetrics takes the same non-recursive
    // mutex and would otherwise deadlock. The record is resolved again below, normally from the
    // cache.
    if (!GetTextMetrics(font, metrics.text))
        return false;
    auto lock = ServiceLock();
    const SizedFont* sized = Resolve(font);
    if (!sized)
        return false;
    const FaceTables& t = sized->face->tables;
    const double sx = sized->scaleX;
    const double sy = sized->scaleY;
    metrics.emSquare = t.unitsPerEm;
    metrics.ascent = Scaled(t.typoAscent, sy);
    metrics.descent = Scaled(t.typoDescent, sy);
    metrics.lineGap = std::max(0, Scaled(t.typoLineGap, sy));
    metrics.capHeight = Scaled(t.capHeight, sy);
    metrics.xHeight = Scaled(t.xHeight, sy);
    // Font coordinates grow upwards, so yMax is passed in the second place and yMin in the last.
    metrics.fontBox =
        Rect{Scaled(t.bboxXMin, sx), Scaled(t.bboxYMax, sy), Scaled(t.bboxXMax, sx), Scaled(t.bboxYMin, sy)};
    metrics.underlinePosition = Scaled(t.underlinePosition, sy);
    metrics.underlineThickness = Scaled(t.underlineThickness, sy);
    return true;
}

namespace {

// The widths of one code; false for a code out of range.
bool WidthsOf(const SizedFont& sized, uint32_t code, ABC& abc)
{
    uint32_t glyph = 0;
    if (!GlyphOfCode(*sized.face, code, glyph))
        return false;
    const RawGlyph* raw = LoadRawGlyph(*sized.face, glyph);
    const double sx = sized.scaleX;
    const int32_t advance = raw ? Scaled(raw->advance, sx) : 0;
    // A glyph without contours, such as a space, has no black box, so its whole advance goes into
    // c. A glyph that cannot be loaded reports zero widths and still counts as in range.
    if (!raw || raw->contours.empty()) {
        abc = ABC{0, 0, advance};
        return true;
    }
    // The box is widened outwards to whole pixels and c takes the remainder, so a + b + c equals
    // the rounded advance. At a scale of 16 / 2048, xMin 150, xMax 1130 and advance 1229 give left
    // 1, right 9 and advance 10, hence a = 1, b = 8, c = 1. Both a and c turn negative for glyphs
    // that overhang.
    const auto left = static_cast<int32_t>(std::floor(raw->xMin * sx));
    const auto right = static_cast<int32_t>(std::ceil(raw->xMax * sx));
    abc.a = left;
    abc.b = static_cast<uint32_t>(std::max(0, right - left));
    abc.c = advance - left - static_cast<int32_t>(abc.b);
    return true;
}

} // namespace

bool GetCharABCWidths(const gdi::FontRecord& font, uint32_t first, uint32_t last, ABC* out)
{
    if (first > last || !out)
        return false;
    auto lock = ServiceLock();
    const SizedFont* sized = Resolve(font);
    if (!sized)
        return false;
    ABC abc;
    // Nothing is written unless every code is in range.
    if (!WidthsOf(*sized, first, abc) || !WidthsOf(*sized, last, abc))
        return false;
    for (uint32_t code = first; code <= last; ++code)
        WidthsOf(*sized, code, out[code - first]);
    return true;
}

bool GetCharWidth(const gdi::FontRecord& font, uint32_t first, uint32_t last, int32_t* out)
{
    // Checked before the vector is sized, because the subtraction is unsigned: first 5 and last 3
    // would ask for 4294967295 entries. The lock is left to GetCharABCWidths, which takes it
    // itself.
    if (first > last || !out)
        return false;
    std::vector<ABC> widths(last - first + 1);
    if (!GetCharABCWidths(font, first, last, widths.data()))
        return false;
    for (std::size_t i = 0; i < widths.size(); ++i)
        out[i] = widths[i].a + static_cast<int32_t>(widths[i].b) + widths[i].c;
    return true;
}

} // namespace plat::fontservice
