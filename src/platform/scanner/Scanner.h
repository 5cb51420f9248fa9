#pragma once
// Picture acquisition from the scanners that SANE offers on this machine. Each request runs
// SANE in a child process; the calling thread keeps its events flowing meanwhile, stops the scan
// when it outlasts its time, and kills a child that does not end.

#include "platform/imaging/Bitmap.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat::scanner {

// The local scanners' device names, in SANE's order; empty when none answers.
std::vector<std::string> ListScanners();

enum class ScanResult { Done, NoScanner, Failed, TimedOut };

struct ScanRequest {
    std::string device; // empty: the first scanner found
    std::chrono::milliseconds timeout{std::chrono::minutes(5)};
    // Device options set before the scan (name and value as text), in order.
    std::vector<std::pair<std::string, std::string>> options;
};

// One picture into `picture` (24 bits, blue-green-red, top row first, with the scan's
// resolution). `picture` is left untouched unless the result is Done.
ScanResult Scan(const ScanRequest& request, imaging::Bitmap& picture);

// What a scanner said about the frame it sends.
struct FrameLayout {
    bool colour = false; // three samples a pixel (red, green, blue), else one grey sample
    int32_t depth = 8;   // 1, 8 or 16 bits a sample; at 1 bit a set bit is black
    int32_t bytesPerLine = 0;
    int32_t pixelsPerLine = 0;
    int32_t lines = -1; // -1: as many as the bytes hold
    int32_t dotsPerInch = 0;
};

// Builds the picture from the frame's bytes; false (picture untouched) when the layout is not
// one of the above or the bytes do not hold one whole line.
bool PictureFromFrame(const FrameLayout& layout, const std::vector<uint8_t>& bytes, imaging::Bitmap& picture);

} // namespace plat::scanner
