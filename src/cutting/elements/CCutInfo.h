#pragma once
// The settings of one cut job: what the cutting panel hands to the output engine and to each
// element's cut output. The stored part lives in the profile section "PlotterInfo", so that the
// next cut starts with the values of the last job.

#include <cstdint>

namespace plat {
class Profile;
}

// Display units in one inch: 0 cm, 1 inch, 2 point, 3 pica, 4 pixel (counted as points), 5 mm.
double DisplayUnitsPerInch(int unit);

class CCutInfo {
public:
    // The material width of a new user, in inches.
    static constexpr double DefaultMaterialInches = 14.0;

    CCutInfo() = default;
    virtual ~CCutInfo() = default;
    CCutInfo(const CCutInfo&) = default;
    CCutInfo& operator=(const CCutInfo&) = default;

    // Reads the stored settings, each with its default when the profile has none; the material
    // width's is DefaultMaterialInches in the display unit.
    void LoadFromProfile();
    void LoadFromProfile(const plat::Profile& profile);
    // Stores them; false when the profile could not be written.
    bool SaveToProfile();
    bool SaveToProfile(plat::Profile& profile) const;

    double resolution = 0.0;
    int32_t speed = 0;
    // The colour of the job (0x00BBGGRR).
    int32_t jobColour = 0;
    // "Toutes les couleurs".
    int32_t allColours = 0;
    // Material width, in the display unit, as typed in the panel.
    double material = 0.0;
    int32_t copies = 0;
    // Advance the material after the cut.
    int32_t advance = 0;
    // Cut a weeding contour around the job.
    int32_t weed = 0;
    int32_t cutDefault = 0;
    // Knife pressure; -1 when the cutter has no pressure command.
    int32_t pressure = 0;
    // The colour being cut; -1 cuts every colour.
    int32_t colour = -1;
    // Line of the panel's speed list; -1 for none.
    int32_t option = -1;
    // The panel (tile) being cut, 101 + 100 x row + column; -1 without panels.
    int32_t panelNumber = -1;
    // Router passes and total depth (inches).
    int32_t passes = 1;
    double depth = 0.0;
    // The job's depth and passes replace the elements' own ("Use object depth" cleared).
    int32_t depthOverride = 0;
    int32_t xySpeed = 0;
    int32_t zSpeed = 0;
    // Router tool-up height (inches).
    double height = 0.0;
    // The job's box, document units.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // Distance between the job's box and the weeding contour (inches).
    double weedSpacing = 0.0;
    // The job runs on a router, in depth steps.
    int32_t routerMode = 0;
    // Clockwise paths are cut as two open halves, from their rightmost to their leftmost point.
    int32_t splitClockwise = 0;
};
