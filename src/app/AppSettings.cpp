/*
 * Moves user settings between a profile of sectioned keys and the settings shared by the whole
 * program. ReadPreferences fills the shared settings and replaces values that later code could not
 * work with; WritePreferencesBack stores part of them again. ReadStartToolOptions leaves the
 * shared settings alone and hands its values back in a struct. The first-run flag and the picture
 * counter live in the profile itself, so they carry over from one run to the next.
 * WriteFirstRunKeys sets the flag to 1 and WritePreferencesBack clears it, so the first belongs at
 * the start of a run and the second at its end.
 */
#include "app/AppSettings.h"

#include "cutting/elements/CutSettings.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* Preference = "Preference";
constexpr const char* SettingsSection = "Settings";

constexpr uint32_t White = 0xFFFFFF;
constexpr int32_t DefaultGridUnits = 10000; // one inch
// The largest unit code ReadPreferences accepts. A unit added without raising this would be read
// back as unit 1.
constexpr int LastMeasureUnit = 5;          // mm

// The grid step in ten-thousandths of an inch, truncated as the profile has always stored
// it. The product is nudged by a millionth of a unit before truncating: a step read as 29
// units is 0.0029 inch, which times 10000 gives 28.999999..., and plain truncation would shrink
// the grid by one unit at every exit. A step too large for the key saturates.
int32_t GridUnits(double inches)
{
    const double product = inches * 10000.0;
    // The nudge follows the sign, so negative steps are also pushed away from zero: 28.999999...
    // becomes 29.0000009... and truncates to 29.
    const double units = std::trunc(product >= 0 ? product + 1e-6 : product - 1e-6);
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(units))
        return DefaultGridUnits;
    // The limits are tested while the value is still a double, because casting a double outside
    // the int32_t range is undefined. Infinities end here too.
    if (units <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (units >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(units);
}

} // namespace

// Raw values go into the shared settings first and are corrected there, so nothing else should
// read those settings until this returns. An absent key takes the default given in its call.
void ReadPreferences(const plat::Profile& profile)
{
    EditSettings().currentPenColour = profile.GetUInt(Preference, "ColorP", 0);
    EditSettings().currentBrushColour = profile.GetUInt(Preference, "ColorB", 0);
    // White on white would draw nothing visible on the white page.
    if (CurrentSettings().currentPenColour == White && CurrentSettings().currentBrushColour == White) {
        // Only the pen changes, to black; the brush stays white.
        EditSettings().currentPenColour = 0;
        EditSettings().currentPenStyle = 0;
    }

    // An unknown unit would turn every length into 0 and every conversion back into a division
    // by zero.
    const int32_t unit = profile.GetInt(Preference, "Measure", 1);
    EditGeometrySettings().MeasureUnit = (unit >= 0 && unit <= LastMeasureUnit) ? unit : 1;

    EditSettings().magneticGuides = profile.GetInt(Preference, "LineMag", 1);
    EditSettings().usePrinterPage = profile.GetInt(Preference, "U_P_P", 0);
    EditSettings().displayPrecision = profile.GetInt(Preference, "Precision", 3);
    if (CurrentSettings().displayPrecision < 0)
        EditSettings().displayPrecision = 0;
    // A negative count of levels would make the document drop levels without end.
    EditSettings().undoLevels = profile.GetInt(Preference, "Undo", 40);
    if (CurrentSettings().undoLevels < 0)
        EditSettings().undoLevels = 0;
    EditSettings().snapTolerance = static_cast<uint8_t>(profile.GetInt(Preference, "Snap Tol", 5));
    // The grid step divides positions when they snap: a step of zero or less cannot be used.
    int32_t gridUnits = profile.GetInt(Preference, "Grid", DefaultGridUnits);
    if (gridUnits <= 0)
        gridUnits = DefaultGridUnits;
    // Back to inches, the reverse of GridUnits: 10000 gives 1.0 and 29 gives 0.0029.
    EditSettings().gridStep = gridUnits / 10000.0;
    EditSettings().snapGrid = profile.GetInt(Preference, "Snap Grid", 0);
    EditSettings().snapMode = profile.GetInt(Preference, "Snap mode", 1);
    LoadCutResolution(profile);
    EditSettings().copyCommentToRegion = profile.GetInt(Preference, "Copy Comment", 0);
    EditSettings().copyGaugeletToRegion = profile.GetInt(Preference, "Copy Ruler", 0);
    EditSettings().pointTolerance = static_cast<uint8_t>(profile.GetInt(Preference, "ToleranceMovePoint", 3));
    EditSettings().defaultPenWidth = profile.GetInt(Preference, "DefaultPenSize", 30);
    // The current width is not stored under a key of its own here; it starts from the default,
    // which must therefore be read first.
    EditSettings().currentPenWidth = CurrentSettings().defaultPenWidth;
    EditSettings().dragEnabled = profile.GetInt(Preference, "EnableDrag", 1);
    EditSettings().bitmapUndoImages = profile.GetInt(Preference, "NbImageUndo", 1);
    // "EnableBitmap" is stored for older readers only: the image count decides.
    EditSettings().bitmapUndoEnabled = CurrentSettings().bitmapUndoImages > 0 ? 1 : 0;
    EditSettings().printerHandlesPrint = profile.GetInt(Preference, "PrintF", 0);
    EditSettings().embedFonts = profile.GetInt(Preference, "Embedding", 0);
    EditSettings().showRegionOutlines = profile.GetInt(Preference, "EnableRegionB", 1);
    EditSettings().compressImages = profile.GetInt(Preference, "Use Comp", 1);
    EditSettings().compressionLevel = profile.GetInt(Preference, "Com Lev", -1);
    EditSettings().arcTolerance = profile.GetInt(Preference, "TolArc", 32);
    EditSettings().segmentTolerance = profile.GetInt(Preference, "TolSeg", 30);
}

StartToolOptions ReadStartToolOptions(const plat::Profile& profile)
{
    StartToolOptions options;
    options.cleanTolerance = profile.GetInt(Preference, "Clean Tol", 3);
    options.useClean = profile.GetInt(Preference, "Use Clean", 0);
    options.vectorOn = profile.GetInt(Preference, "VecOn", 0);

    options.registrationKind = profile.GetInt("Cut", "Reg", 1);
    // 5 is still accepted; 6 becomes 1, the same kind an absent key gives.
    if (options.registrationKind > 5)
        options.registrationKind = 1;

    // This "Precision" is separate from the one in the "Preference" section: the section is part
    // of the key's identity.
    options.dimensionPrecision = profile.GetInt("LineCote", "Precision", 3);
    options.dimensionUnit = profile.GetInt("LineCote", "Unit", 1);
    options.dimensionAdd = profile.GetInt("LineCote", "Add", 1);
    options.dimensionDynamic = profile.GetInt("LineCote", "Dynamic", 1);
    // Stored as a whole number of ten-thousandths, so the default 3000 becomes 0.3.
    options.dimensionTextHeight = profile.GetInt("LineCote", "Dimension", 3000) / 10000.0;
    options.dimensionTrueType = profile.GetInt("LineCote", "TTpasAV", 0);
    options.dimensionFontName = profile.GetString("LineCote", "Name", "HELVE.VEX");
    return options;
}

// Returns true on one call in a hundred, starting with the first. A negative stored count turns
// the showing off for good: it skips the step below and is written back unchanged.
bool UpdateInfoPictureCounter(plat::Profile& profile)
{
    int32_t count = profile.GetInt(SettingsSection, "ShowNb", 0);
    bool show = false;
    if (count >= 0) {
        show = count == 0;
        // A count of 0 shows and stores 1; 99 wraps to 0, so the next call shows again.
        count = (count + 1) % 100;
    }
    profile.WriteInt(SettingsSection, "ShowCom", show ? 1 : 0);
    profile.WriteInt(SettingsSection, "ShowNb", count);
    return show;
}

bool WriteFirstRunKeys(plat::Profile& profile, int32_t saveAsCode)
{
    // Must be read before the next line overwrites it. The result is true when the key is absent,
    // and also when the previous run never reached WritePreferencesBack, which stores the 0.
    const bool firstRun = profile.GetInt(SettingsSection, "FirstTime", 1) == 1;
    profile.WriteInt(SettingsSection, "FirstTime", 1);
    profile.WriteInt("Database", "MakeUpdate", 1);
    profile.WriteInt(Preference, "Check", 0);
    // An absent key counts as 1, so this block runs until the profile holds a 0 here. Its
    // "MakeUpdate" of 0 replaces the 1 written just above.
    if (profile.GetInt(SettingsSection, "FirstTimeGZR", 1) != 0) {
        profile.WriteInt("Database", "MakeUpdate", 0);
        // Codes 103 to 105 are stored as 13 to 15; with other codes "NoVersion" is left as it was.
        if (saveAsCode >= 103 && saveAsCode <= 105)
            profile.WriteInt(SettingsSection, "NoVersion", saveAsCode - 90);
        profile.WriteString(SettingsSection, "Type", "Normal");
        profile.WriteString(SettingsSection, "Langue", "Francais");
        profile.WriteInt(Preference, "Justification", 0);
    }
    return firstRun;
}

// Returns true only if every write succeeded. `&=` does not short-circuit, so one failed write
// does not keep the later keys from being tried; `&&` would.
bool WritePreferencesBack(plat::Profile& profile)
{
    bool stored = true;
    stored &= profile.WriteUInt(Preference, "ColorP", CurrentSettings().currentPenColour);
    stored &= profile.WriteUInt(Preference, "ColorB", CurrentSettings().currentBrushColour);
    stored &= profile.WriteInt(Preference, "Measure", CurrentGeometrySettings().MeasureUnit);
    stored &= profile.WriteInt(Preference, "Precision", CurrentSettings().displayPrecision);
    stored &= profile.WriteInt(Preference, "Undo", CurrentSettings().undoLevels);
    stored &= profile.WriteInt(Preference, "EnableBitmap", CurrentSettings().bitmapUndoEnabled);
    stored &= profile.WriteInt(Preference, "NbImageUndo", CurrentSettings().bitmapUndoImages);
    stored &= profile.WriteInt(Preference, "EnableDrag", CurrentSettings().dragEnabled);
    stored &= profile.WriteInt(Preference, "EnableRegionB", CurrentSettings().showRegionOutlines);
    // A step smaller than one unit is stored as 0, which ReadPreferences replaces with the
    // one-inch default.
    stored &= profile.WriteInt(Preference, "Grid", GridUnits(CurrentSettings().gridStep));
    stored &= profile.WriteInt(Preference, "Snap Grid", CurrentSettings().snapGrid);
    stored &= profile.WriteInt(Preference, "Snap mode", CurrentSettings().snapMode);
    stored &= profile.WriteInt(Preference, "Embedding", CurrentSettings().embedFonts);
    stored &= SaveCutResolution(profile);
    stored &= profile.WriteInt(SettingsSection, "FirstTime", 0);
    return stored;
}
