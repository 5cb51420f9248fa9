/*
 * Converts text between UTF-8, UTF-16 and Windows code pages, and formats and parses numbers
 * without regard to the user's locale. The converters meet at single code points: one helper
 * decodes UTF-8, one encodes it, and a 32-entry table links the bytes 0x80 to 0x9F with their
 * characters in both directions. Other code pages go through iconv, with Windows-1252 as the
 * fallback. The case-insensitive comparisons work on ASCII letters only, while the upper-casing
 * also covers accented letters.
 */
#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <locale.h>
#include <vector>

namespace plat::text {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Splits the code point into groups of six bits, lowest last, behind a lead byte that tells the
// length. U+20AC takes the three-byte branch and becomes E2 82 AC. The value is not checked, so
// callers replace lone surrogates beforehand.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at `i`, advancing it. Returns false on a malformed sequence
// (and skips one byte).
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (lead < 0x80) {
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
        extra = 3;
    } else {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        // On failure i moves by one byte only, whatever the lead byte announced, so the bytes
        // after it are looked at again as possible starts. This also guarantees that callers'
        // loops advance.
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += extra + 1;
    return true;
}

// Returns the byte, or -1 when the code page has none. The position in the table gives the byte:
// U+20AC at index 0 is 0x80, U+0178 at index 31 is 0x9F. U+0080 is not in the table and gives -1.
int ToCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == c)
            return static_cast<int>(0x80 + k);
    return -1;
}

// Created on first use and kept for the life of the program, so Format need not build a locale on
// each call.
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
}

std::string CodePageToUtf8(std::string_view bytes, int codePage)
{
    if (codePage == 1252 || codePage <= 0)
        return Cp1252ToUtf8(bytes);
    bool plainAscii = true;
    // Plain ASCII is returned unchanged, before any converter is opened.
    for (char ch : bytes)
        plainAscii = plainAscii && static_cast<unsigned char>(ch) < 0x80;
    if (plainAscii)
        return std::string(bytes);
    // iconv implementations differ in the names they know, so code page 1250 is tried as CP1250
    // and then as WINDOWS-1250.
    iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        converter = iconv_open("UTF-8", ("WINDOWS-" + std::to_string(codePage)).c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return Cp1252ToUtf8(bytes);
    std::string out;
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    std::vector<char> buffer(input.size() * 4 + 16);
    while (inLeft > 0) {
        char* outPointer = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(outPointer - buffer.data()));
        if (result == static_cast<std::size_t>(-1)) {
            // A full buffer is no error: its content is already appended, and the next round
            // continues where in and inLeft now stand.
            if (errno == E2BIG)
                continue;
            // A byte the code page leaves undefined, or a sequence cut short at the end.
            AppendUtf8(out, 0xFFFD);
            ++in;
            --inLeft;
            // Puts the converter back into its initial state, so the skipped byte does not affect
            // how the next one is read.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The lead bytes C0 and C1 could only start overlong forms of ASCII characters, so they
        // are refused here.
        if (length == 0 || i + length > bytes.size() || (length == 2 && b < 0xC2))
            return false;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, surrogates and values above U+10FFFF. ED A0 80 decodes to U+D800
        // and fails, as does F4 90 80 80, which gives 0x110000.
        if ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

std::string Utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // low half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c)) {
            // Each byte the decoder skips gives its own replacement: E2 82 at the end of the text
            // becomes two.
            out += replacement;
            continue;
        }
        const int b = ToCp1252(c);
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

bool FitsCp1252(std::string_view utf8)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c) || ToCp1252(c) < 0)
            return false;
    }
    return true;
}

std::string Format(const char* format, ...)
{
    // uselocale changes the calling thread only, so other threads keep their locale. The previous
    // one must be put back before returning.
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, format);
    // The first vsnprintf only measures and uses up its argument list, so it works on a copy and
    // the second pass gets the original.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    // A formatting error (negative length) gives an empty string, like an empty result.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    uselocale(previous);
    return out;
}

std::string FormatFixed(double value, int decimals)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      decimals < 0 ? 0 : decimals);
    // Large values with many decimals overflow the buffer: 309 digits before the point and 250
    // after it do not fit in 512. Format measures first and so has no such limit.
    if (result.ec != std::errc())
        return Format("%.*f", decimals, value);
    return std::string(buffer, result.ptr);
}

std::string FormatShortest(double value)
{
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ParseDouble(std::string_view text, double& value, std::size_t* used)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
    std::size_t begin = start;
    if (begin < text.size() && text[begin] == '+')
        ++begin;
    const auto result = std::from_chars(text.data() + begin, text.data() + text.size(), value);
    // A number outside the range of double, such as 1e999, also fails; value and used then stay
    // unchanged.
    if (result.ec != std::errc())
        return false;
    // Counts from the start of the text, skipped blanks and sign included: "  +1.5mm" gives 6.
    if (used)
        *used = static_cast<std::size_t>(result.ptr - text.data());
    return true;
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t end = maxBytes;
    // If the first byte cut off is a continuation byte, the cut lies inside a character and moves
    // back to its lead byte. "aé" cut to 2 bytes gives "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

std::string NameAfterLastSeparator(std::string_view path)
{
    // A path that ends in a separator gives an empty name.
    const std::size_t separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

namespace {

// Bytes from 0x80 up stay as they are, so multi-byte UTF-8 characters compare exactly.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && EqualNoCase(text.substr(0, head.size()), head);
}

bool EndsWithNoCase(std::string_view text, std::string_view tail)
{
    // The size check comes first because the subtraction would wrap for a tail longer than the
    // text.
    return text.size() >= tail.size() && EqualNoCase(text.substr(text.size() - tail.size()), tail);
}

std::string UpperLatin(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c)) {
            out += utf8[start];
            continue;
        }
        // Upper case lies 0x20 below lower case here: é (E9) becomes É (C9). The division sign F7
        // is left out, or it would turn into the multiplication sign D7. ÿ has its capital outside
        // Latin-1, at U+0178, and š, œ and ž directly follow theirs.
        if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c -= 0x20;
        else if (c == 0xFF)
            c = 0x178;
        else if (c == 0x161 || c == 0x153 || c == 0x17E)
            --c;
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace plat::text
