// The font service against the real fonts the program's test machines install: Liberation
// (metric clones of the common Windows faces), DejaVu and TeX Gyre Heros (cubic outlines).

#include "platform/fontservice/FontService.h"
#include "platform/fontservice/FontFiles.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

using namespace plat;
using namespace plat::fontservice;

namespace {

// Asks the font service for faces by name and compares its answers with FreeType, opened on the
// file the service resolved, or with numbers worked out from the font's own units. A test starts
// from a record made here, whose default height of -1000 sets the em to 1000 units, so widths and
// outlines read as thousandths of an em. Outline bytes go through a small reader that turns them
// back into contours before their shape is judged. Fonts built or copied in memory enter through
// AddPrivateFont, which changes what later matches in the same process return; the tests that add
// them do not take them out again.
gdi::FontRecord Record(const char* face, int32_t height = -1000, int32_t weight = 400, bool italic = false)
{
    gdi::FontRecord font;
    font.height = height;
    font.weight = weight;
    font.italic = italic ? 1 : 0;
    // The copy is cut to the field and always terminated, so a face name longer than the field is
    // shortened instead of running into its neighbours.
    std::snprintf(font.faceName, sizeof font.faceName, "%s", face);
    return font;
}

// Reads a fixed-size text field up to its first zero byte or its full size, whichever comes first.
// A 32-byte name with no terminator therefore still gives 32 characters and no read past the
// field.
std::string Text(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

// FreeType opened on the file the service resolved, for values to compare with.
class FreeTypeFace {
public:
    // Takes the match's file and face index, the latter because one file can hold several faces.
    // If the file cannot be opened, get() returns null, so a test can assert on it before use. A
    // private font's match has an empty file name and cannot be opened this way.
    explicit FreeTypeFace(const FontMatch& match)
    {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, match.file.c_str(), match.faceIndex, &face_);
    }
    ~FreeTypeFace()
    {
        // The face goes before the library that owns it; in the other order FT_Done_Face would
        // touch memory the library had already released.
        if (face_)
            FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // The pointer is only lent: it dies with this object, and so do the glyph slot and outline
    // reached through it.
    FT_Face get() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

struct Vec {
    double x;
    double y;
};

// The outline bytes read back: contours of points, every quadratic piece sampled finely.
struct Contour {
    // Begins with the contour's start, then holds line ends and 16 samples for each quadratic. As
    // contours are written closed, the last point repeats the first.
    std::vector<Vec> points;
    std::vector<std::vector<Vec>> quadratics; // control triples (start, control, end)
};

double FixedAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    const uint16_t fract = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    const auto value = static_cast<int16_t>(bytes[at + 2] | (bytes[at + 3] << 8));
    return value + fract / 65536.0;
}

// Each byte is widened to 32 unsigned bits before the shift; a plain byte would become a signed
// int, and a top byte of 0x80 or more would not fit after a shift by 24.
uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
           (uint32_t(bytes[at + 3]) << 24);
}

uint16_t U16At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Walks the buffer as a run of polygons. A polygon has a header with its total size, its type and
// its start point, then curve records with a type, a point count and the points. Broken sizes and
// types are reported through EXPECT, so a caller still gets the contours read up to there.
std::vector<Contour> ReadOutline(const std::vector<uint8_t>& bytes)
{
    std::vector<Contour> contours;
    std::size_t at = 0;
    while (at + outline::HeaderSize <= bytes.size()) {
        const uint32_t size = U32At(bytes, at);
        EXPECT_EQ(U32At(bytes, at + 4), outline::PolygonType);
        EXPECT_GE(size, outline::HeaderSize);
        EXPECT_LE(at + size, bytes.size());
        // EXPECT does not stop the function, so this break must. A size of 0 would keep the loop
        // on the same polygon forever, and one beyond the buffer would make the record reads run
        // past its end.
        if (size < outline::HeaderSize || at + size > bytes.size())
            break;
        Contour contour;
        Vec current{FixedAt(bytes, at + 8), FixedAt(bytes, at + 12)};
        const Vec start = current;
        contour.points.push_back(current);
        std::size_t record = at + outline::HeaderSize;
        while (record < at + size) {
            const uint16_t type = U16At(bytes, record);
            const uint16_t count = U16At(bytes, record + 2);
            std::vector<Vec> points;
            for (uint16_t i = 0; i < count; ++i)
                points.push_back({FixedAt(bytes, record + 4 + i * 8u), FixedAt(bytes, record + 8 + i * 8u)});
            if (type == outline::PrimLine) {
                for (const Vec& p : points)
                    contour.points.push_back(current = p);
            } else {
                EXPECT_EQ(type, outline::PrimQSpline);
                EXPECT_GE(count, 2);
                // A spline record lists control points and one final end point; the ends between
                // neighbouring controls are implied at their midpoints. With points A, B, C the
                // first piece runs to the middle of A and B, the second has control B and ends at
                // C. Writing the test as k + 1 < size also keeps an empty record from wrapping
                // below zero.
                for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                    const Vec end = k + 2 == points.size() ? points.back()
                                                           : Vec{(points[k].x + points[k + 1].x) / 2,
                                                                 (points[k].y + points[k + 1].y) / 2};
                    contour.quadratics.push_back({current, points[k], end});
                    // Sampling starts at 1 because the piece's start is already in the list, and
                    // reaches t = 1 at s = 16, so the last sample is the piece's end.
                    for (int s = 1; s <= 16; ++s) {
                        const double t = s / 16.0, u = 1 - t;
                        contour.points.push_back(
                            {u * u * current.x + 2 * u * t * points[k].x + t * t * end.x,
                             u * u * current.y + 2 * u * t * points[k].y + t * t * end.y});
                    }
                    // The end becomes the start of the next piece or record; without this the
                    // following curve would be drawn from the wrong place.
                    current = end;
                }
            }
            record += outline::CurveHeaderSize + count * outline::PointSize;
        }
        EXPECT_EQ(record, at + size) << "the records fill the polygon exactly";
        EXPECT_NEAR(current.x, start.x, 1e-9) << "every contour ends at its start";
        EXPECT_NEAR(current.y, start.y, 1e-9);
        contours.push_back(std::move(contour));
        at += size;
    }
    // Catches both bytes left over after the last polygon, too few to form a header, and the early
    // break above.
    EXPECT_EQ(at, bytes.size());
    return contours;
}

// Sums the cross products of neighbouring points and halves the total; the sign tells which way
// the contour turns. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives +1, and the
// reverse order gives -1. The wrap to the first point closes the shape, and a repeated closing
// point adds nothing.
double SignedArea(const std::vector<Vec>& points)
{
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Fetches the outline and its metrics in one call. A failure is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and the caller then goes on with whatever
// bytes came back.
std::vector<uint8_t> Outline(const gdi::FontRecord& font, uint32_t code, GlyphMetrics& metrics,
                             const Mat2& transform = Mat2{})
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(GetGlyphOutline(font, code, transform, metrics, bytes));
    return bytes;
}

} // namespace

TEST(FontServiceEnumeration, ListsLiberationSansOnceWithItsStyles)
{
    const std::vector<EnumRecord> families = EnumerateFamilies();
    const auto liberation = std::count_if(families.begin(), families.end(), [](const EnumRecord& r) {
        return Text(r.logFont.faceName, 32) == "Liberation Sans";
    });
    EXPECT_EQ(liberation, 1);
    // The comparison is strict, so two neighbours with equal full names still count as sorted;
    // only a descending pair fails.
    EXPECT_TRUE(
        std::is_sorted(families.begin(), families.end(), [](const EnumRecord& a, const EnumRecord& b) {
            return std::strncmp(a.fullName, b.fullName, 64) < 0;
        }));

    // The lower-case name checks that the lookup ignores case, while the records must come back
    // with the family's own spelling.
    const std::vector<EnumRecord> styles = EnumerateStyles("liberation sans");
    std::vector<std::string> names;
    for (const EnumRecord& r : styles) {
        names.push_back(Text(r.style, 32));
        EXPECT_EQ(Text(r.logFont.faceName, 32), "Liberation Sans");
        EXPECT_EQ(r.logFont.charSet, charset::Ansi);
        EXPECT_EQ(r.logFont.outPrecision, OutStrokePrecision);
        EXPECT_EQ(r.logFont.clipPrecision, ClipStrokePrecision);
        EXPECT_EQ(r.logFont.quality, DraftQuality);
        EXPECT_EQ(r.logFont.pitchAndFamily, family::Swiss | pitch::Variable);
        EXPECT_EQ(Text(r.script, 32), "Western");
    }
    // The styles come in alphabetical order, not by weight. The indexes used below depend on it: 0
    // is Bold and 2 is Italic.
    EXPECT_EQ(names, (std::vector<std::string>{"Bold", "Bold Italic", "Italic", "Regular"}));
    EXPECT_EQ(Text(styles[0].fullName, 64), "Liberation Sans Bold");
    EXPECT_EQ(styles[0].logFont.weight, 700);
    EXPECT_EQ(styles[2].logFont.italic, 1);

    // Records made twice are the same bytes: the font lists compare them byte for byte.
    const std::vector<EnumRecord> again = EnumerateStyles("Liberation Sans");
    // The sizes must agree before the byte comparison, which reads styles.size() records from both
    // vectors.
    ASSERT_EQ(again.size(), styles.size());
    // Comparing raw bytes also covers whatever follows the terminators in the text fields, so a
    // record must be filled completely and not only up to the end of its names.
    EXPECT_EQ(std::memcmp(again.data(), styles.data(), styles.size() * sizeof(EnumRecord)), 0);
    EXPECT_TRUE(EnumerateStyles("No Such Family Here").empty());
}

// Checks both the face chosen and the exactFamily flag. A weight of 0 expresses no wish and gives
// the regular face; a full style name such as "Liberation Sans Bold" counts as exact even with
// weight 400. An alias gives a usable face with the flag off.
TEST(FontServiceMatching, HonoursFamiliesAndSaysWhenItSubstitutes)
{
    struct Case {
        const char* face;
        int32_t weight;
        bool italic;
        const char* fullName;
        bool exact;
    } cases[] = {
        {"Liberation Sans", 0, false, "Liberation Sans", true},
        {"liberation sans", 700, false, "Liberation Sans Bold", true},
        {"Liberation Sans", 700, true, "Liberation Sans Bold Italic", true},
        {"Liberation Sans Bold", 400, false, "Liberation Sans Bold", true}, // a full name
        {"Arial", 400, false, "Liberation Sans", false},                    // metric alias
        {"Times New Roman", 700, false, "Liberation Serif Bold", false},
    };
    for (const Case& c : cases) {
        const std::optional<FontMatch> match = MatchFont(Record(c.face, -1000, c.weight, c.italic));
        ASSERT_TRUE(match) << c.face;
        EXPECT_EQ(Text(match->face.fullName, 64), c.fullName) << c.face;
        EXPECT_EQ(match->exactFamily, c.exact) << c.face;
        EXPECT_FALSE(match->file.empty());
    }
    // A name that nothing matches still yields a face to draw with, so a caller has to look at
    // exactFamily to learn that its font was replaced.
    const std::optional<FontMatch> unknown = MatchFont(Record("Nothing Like This Font"));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->exactFamily);
}

TEST(FontServiceMetrics, AreThoseOfTheFaceAtTheRecordsHeight)
{
    // Liberation Sans keeps Arial's vertical metrics: 1854 and 434 of 2048 units.
    gdi::TextMetrics text;
    ASSERT_TRUE(GetTextMetrics(Record("Liberation Sans"), text));
    // 1854 x 1000 / 2048 = 905.3 and 434 x 1000 / 2048 = 211.9, rounded separately to 905 and 212.
    // The height is the sum of the rounded values, 1117, and the internal leading is what exceeds
    // the em: 1117 - 1000 = 117.
    EXPECT_EQ(text.ascent, 905);
    EXPECT_EQ(text.descent, 212);
    EXPECT_EQ(text.height, 1117);
    EXPECT_EQ(text.internalLeading, 117);

    OutlineTextMetrics outlineMetrics;
    ASSERT_TRUE(GetOutlineTextMetrics(Record("Liberation Sans"), outlineMetrics));
    EXPECT_EQ(outlineMetrics.emSquare, 2048u);
    EXPECT_EQ(outlineMetrics.ascent, 728);   // 1491 / 2048
    EXPECT_EQ(outlineMetrics.descent, -210); // -431 / 2048
    // The nested text metrics keep the cell ascent of 905, while the ascent field beside them
    // holds 728; the two come from different values in the font and must not be swapped.
    EXPECT_EQ(outlineMetrics.text.ascent, 905);

    // A positive height is the cell: 1117 asks for the same font as an em of 1000.
    gdi::TextMetrics cell;
    // The cell spans 1854 + 434 = 2288 units, so 1117 x 2048 / 2288 gives an em of 999.9, and both
    // ascent and descent round to the same numbers as before.
    ASSERT_TRUE(GetTextMetrics(Record("Liberation Sans", 1117), cell));
    EXPECT_EQ(cell.ascent, 905);
    EXPECT_EQ(cell.descent, 212);
    ASSERT_TRUE(GetTextMetrics(Record("Liberation Sans", -2000), cell));
    EXPECT_EQ(cell.ascent, 1811); // 1854 / 2048 x 2000 = 1810.5
}

TEST(FontServiceMetrics, AbcWidthsMatchFreeTypeAtEm1000)
{
    const gdi::FontRecord font = Record("Liberation Sans");
    const std::optional<FontMatch> match = MatchFont(font);
    ASSERT_TRUE(match);
    FreeTypeFace face(*match);
    ASSERT_NE(face.get(), nullptr);
    // FreeType takes the size in 64ths of a point; at 72 dots per inch a point is a pixel, so the
    // em is 1000 pixels and its metrics divided by 64 are in the service's units.
    ASSERT_EQ(FT_Set_Char_Size(face.get(), 1000 * 64, 0, 72, 72), 0);

    // Both ends of the range are included, so codes 0 to 255 need 256 entries.
    std::vector<ABC> abc(256);
    ASSERT_TRUE(GetCharABCWidths(font, 0, 255, abc.data()));
    std::vector<int32_t> widths(256);
    ASSERT_TRUE(GetCharWidth(font, 0, 255, widths.data()));
    for (const char* text : {"AVWaoy", "0189", "\xE9\xC7"}) { // é and Ç by their code page codes
        for (const char* p = text; *p; ++p) {
            // A plain char may be signed, and 0xE9 would then become a negative index into the
            // tables.
            const auto code = static_cast<unsigned char>(*p);
            const FT_ULong unicode = code; // Latin-1 and the code page agree on these
            // Hinting would move bearings and advances to the pixel grid, and the comparison is
            // with the unhinted design.
            ASSERT_EQ(FT_Load_Char(face.get(), unicode, FT_LOAD_NO_HINTING), 0);
            const FT_Glyph_Metrics& m = face.get()->glyph->metrics;
            const ABC& w = abc[code];
            // The black box grows outward to whole units.
            const double left = m.horiBearingX / 64.0, right = left + m.width / 64.0;
            // The left edge may move down and the right edge up by less than a unit, hence the
            // tolerance of 1. A box from 3.4 to 660.2 becomes 3 to 661.
            EXPECT_NEAR(w.a, left, 1.0) << code;
            EXPECT_NEAR(w.a + double(w.b), right, 1.0) << code;
            // The three parts add up to the rounded advance, so half a unit is all the difference
            // allowed here, although the edges may be off by more.
            EXPECT_NEAR(w.a + double(w.b) + w.c, m.horiAdvance / 64.0, 0.5) << code;
            // The black box width is unsigned and the bearings may be negative; the cast keeps the
            // whole sum signed.
            EXPECT_EQ(widths[code], w.a + int32_t(w.b) + w.c);
        }
    }
    EXPECT_EQ(abc[' '].b, 0u) << "a space has no black box";
    // With no black box and the whole advance in c, the a part must be 0 as well.
    EXPECT_EQ(abc[' '].c, widths[' ']);
    // A range whose first code lies after its last is refused, not swapped or taken as empty.
    EXPECT_FALSE(GetCharABCWidths(font, 10, 5, abc.data()));
    EXPECT_FALSE(GetCharABCWidths(font, 0, 256, abc.data())) << "past the code page";
}

TEST(FontServiceKerning, PairsComeFromTheKernTableSortedInCodePageCodes)
{
    const gdi::FontRecord font = Record("Liberation Sans");
    const std::vector<KerningPair> pairs = GetKerningPairs(font);
    ASSERT_FALSE(pairs.empty());
    // Orders by first code and then by second. Equal pairs would pass this check, as neither is
    // less than the other.
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), [](const KerningPair& a, const KerningPair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    }));
    // Both codes must fit the one-byte code page, and pairs that round to nothing are left out, so
    // a listed pair always moves the text.
    for (const KerningPair& pair : pairs) {
        EXPECT_LT(pair.first, 256);
        EXPECT_LT(pair.second, 256);
        EXPECT_NE(pair.amount, 0);
    }
    const auto av = std::find_if(pairs.begin(), pairs.end(),
                                 [](const KerningPair& p) { return p.first == 'A' && p.second == 'V'; });
    ASSERT_NE(av, pairs.end());

    const std::optional<FontMatch> match = MatchFont(font);
    FreeTypeFace face(*match);
    FT_Vector kerning{};
    // Unscaled kerning is in font units and needs no size set on the face; the amount expected
    // below is that value times 1000 over the units per em.
    ASSERT_EQ(FT_Get_Kerning(face.get(), FT_Get_Char_Index(face.get(), 'A'),
                             FT_Get_Char_Index(face.get(), 'V'), FT_KERNING_UNSCALED, &kerning),
              0);
    ASSERT_LT(kerning.x, 0);
    EXPECT_EQ(av->amount, std::lround(kerning.x * 1000.0 / face.get()->units_per_EM));

    // Twice the em, twice the amount (within rounding).
    const std::vector<KerningPair> doubled = GetKerningPairs(Record("Liberation Sans", -2000));
    const auto av2 = std::find_if(doubled.begin(), doubled.end(),
                                  [](const KerningPair& p) { return p.first == 'A' && p.second == 'V'; });
    ASSERT_NE(av2, doubled.end());
    // The two sizes are rounded on their own, so they may differ by one. A true amount of -74.4
    // gives -74, but doubled it is -148.8 and gives -149, not -148.
    EXPECT_NEAR(av2->amount, 2 * av->amount, 1);
}

// This face's pair must be found through its layout table. The amount is held between bounds, not
// to one value: at an em of 1000 it must tighten the pair by more than 30 units and by less than a
// fifth of the em.
TEST(FontServiceKerning, FaceWithoutKernTableKernsThroughGpos)
{
    const std::vector<KerningPair> pairs = GetKerningPairs(Record("TeXGyreHeros"));
    const auto av = std::find_if(pairs.begin(), pairs.end(),
                                 [](const KerningPair& p) { return p.first == 'A' && p.second == 'V'; });
    ASSERT_NE(av, pairs.end());
    EXPECT_LT(av->amount, -30);
    EXPECT_GT(av->amount, -200);
}

TEST(FontServiceOutline, LetterOHasAnOuterContourAndAHoleTurningTheOtherWay)
{
    GlyphMetrics metrics;
    const std::vector<uint8_t> bytes = Outline(Record("Liberation Sans"), 'o', metrics);
    const std::vector<Contour> contours = ReadOutline(bytes);
    ASSERT_EQ(contours.size(), 2u);
    const double first = SignedArea(contours[0].points);
    const double second = SignedArea(contours[1].points);
    EXPECT_LT(first * second, 0) << "the outer contour and the hole turn opposite ways";
    // The larger contour must cover over a third more than the smaller: with a hole of 90000
    // square units, the outside must exceed 120000.
    EXPECT_GT(std::max(std::abs(first), std::abs(second)),
              4 * std::min(std::abs(first), std::abs(second)) / 3);
    // The black box of an "o" sits on the baseline and stands about the x-height tall.
    EXPECT_NEAR(metrics.originY, 530, 15);
    // originY is the top of the box above the baseline. With 530 above and 545 in height, the
    // bottom lies about 15 units below the baseline, the usual overshoot of a round letter.
    EXPECT_NEAR(double(metrics.blackBoxY), 545, 20);
    int32_t advance = 0;
    ASSERT_TRUE(GetCharWidth(Record("Liberation Sans"), 'o', 'o', &advance));
    EXPECT_EQ(metrics.cellIncX, advance);
    EXPECT_EQ(metrics.cellIncY, 0);
}

TEST(FontServiceOutline, SizeQueryEqualsTheBytesWrittenAndTransformScales)
{
    const gdi::FontRecord font = Record("DejaVu Sans");
    // Only the two diagonal terms are replaced; the rest keep the default matrix, which leaves a
    // glyph at its own size.
    Mat2 tenTimes;
    tenTimes.m11 = ToFixed(10.0);
    tenTimes.m22 = ToFixed(10.0);
    for (const uint32_t code : {uint32_t('A'), uint32_t('g'), uint32_t(0xE9), uint32_t('%')}) {
        GlyphMetrics sized;
        // With no buffer the call only reports the size needed, but it fills the metrics too,
        // which are compared below with those of the writing call.
        const uint32_t size = GetGlyphOutline(font, code, sized, 0, nullptr, tenTimes);
        ASSERT_NE(size, GdiError);
        ASSERT_GT(size, 0u);
        // The buffer has twice the room and is filled with a marker byte, so a write that goes one
        // byte too far shows at index size.
        std::vector<uint8_t> buffer(size * 2, 0xEE);
        GlyphMetrics written;
        EXPECT_EQ(GetGlyphOutline(font, code, written, static_cast<uint32_t>(buffer.size()), buffer.data(),
                                  tenTimes),
                  size);
        EXPECT_EQ(buffer[size], 0xEE) << "nothing written past the size";
        EXPECT_EQ(std::memcmp(&sized, &written, sizeof sized), 0);
        // A buffer one byte short gives the error value, not a shortened outline.
        EXPECT_EQ(GetGlyphOutline(font, code, written, size - 1, buffer.data(), tenTimes), GdiError);

        GlyphMetrics unit;
        const std::vector<uint8_t> plain = Outline(font, code, unit);
        // The box is widened to whole units before the test multiplies it by ten, so the gap can
        // near 10. A width of 61.3 is reported as 62 and becomes 620, while the scaled glyph
        // measures about 613.
        EXPECT_NEAR(double(sized.blackBoxX), 10.0 * unit.blackBoxX, 10.0);
        EXPECT_NEAR(sized.cellIncX, 10.0 * unit.cellIncX, 10.0);
        // The brace list builds a vector from the two iterators, cut to the bytes really written;
        // the marker bytes after them would be taken for another polygon.
        EXPECT_EQ(ReadOutline(plain).size(), ReadOutline({buffer.begin(), buffer.begin() + size}).size());
    }
    GlyphMetrics space;
    // Zero here means success with nothing to draw, which callers must keep apart from GdiError;
    // the advance is still reported.
    EXPECT_EQ(GetGlyphOutline(font, ' ', space, 0, nullptr, Mat2{}), 0u) << "a space has no contour";
    EXPECT_GT(space.cellIncX, 0);
    Mat2 singular;
    singular.m22 = ToFixed(0.0);
    // A zero m22 flattens the glyph onto a line; such a matrix has no inverse and is refused.
    EXPECT_EQ(GetGlyphOutline(font, 'A', space, 0, nullptr, singular), GdiError);
    EXPECT_EQ(GetGlyphOutline(font, 300, space, 0, nullptr, Mat2{}), GdiError);
}

TEST(FontServiceOutline, CubicGlyphsComeAsQuadraticsWithinA64thOfAUnit)
{
    const gdi::FontRecord font = Record("TeXGyreHeros");
    const std::optional<FontMatch> match = MatchFont(font);
    ASSERT_TRUE(match);
    ASSERT_TRUE(match->exactFamily);
    FreeTypeFace face(*match);
    ASSERT_NE(face.get(), nullptr);
    const double scale = 1000.0 / face.get()->units_per_EM;
    for (const char code : {'S', 'o', '&'}) {
        // The cubic outline, sampled densely.
        ASSERT_EQ(
            FT_Load_Char(face.get(), static_cast<unsigned char>(code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING),
            0);
        // This refers to the glyph slot of the test's own face and stays valid until the next load
        // into it, so the contour count can still be read after the service has made its outline.
        const FT_Outline& cubic = face.get()->glyph->outline;
        std::vector<Vec> dense;
        int first = 0;
        bool sawCubic = false;
        for (int c = 0; c < cubic.n_contours; ++c) {
            const int last = cubic.contours[c];
            const int count = last - first + 1;
            // The index stands on an on-curve point at the top of the loop. A cubic takes that
            // point, two controls and the next on-curve point, so it moves on by 3, and a line by
            // 1. Indexes wrap to close the contour: in one of 12 points, the curve from point 9
            // has controls 10 and 11 and ends at point 0.
            for (int i = 0; i < count;) {
                const FT_Vector p0 = cubic.points[first + i];
                const int next = (i + 1) % count;
                if (FT_CURVE_TAG(cubic.tags[first + next]) == FT_CURVE_TAG_CUBIC) {
                    sawCubic = true;
                    const FT_Vector c1 = cubic.points[first + next];
                    const FT_Vector c2 = cubic.points[first + (i + 2) % count];
                    const FT_Vector p3 = cubic.points[first + (i + 3) % count];
                    for (int s = 0; s <= 4000; ++s) {
                        const double t = s / 4000.0, u = 1 - t;
                        dense.push_back({scale * (u * u * u * p0.x + 3 * u * u * t * c1.x +
                                                  3 * u * t * t * c2.x + t * t * t * p3.x),
                                         scale * (u * u * u * p0.y + 3 * u * u * t * c1.y +
                                                  3 * u * t * t * c2.y + t * t * t * p3.y)});
                    }
                    i += 3;
                } else {
                    const FT_Vector p1 = cubic.points[first + next];
                    for (int s = 0; s <= 4000; ++s) {
                        const double t = s / 4000.0;
                        dense.push_back(
                            {scale * (p0.x + t * (p1.x - p0.x)), scale * (p0.y + t * (p1.y - p0.y))});
                    }
                    i += 1;
                }
            }
            // FreeType stores only the last index of a contour, so the next one starts just after
            // it.
            first = last + 1;
        }
        // Without a cubic in the glyph the closeness check would prove nothing about the
        // conversion.
        ASSERT_TRUE(sawCubic) << code;

        GlyphMetrics metrics;
        const std::vector<Contour> contours =
            ReadOutline(Outline(font, static_cast<unsigned char>(code), metrics));
        ASSERT_EQ(contours.size(), static_cast<std::size_t>(cubic.n_contours)) << code;
        double worst = 0;
        std::size_t quadratics = 0;
        for (const Contour& contour : contours) {
            quadratics += contour.quadratics.size();
            for (const Vec& p : contour.points) {
                // Starts so large that the skip below cannot apply until a first distance has been
                // measured.
                double nearest = 1e9;
                for (std::size_t k = 0; k + 1 < dense.size(); ++k) {
                    const Vec a = dense[k], b = dense[k + 1];
                    // Only saves time. A segment that starts more than nearest + 2 away along one
                    // axis cannot come closer than nearest while it is under 2 units long, and the
                    // pieces are far shorter: a 700-unit line cut into 4000 gives steps of 0.175.
                    if (std::abs(p.x - a.x) > nearest + 2 || std::abs(p.y - a.y) > nearest + 2)
                        continue;
                    const double dx = b.x - a.x, dy = b.y - a.y;
                    const double length2 = dx * dx + dy * dy;
                    // Projects the point onto the segment and keeps the foot between its ends.
                    // Where two curves join, the shared point was stored twice, and that
                    // zero-length segment takes t = 0 instead of a division by zero.
                    const double t =
                        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                                    : 0.0;
                    nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
                }
                worst = std::max(worst, nearest);
            }
        }
        EXPECT_GT(quadratics, 0u) << code;
        // The dense polyline itself sits within a thousandth of a unit of the true curve.
        EXPECT_LT(worst, 1.0 / 64.0) << code;
    }
}

namespace {

// Overwrites two bytes in place, high byte first as font files store numbers. Both must already
// exist; it does not grow the vector.
void PutBig16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t v)
{
    bytes[at] = static_cast<uint8_t>(v >> 8);
    bytes[at + 1] = static_cast<uint8_t>(v & 0xFF);
}

void AppendBig16(std::vector<uint8_t>& bytes, uint16_t v)
{
    bytes.push_back(static_cast<uint8_t>(v >> 8));
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
}

// A copy of a TrueType font whose character map is only the symbol map: the codes 0xF020 to
// 0xF07E show the glyph of the next ASCII character (0xF041 shows "B"), and whose family is
// renamed.
std::vector<uint8_t> SymbolFontFrom(const std::string& file, const char* family)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    std::vector<uint8_t> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    // FreeType reads from this buffer without copying it, so the vector must not grow while the
    // face is open. That is why the glyph numbers are gathered and the face closed before anything
    // is appended.
    FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face);
    std::vector<uint16_t> glyphs;
    // Gathers 95 glyphs, one for each code from 0xF020 to 0xF07E, starting one character later.
    // Entry 0x21, read for 0xF041, is thus the glyph of 0x21 + 0x21 = 0x42, "B".
    for (uint32_t c = 0x21; c <= 0x7F; ++c)
        glyphs.push_back(static_cast<uint16_t>(FT_Get_Char_Index(face, c)));
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // Font tables start on four-byte boundaries, so the end of the file is padded before a new
    // table begins.
    auto align = [&] {
        while (font.size() % 4)
            font.push_back(0);
    };
    // Redirects a table by rewriting its directory entry. Entries are 16 bytes long from byte 12,
    // with the offset at 8 and the length at 12, both high byte first. The old table stays in the
    // file with nothing pointing to it, and a tag that is absent changes nothing.
    auto point = [&](const char* tag, std::size_t at, std::size_t length) {
        const uint16_t tables = static_cast<uint16_t>((font[4] << 8) | font[5]);
        for (uint16_t i = 0; i < tables; ++i) {
            const std::size_t record = 12 + i * 16u;
            if (std::memcmp(&font[record], tag, 4) != 0)
                continue;
            for (int b = 0; b < 4; ++b) {
                font[record + 8 + b] = static_cast<uint8_t>(at >> (24 - 8 * b));
                font[record + 12 + b] = static_cast<uint8_t>(length >> (24 - 8 * b));
            }
        }
    };
    // The symbol map: one segment F020..F07E read through the glyph array, and the end segment.
    align();
    const std::size_t cmap = font.size();
    // Version 0 and one map, for platform 3 with encoding 0, the pair that marks a Windows symbol
    // map.
    for (uint16_t v : std::initializer_list<uint16_t>{0, 1, 3, 0})
        AppendBig16(font, v);
    // The map's offset from the start of the table: 4 bytes of header and 8 for this one record
    // make 12.
    font.insert(font.end(), {0, 0, 0, 12});
    const std::size_t subtable = font.size();
    // Format, length (set below), language, two segments with their search fields, end codes,
    // padding, start codes, deltas, and range offsets (the first into the glyph array).
    for (uint16_t v :
         std::initializer_list<uint16_t>{4, 0, 0, 4, 4, 1, 0, 0xF07E, 0xFFFF, 0, 0xF020, 0xFFFF, 0, 1, 4, 0})
        AppendBig16(font, v);
    // The first range offset is 4, counted from its own position: two bytes for itself and two for
    // the second segment's offset. The glyph array must therefore follow directly, with the glyph
    // for 0xF020 first.
    for (const uint16_t glyph : glyphs)
        AppendBig16(font, glyph);
    // The length is known only now: 16 words and 95 glyphs make 32 + 190 = 222 bytes.
    PutBig16(font, subtable + 2, static_cast<uint16_t>(font.size() - subtable));
    point("cmap", cmap, font.size() - cmap);
    // The names: family, style, full name.
    align();
    const std::size_t name = font.size();
    const std::string familyName = family;
    const std::string names[3] = {familyName, "Regular", familyName};
    const uint16_t ids[3] = {1, 2, 4};
    // The text area begins after the 6-byte header and three records of 12 bytes, at 42.
    for (uint16_t v : std::initializer_list<uint16_t>{0, 3, 6 + 3 * 12})
        AppendBig16(font, v);
    // Counts bytes from the start of the text area. The 21-character family takes 42 bytes and
    // "Regular" 14, so the three texts lie at 0, 42 and 56.
    uint16_t offset = 0;
    for (int i = 0; i < 3; ++i) {
        for (uint16_t v :
             std::initializer_list<uint16_t>{3, 1, 0x409, ids[i], uint16_t(names[i].size() * 2), offset})
            AppendBig16(font, v);
        offset = static_cast<uint16_t>(offset + names[i].size() * 2);
    }
    // The texts follow in the order of their records, as the offsets assume. Each character
    // becomes one 16-bit unit, which is right only for ASCII names.
    for (const std::string& text : names)
        for (char c : text)
            AppendBig16(font, static_cast<uint8_t>(c));
    point("name", name, font.size() - name);
    return font;
}

} // namespace

TEST(FontServiceSymbol, SymbolCharacterSetReadsTheF000Map)
{
    const std::optional<FontMatch> liberation = MatchFont(Record("Liberation Sans"));
    ASSERT_TRUE(liberation);
    const std::vector<uint8_t> font = SymbolFontFrom(liberation->file, "Calquerix Symbol Test");
    ASSERT_TRUE(AddPrivateFont("Calquerix Symbol Test", font));

    gdi::FontRecord symbol = Record("Calquerix Symbol Test");
    // The record has to ask for the symbol character set, so that a code such as 'A' is looked up
    // at 0xF000 plus the code.
    symbol.charSet = charset::Symbol;
    const std::optional<FontMatch> match = MatchFont(symbol);
    ASSERT_TRUE(match);
    EXPECT_TRUE(match->exactFamily);
    EXPECT_TRUE(match->file.empty()) << "a private font has no file";
    EXPECT_EQ(match->face.logFont.charSet, charset::Symbol);
    EXPECT_EQ(Text(match->face.script, 32), "Symbol");

    // Code 'A' reads 0xF041, which shows "B".
    int32_t symbolWidths[3] = {};
    int32_t plainWidths[3] = {};
    ASSERT_TRUE(GetCharWidth(symbol, 'A', 'C', symbolWidths));
    ASSERT_TRUE(GetCharWidth(Record("Liberation Sans"), 'B', 'D', plainWidths));
    EXPECT_EQ(std::vector<int32_t>(symbolWidths, symbolWidths + 3),
              std::vector<int32_t>(plainWidths, plainWidths + 3));
    GlyphMetrics viaCode, viaPlain;
    // The two outlines must be equal byte for byte: 'i' is read at 0xF069, where the built map
    // shows the "j".
    EXPECT_EQ(Outline(symbol, 'i', viaCode), Outline(Record("Liberation Sans"), 'j', viaPlain));
    int32_t ownCode = 0;
    ASSERT_TRUE(GetCharWidth(symbol, 0xF041, 0xF041, &ownCode)) << "the face's own codes are read too";
    EXPECT_EQ(ownCode, plainWidths[0]);
    EXPECT_EQ(EnumerateStyles("Calquerix Symbol Test").size(), 1u);
}

// A document that carries an installed font brings a private copy of the same full name, which
// takes the installed face's place: a family fontconfig maps to that face (here a metric alias)
// must still get it, not the next face of fontconfig's list.
TEST(FontServiceMatching, APrivateCopyOfAnInstalledFaceStillServesTheFamiliesMappedToIt)
{
    // The rest needs an installed font with a file to copy and a particular fontconfig alias, so
    // the test skips where the machine offers neither.
    const std::optional<FontMatch> installed = MatchFont(Record("DejaVu Sans"));
    if (!installed || installed->file.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::optional<FontMatch> before = MatchFont(Record("Bitstream Vera Sans"));
    ASSERT_TRUE(before);
    if (Text(before->face.fullName, 64) != "DejaVu Sans")
        GTEST_SKIP() << "fontconfig maps Bitstream Vera Sans elsewhere here";
    std::ifstream in(installed->file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(AddPrivateFont("DejaVu Sans", bytes));

    const std::optional<FontMatch> after = MatchFont(Record("Bitstream Vera Sans"));
    ASSERT_TRUE(after);
    EXPECT_EQ(Text(after->face.fullName, 64), "DejaVu Sans");
    EXPECT_TRUE(after->file.empty()) << "the private copy is the face now";
    int32_t widthBefore = 0, widthAfter = 0;
    // Both widths are measured after the private copy was added, one by the font's own name and
    // one through the alias; equality shows that the two names reach the same face.
    ASSERT_TRUE(GetCharWidth(Record("DejaVu Sans"), 'W', 'W', &widthBefore));
    ASSERT_TRUE(GetCharWidth(Record("Bitstream Vera Sans"), 'W', 'W', &widthAfter));
    EXPECT_EQ(widthAfter, widthBefore) << "the same face, at the same width";
}

TEST(FontServiceDeviceContext, TextIsDrawnAndMeasuredWithTheResolvedFace)
{
    auto dc = gdi::DC::CreateRaster(400, 100);
    gdi::FontRecord font = Record("Arial", -40);
    dc->SelectFont(font);
    const QFont qfont = dc->impl().MakeQFont();
    // QFontInfo reports the font Qt really uses, where the QFont alone would only repeat the
    // family it was asked for.
    EXPECT_EQ(QFontInfo(qfont).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(qfont.pixelSize(), 40);
    // A face whose Windows family name ("TeXGyreHeros") is not the one the system lists first.
    dc->SelectFont(Record("TeXGyreHeros", -40, 700));
    const QFontInfo heros(dc->impl().MakeQFont());
    EXPECT_EQ(heros.family().toStdString(), "TeX Gyre Heros");
    EXPECT_EQ(heros.styleName().toStdString(), "Bold");
    // The first font is selected again because the measurements below compare the context with a
    // record for it.
    dc->SelectFont(font);

    int32_t widths[2] = {};
    ASSERT_TRUE(GetCharWidth(font, 'A', 'B', widths));
    EXPECT_EQ(dc->GetTextExtent("AB").cx, widths[0] + widths[1]);
    gdi::TextMetrics viaDc, viaService;
    ASSERT_TRUE(dc->GetTextMetrics(viaDc));
    ASSERT_TRUE(GetTextMetrics(font, viaService));
    EXPECT_EQ(std::memcmp(&viaDc, &viaService, sizeof viaDc), 0);

    // The font queries of the context answer for the selected record, whatever the mapping.
    dc->SetMapMode(gdi::mapmode::HiEnglish);
    // HiEnglish maps logical units differently, yet the widths, the pairs and the outline size
    // must equal the service's answers for the bare record.
    int32_t viaDcWidths[2] = {};
    ASSERT_TRUE(dc->GetCharWidth('A', 'B', viaDcWidths));
    EXPECT_EQ(viaDcWidths[1], widths[1]);
    EXPECT_EQ(dc->GetKerningPairs(), GetKerningPairs(font));
    GlyphMetrics metrics;
    EXPECT_EQ(dc->GetGlyphOutline('A', metrics, 0, nullptr, Mat2{}),
              GetGlyphOutline(font, 'A', metrics, 0, nullptr, Mat2{}));
}
