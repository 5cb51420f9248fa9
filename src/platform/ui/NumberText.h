#pragma once
// Numbers typed in a field: the reading the dialog data exchange and the spin controls share.

#include <cstdint>
#include <string>

namespace plat::ui {

// A number alone in its text, blanks around it allowed; false for an empty text, other
// characters, infinities and NaN.
bool ParseReal(const std::string& text, double& value);
// A whole number in the same way, within the 64-bit range.
bool ParseWhole(const std::string& text, int64_t& value);

} // namespace plat::ui
