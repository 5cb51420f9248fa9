/*
 * Moves the stored part of a cut job's settings between CCutInfo and the application's profile,
 * and holds the unit table that the default material width needs. Loading and saving use the same
 * keys and the same scaling, so a change to one side has to be made in the other. Fields without a
 * key, such as the job's box or the colour being cut, are left untouched by both.
 */
#include "cutting/elements/CCutInfo.h"

#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* Section = "PlotterInfo";

// Lengths are stored as hundredths, truncated toward zero.
constexpr double Hundredths = 100.0;

} // namespace

double DisplayUnitsPerInch(int unit)
{
    switch (unit) {
    case 0:
        return 2.54;
    case 2:
    case 4:
        return 72.0;
    case 3:
        return 6.0;
    case 5:
        return 25.4;
    // Unit 1, the inch, lands here together with unknown codes, so an unexpected unit is treated
    // as inches.
    default:
        return 1.0;
    }
}

void CCutInfo::LoadFromProfile()
{
    LoadFromProfile(plat::Profile::Application());
}

// The stored whole numbers are signed: a length stored as -100 reads back as -1.00.
void CCutInfo::LoadFromProfile(const plat::Profile& profile)
{
    resolution = profile.GetInt(Section, "Resolution", 5);
    speed = profile.GetInt(Section, "Vitesse", 30);
    jobColour = profile.GetInt(Section, "Couleur", 294072);
    allColours = profile.GetInt(Section, "AllCouleur", 1);
    // A new user's roll is 14 inches wide, shown in the unit the user works in.
    constexpr int32_t Missing = std::numeric_limits<int32_t>::min();
    const int32_t storedMaterial = profile.GetInt(Section, "Materiel", Missing);
    // The default is rounded to hundredths, the precision the profile keeps. In millimetres 14 x
    // 25.4 x 100 rounds to 35560 and gives 355.6.
    material = storedMaterial != Missing
                   ? storedMaterial / Hundredths
                   : std::round(DefaultMaterialInches *
                                DisplayUnitsPerInch(CurrentGeometrySettings().MeasureUnit) * Hundredths) /
                         Hundredths;
    copies = profile.GetInt(Section, "NbCopie", 1);
    advance = profile.GetInt(Section, "AvanceApresDecoupe", 0);
    weed = profile.GetInt(Section, "Weed", 0);
    pressure = profile.GetInt(Section, "Pression", 100);
    cutDefault = profile.GetInt(Section, "CutDefault", 0);
    option = profile.GetInt(Section, "Option", -1);
    // The default is in hundredths too, so a missing entry gives 0.25.
    weedSpacing = profile.GetInt(Section, "WeedSpacing", 25) / Hundredths;
    depth = profile.GetInt(Section, "Profondeur", 100) / Hundredths;
    height = profile.GetInt(Section, "GravureHauteur", 100) / Hundredths;
    passes = profile.GetInt(Section, "NbPasse", 1);
    zSpeed = profile.GetInt(Section, "ZSpeed", 10);
    xySpeed = profile.GetInt(Section, "XYSpeed", 10);
}

bool CCutInfo::SaveToProfile()
{
    return SaveToProfile(plat::Profile::Application());
}

bool CCutInfo::SaveToProfile(plat::Profile& profile) const
{
    // Stored without the hundredths scaling, unlike the lengths: 5.9 is written as 5.
    bool ok = profile.WriteInt(Section, "Resolution", TruncateToInt(resolution));
    // The write stands left of "&& ok", so it is carried out even after an earlier one has failed.
    // With the operands swapped, the first failure would skip the remaining settings.
    ok = profile.WriteInt(Section, "Vitesse", speed) && ok;
    ok = profile.WriteInt(Section, "Couleur", jobColour) && ok;
    ok = profile.WriteInt(Section, "AllCouleur", allColours) && ok;
    // Digits beyond the hundredths are lost: 12.349 is written as 1234 and reads back as 12.34.
    ok = profile.WriteInt(Section, "Materiel", TruncateToInt(material * Hundredths)) && ok;
    ok = profile.WriteInt(Section, "NbCopie", copies) && ok;
    ok = profile.WriteInt(Section, "AvanceApresDecoupe", advance) && ok;
    ok = profile.WriteInt(Section, "Weed", weed) && ok;
    ok = profile.WriteInt(Section, "Pression", pressure) && ok;
    ok = profile.WriteInt(Section, "CutDefault", cutDefault) && ok;
    ok = profile.WriteInt(Section, "Option", option) && ok;
    ok = profile.WriteInt(Section, "WeedSpacing", TruncateToInt(weedSpacing * Hundredths)) && ok;
    ok = profile.WriteInt(Section, "Profondeur", TruncateToInt(depth * Hundredths)) && ok;
    ok = profile.WriteInt(Section, "GravureHauteur", TruncateToInt(height * Hundredths)) && ok;
    ok = profile.WriteInt(Section, "NbPasse", passes) && ok;
    ok = profile.WriteInt(Section, "ZSpeed", zSpeed) && ok;
    ok = profile.WriteInt(Section, "XYSpeed", xySpeed) && ok;
    return ok;
}
