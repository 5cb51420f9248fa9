#pragma once
// Non-zero while logo group files are read or their logos painted by the library: path records
// read then keep their stored bounds and flags instead of recomputing them, which keeps large
// groups quick to open.

#include <cstdint>

extern int32_t GroupReadingFlag;

// Raises the flag for as long as it lives (when `raise`); scopes nest.
class GroupReadingScope {
public:
    explicit GroupReadingScope(bool raise = true);
    ~GroupReadingScope();
    GroupReadingScope(const GroupReadingScope&) = delete;
    GroupReadingScope& operator=(const GroupReadingScope&) = delete;

private:
    bool raised_;
};
