#include "io/eps/PsNumbers.h"

#include "io/CommandFileSupport.h"
#include "platform/text/Text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace ps {

namespace {

std::size_t SkipWhite(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// The plain decimals drawing programs write (a sign, at most 15 digits, a point, no exponent)
// read without the library: the digits make a whole number below 2^53 and the power of ten
// divided by is at most 10^15, both exact in a double, so the one division rounds once, to the
// value the library gives. False for any other text, which the library reads.
bool ReadPlainDecimal(std::string_view text, double& value)
{
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 15)
                return false;
            whole = whole * 10 + static_cast<uint64_t>(c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The library reads an exponent that follows; a text without digits is not a number.
    if (digits == 0 || (i < text.size() && (text[i] == 'e' || text[i] == 'E')))
        return false;
    const double magnitude = static_cast<double>(whole) / PowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

double ToDouble(const std::string& text)
{
    const std::string_view number = std::string_view(text).substr(SkipWhite(text));
    double value = 0.0;
    if (ReadPlainDecimal(number, value))
        return value;
    return ParseRealToken(number);
}

int32_t ToInt(const std::string& text)
{
    return ParseWholeToken(std::string_view(text).substr(SkipWhite(text)));
}

std::string FormatInt(int32_t value)
{
    return plat::text::Format("%d", value);
}

std::string FormatReal(double value)
{
    return plat::text::Format("%f", value);
}

} // namespace ps
