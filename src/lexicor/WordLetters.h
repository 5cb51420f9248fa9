#pragma once
// How the dictionary splits text into words. Texts are handled as sequences of characters
// (code points), so that positions count characters whatever their UTF-8 length.

#include <string>
#include <string_view>

// The base letter of an accented letter of the dictionary's folding table, keeping its case;
// any other character unchanged. The table holds every accented letter of the French, Spanish
// and English word lists in both cases (á and ú of Spanish, ã and ÿ of French names among them);
// Æ, Œ, Ø, ß and the like are letters of their own and separate words.
char32_t FoldAccentedLetter(char32_t c);

// Letters A to Z, a to z and the accented letters that fold to them; everything else
// separates words.
bool IsWordLetter(char32_t c);

// `replacement` in the case pattern of `word`, the word it replaces: all capitals when `word`
// has two letters or more and all in capitals, a first capital when `word` starts with one;
// otherwise as it is.
std::u32string InCaseOf(std::u32string_view word, std::u32string_view replacement);

std::u32string ToChars(std::string_view utf8);
std::string ToUtf8(std::u32string_view chars);
