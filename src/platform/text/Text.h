#pragma once
// Text at the program's boundaries. Strings inside the program are UTF-8; files and devices
// that hold 8-bit text hold Windows-1252. Numbers written to files, devices and PostScript
// always use '.' as the decimal separator, whatever the user's locale.

#include <string>
#include <string_view>

namespace plat::text {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. A character the code page cannot hold, or a malformed UTF-8
// sequence, becomes `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// Bytes in the Windows code page numbered `codePage` (1250 to 1258, 874, 932, 936, 949, 950)
// to UTF-8; 1252 and a code page the system cannot convert read as Windows-1252. A byte
// sequence the code page does not define becomes U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, int codePage);

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// True when every character of the UTF-8 text can be written in Windows-1252.
bool FitsCp1252(std::string_view utf8);

// The text cut to at most `maxBytes` bytes, never inside a UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

// The part after the last separator ('\\' or '/'), or the whole text when there is none: paths
// stored in files may come from either system.
std::string NameAfterLastSeparator(std::string_view path);

// Comparisons that ignore the case of ASCII letters, as the program's file and font names
// are matched.
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view head);
bool EndsWithNoCase(std::string_view text, std::string_view tail);

// printf-style formatting in the C locale ("%.3f", "%g", "%d" ...), independent of the
// process locale.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A double with a fixed number of decimals, '.' as separator ("1.250").
std::string FormatFixed(double value, int decimals);

// A double in the shortest form that reads back to the same value ("0.1", "2", "1e-07").
std::string FormatShortest(double value);

// Reads a number written with '.' whatever the locale. Returns false when the text does not
// start with a number; `used` receives the characters read.
bool ParseDouble(std::string_view text, double& value, std::size_t* used = nullptr);

// Upper case of the ASCII letters and of the accented letters of Windows-1252 (é, œ, š, ÿ ...);
// other characters and malformed bytes are kept as they are.
std::string UpperLatin(std::string_view utf8);

} // namespace plat::text
