#include "io/eps/PsNumbers.h"

#include "platform/text/Text.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace ps {

namespace {

std::size_t SkipWhite(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

} // namespace

double ToDouble(const std::string& text)
{
    double value = 0.0;
    const std::string_view rest = std::string_view(text).substr(SkipWhite(text));
    if (!plat::text::ParseDouble(rest, value) || !std::isfinite(value))
        return 0.0;
    return value;
}

int32_t ToInt(const std::string& text)
{
    std::size_t i = SkipWhite(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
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
