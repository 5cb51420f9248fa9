#include "io/eps/PsNumbers.h"

#include "io/CommandFileSupport.h"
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
    return ParseRealToken(std::string_view(text).substr(SkipWhite(text)));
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
