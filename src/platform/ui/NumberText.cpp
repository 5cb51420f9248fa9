/*
 * Reads a whole field as one number: Trimmed narrows the text to the part that counts, then
 * std::from_chars must use up all of it. The result does not depend on the locale, and the
 * caller's value is changed only on success.
 */
#include "platform/ui/NumberText.h"

#include <charconv>
#include <cmath>

namespace plat::ui {

namespace {

// The characters of a field between its leading and trailing blanks, a leading '+' dropped.
bool Trimmed(const std::string& text, const char*& begin, const char*& end)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    // from_chars refuses a leading plus, so one is skipped: " +12 " is read as "12". In "+-5" the
    // plus stays, so that the text is rejected instead of read as -5.
    if (text[first] == '+' && first < last && text[first + 1] != '-')
        ++first;
    begin = text.data() + first;
    end = text.data() + last + 1;
    return begin < end;
}

} // namespace

bool ParseReal(const std::string& text, double& value)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!Trimmed(text, begin, end))
        return false;
    double parsed = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, parsed, std::chars_format::general);
    // "1.5e3" gives 1500; "1,5" stops at the comma and fails. from_chars accepts "inf" and "nan",
    // hence the last test.
    if (error != std::errc() || stop != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseWhole(const std::string& text, int64_t& value)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!Trimmed(text, begin, end))
        return false;
    int64_t parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed, 10);
    // "12.0" stops at the point and fails, and 9223372036854775808 is one past the range and
    // reports an error.
    if (error != std::errc() || stop != end)
        return false;
    value = parsed;
    return true;
}

} // namespace plat::ui
