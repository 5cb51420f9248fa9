#pragma once
// What the readers of the command-file formats share.
//
// Numbers of those formats are read the way the C library reads them in the C locale:
// the longest leading part that is a number counts ("12abc" is 12, "1.5" as a whole number is
// 1) and a token that does not start with one is 0.

#include <cstdint>
#include <string_view>

class EPath;

// A real number; 0 when the token does not start with one.
double ParseRealToken(std::string_view token);
// A whole number (the fraction dropped); 0 when the token does not start with one, clamped
// to the 32-bit range.
int32_t ParseWholeToken(std::string_view token);
// Truncated toward zero and clamped to the 32-bit range (NaN gives 0).
int32_t ClampToInt32(double value);

// Ends a path that a reader has filled: with fewer than two points it is of no use (false);
// otherwise it is closed when its ends lie less than 10 document units apart, and its bounds
// are computed.
bool FinishReadPath(EPath& path);
