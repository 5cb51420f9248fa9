#pragma once
// Raised while the production sheet ("Feuille de production") prints the page: groups, text
// lines and dimension lines then print their position and size beside themselves.

#include <cstdint>

extern int32_t PrintWithValues;

// Raises the flag for the printing of one production sheet and puts back what it was, whatever
// way the printing ends.
class PrintWithValuesScope {
public:
    PrintWithValuesScope() : previous_(PrintWithValues) { PrintWithValues = 1; }
    ~PrintWithValuesScope() { PrintWithValues = previous_; }
    PrintWithValuesScope(const PrintWithValuesScope&) = delete;
    PrintWithValuesScope& operator=(const PrintWithValuesScope&) = delete;

private:
    int32_t previous_;
};
