#include "fonts/ListeFonte.h"

#include <cmath>

ListeFonte::~ListeFonte() = default;

int CompareFontScores(const ListeFonte& a, const ListeFonte& b)
{
    if (std::abs(a.score) < std::abs(b.score))
        return -1;
    if (a.score == b.score)
        return 0;
    return 1;
}

std::vector<ListeFonte>& FontFinderCandidates()
{
    static std::vector<ListeFonte> candidates;
    return candidates;
}
