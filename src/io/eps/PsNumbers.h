#pragma once
// Number conversions of the interpreter's text operands, in the C locale whatever the user's
// locale: the longest numeric prefix of a text, or 0, as the C library's conversions read it.

#include <cstdint>
#include <string>

namespace ps {

// The numeric prefix after leading white space read as a double; 0 when there is none.
double ToDouble(const std::string& text);
// The integer prefix (optional sign, digits) after leading white space; 0 when there is none;
// clamped to the 32-bit range.
int32_t ToInt(const std::string& text);
// "%d" and "%f".
std::string FormatInt(int32_t value);
std::string FormatReal(double value);

} // namespace ps
