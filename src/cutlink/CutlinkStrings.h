#pragma once
// The cutter library's own texts, by number. The library is one build for every edition of the
// program, so its texts are its own and never come from the program's table.

#include <string>

std::string CutlinkString(int id);

// The yes/no values of the cutter records.
inline constexpr int YesStringId = 55;
inline constexpr int NoStringId = 56;
std::string YesText();
// "YES" or "NO".
std::string YesNoText(bool yes);
// Whether a yes/no value of a record says yes, without regard to case.
bool IsYes(const std::string& value);
