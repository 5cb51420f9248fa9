#pragma once
// One engraving depth of the page as the cutting panel lists it: "%.2fx%d".

#include <cstdint>

struct Gravure {
    double depth = 0.0; // document units
    int32_t passes = 1;
    friend bool operator==(const Gravure&, const Gravure&) = default;
};
