#include "io/CommandFileSupport.h"

#include "elements/EPath.h"

#include "platform/text/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

double ParseRealToken(std::string_view token)
{
    double value = 0.0;
    if (!plat::text::ParseDouble(token, value))
        return 0.0;
    return std::isfinite(value) ? value : 0.0;
}

int32_t ParseWholeToken(std::string_view token)
{
    std::size_t start = 0;
    bool negative = false;
    if (start < token.size() && (token[start] == '-' || token[start] == '+')) {
        negative = token[start] == '-';
        ++start;
    }
    int64_t value = 0;
    for (std::size_t i = start; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
    return ClampToInt32(static_cast<double>(negative ? -value : value));
}

int32_t ClampToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool FinishReadPath(EPath& path)
{
    if (path.m_points.size() < 2)
        return false;
    const IPoint first = path.m_points.front();
    const IPoint last = path.m_points.back();
    path.m_closed = std::hypot(double(first.x) - last.x, double(first.y) - last.y) < 10.0 ? 1 : 0;
    path.Recalc(0);
    return true;
}
