#pragma once
// Colour matching of what the program shows: the drawing's colours are sRGB, the screen's are
// those of its ICC profile. A transform turns painted pixels (and single colours) from the one
// into the other, optionally through the profile of the device being proofed (soft proofing).
// The profiles come from the system's colour service (colord) where it runs, from the names
// the user chose, or LittleCMS's built-in sRGB.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace colour_matching {

// Bits of the colour-matching setup's flags, as the setup record stores them.
constexpr uint32_t DisableMatching = 0x1;   // colour matching off
constexpr uint32_t EnableProofing = 0x2;    // the target profile is proofed on screen
constexpr uint32_t SetRenderIntent = 0x4;   // the record's render intent is set
constexpr uint32_t SetProofIntent = 0x8;    // the record's proofing intent is set
constexpr uint32_t SetMonitorProfile = 0x10;
constexpr uint32_t SetPrinterProfile = 0x20;
constexpr uint32_t SetTargetProfile = 0x40;

// Render intents as ICC profiles number them.
enum Intent : uint32_t { Perceptual = 0, RelativeColorimetric = 1, Saturation = 2, AbsoluteColorimetric = 3 };

// A profile name of the setup (a file name in one of the colour folders, or a full path) as
// the full path of a readable file; empty when none is found. Names leading outside the
// colour folders by ".." are refused.
std::string ResolveProfile(const std::string& name);
// The ICC profiles installed for everyone and for the user, as file names, sorted.
std::vector<std::string> InstalledProfiles();
// The folders searched, first the user's.
std::vector<std::string> ProfileFolders();

// The profile that the system's colour service gives the first screen, as a file path; empty
// when the service does not run or gives none. With an address, that D-Bus bus is asked in
// place of the system bus.
std::string ColordMonitorProfile(const std::string& busAddress = {});

class ColourTransform {
public:
    // sRGB to the monitor profile (a file; empty for built-in sRGB); with a proof profile,
    // what that device would show, as seen on the monitor. Null with the reason when a
    // profile cannot be read or the transform cannot be made.
    static std::unique_ptr<ColourTransform> Create(const std::string& monitorPath, uint32_t intent,
                                                   const std::string& proofPath, uint32_t proofIntent,
                                                   std::string& error);
    // The same from profile bytes held in memory (empty monitor bytes for built-in sRGB).
    static std::unique_ptr<ColourTransform> FromMemory(const std::vector<uint8_t>& monitor, uint32_t intent,
                                                       const std::vector<uint8_t>& proof, uint32_t proofIntent,
                                                       std::string& error);
    ~ColourTransform();
    ColourTransform(const ColourTransform&) = delete;
    ColourTransform& operator=(const ColourTransform&) = delete;

    // Rows of 32-bit pixels 0xAARRGGBB (alpha kept); bytesPerLine apart.
    void ApplyRows(uint8_t* bits, int width, int height, std::ptrdiff_t bytesPerLine) const;
    // One colour 0x00BBGGRR.
    uint32_t MatchColor(uint32_t color) const;

    // Takes over a LittleCMS transform.
    explicit ColourTransform(void* handle);

private:
    void* handle_ = nullptr;
};

} // namespace colour_matching
