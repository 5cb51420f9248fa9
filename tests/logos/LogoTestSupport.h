#pragma once
// Logo groups for the tests: logos made of squares and named "L1", "L2", ... so that a test
// can tell which ones are left, and a group built from such logos with its keyword data.

#include "elements/GroupTestSupport.h"
#include "logos/CLogo.h"
#include "logos/LogoRecord.h"

#include <string>
#include <vector>

// A logo of one square of `side` units at (x, y), named `name`.
inline std::unique_ptr<EPicture> MakeLogo(const std::string& name, int32_t x = 0, int32_t y = 0,
                                          int32_t side = 10000)
{
    auto logo = std::make_unique<EPicture>();
    Add(*logo, MakeSquare(x, y, side));
    logo->Recalc(0);
    logo::SetName(*logo, name);
    return logo;
}

// Logos "L1" to "L<count>" with the keyword data given.
inline void FillGroup(CLogo& group, int count, std::vector<int32_t> counts = {},
                      std::vector<std::string> keywords = {})
{
    for (int i = 1; i <= count; ++i)
        group.AddLogo(MakeLogo("L" + std::to_string(i), 20000 * i, 0));
    group.m_logoCount = count;
    group.m_keywordCounts = std::move(counts);
    group.m_keywords = std::move(keywords);
}

// The names of the logos left, in order.
inline std::vector<std::string> LogoNames(CLogo& group)
{
    std::vector<std::string> names;
    for (auto position = group.GetFirstLogoPosition(); position != CLogo::NoPosition;)
        names.push_back(logo::Name(*group.GetNextLogo(position)));
    return names;
}
