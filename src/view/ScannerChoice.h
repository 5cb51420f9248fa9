#pragma once
// The scanner the scan commands use: chosen by the scanner source command or, when none is
// chosen yet, by the first scan, and kept until the program ends.

#include <optional>
#include <string>

// The scanner chosen; none until a choice is made, or again after the chosen one went away.
std::optional<std::string>& ChosenScanner();

// Starts with no scanner chosen and gives back the choice in force when it goes.
class ScopedScannerChoice {
public:
    ScopedScannerChoice() : saved_(ChosenScanner()) { ChosenScanner().reset(); }
    ~ScopedScannerChoice() { ChosenScanner() = saved_; }
    ScopedScannerChoice(const ScopedScannerChoice&) = delete;
    ScopedScannerChoice& operator=(const ScopedScannerChoice&) = delete;

private:
    std::optional<std::string> saved_;
};
