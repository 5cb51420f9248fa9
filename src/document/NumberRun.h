#pragma once
// A run of numbered text lines: what the number production command asks of the document.

#include <cstdint>
#include <string>

class ViewMapping;

struct NumberRun {
    ViewMapping* view = nullptr; // where the text is measured and the pages are printed
    int32_t start = 1;           // first number
    int32_t end = 1;             // the run stops after the first number above it
    int32_t horizontalSpace = 0; // document units between columns, also the first x
    int32_t verticalSpace = 0;   // document units between lines, also the first y
    int32_t startX = 0;
    int32_t startY = 0;
    bool frame = false; // a rectangle path around each number
    std::string prefix;
    std::string suffix;
    double letterHeight = 0.0; // document units
    int32_t step = 1;          // below 1 the run is refused: it would never pass the end
    bool print = false;        // print every filled page
};
