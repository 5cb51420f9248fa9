#pragma once
// One font of the font finder's candidate list: the font as its signature library entry names
// it, how far its letter lies from the user's, and where its entry starts in the library.

#include <cstdint>
#include <string>
#include <vector>

class ListeFonte {
public:
    ListeFonte() = default;
    ListeFonte(const ListeFonte& other) = default;
    ListeFonte& operator=(const ListeFonte& other) = default;
    virtual ~ListeFonte();

    std::string fontName;
    // Match distance, lower is better; a refinement replaces it by the mean of the old and the
    // new distance.
    double score = 0.0;
    // Absolute byte position of the font's entry in the signature library.
    int32_t entry = 0;
};

// Ordering of two candidates for sorting: -1 when |a| < |b|, 0 when the scores are equal, 1
// otherwise.
int CompareFontScores(const ListeFonte& a, const ListeFonte& b);

// The candidate list of the font finder, kept from one search to the next so that a further
// letter refines the ranking.
std::vector<ListeFonte>& FontFinderCandidates();
