#pragma once
// The spelling library's own texts, by number. The library is one build for every edition of
// the program, and its texts are French, the program's own language.

#include <string>

std::string LexicorString(int id);

inline constexpr int DictionaryNotFoundId = 1;
inline constexpr int WordNotInDictionaryId = 2;
inline constexpr int AskAddWordId = 3;
inline constexpr int AskAcceptChangeId = 4;
