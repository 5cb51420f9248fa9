#pragma once
// How the dictionary splits text into words. Texts are handled as sequences of characters
// (code points), so that positions count characters whatever their UTF-8 length.

#include <string>
#include <string_view>

// The base letter of an accented letter of the dictionary's folding table, keeping its case;
// any other character unchanged.
char32_t FoldAccentedLetter(char32_t c);

// Letters A to Z, a to z and the accented letters that fold to them; everything else
// separates words.
bool IsWordLetter(char32_t c);

std::u32string ToChars(std::string_view utf8);
std::string ToUtf8(std::u32string_view chars);
