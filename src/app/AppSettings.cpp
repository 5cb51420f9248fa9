#include "app/AppSettings.h"

#include "cutting/CutSettings.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"

#include <cmath>
#include <limits>

// Values before start-up reads the profile.
uint32_t CurrentPenColour = 0;
uint32_t CurrentBrushColour = 0;
uint32_t CurrentPenStyle = 0;
int32_t DefaultPenWidth = 30;
int32_t CurrentPenWidth = 30;

int32_t MagneticGuides = 1;
int32_t UsePrinterPage = 0;
int32_t DisplayPrecision = 3;
uint8_t SnapTolerance = 5;
double GridStep = 1.0;
int32_t SnapGrid = 0;
int32_t SnapMode = 1;
uint8_t PointTolerance = 3;
int32_t DragEnabled = 1;

int32_t UndoLevels = 40;
int32_t BitmapUndoImages = 1;
int32_t BitmapUndoEnabled = 1;

int32_t ArcTolerance = 32;
int32_t SegmentTolerance = 30;

int32_t CopyCommentToRegion = 0;
int32_t CopyGaugeletToRegion = 0;
int32_t PrinterHandlesPrint = 0;
int32_t EmbedFonts = 0;
int32_t ShowRegionOutlines = 1;
int32_t CompressImages = 1;
int32_t CompressionLevel = -1;

namespace {

constexpr const char* Preference = "Preference";
constexpr const char* Settings = "Settings";

constexpr uint32_t White = 0xFFFFFF;
constexpr int32_t DefaultGridUnits = 10000; // one inch
constexpr int LastMeasureUnit = 5;          // mm

// The grid step in ten-thousandths of an inch, truncated as the profile has always stored
// it. The product is nudged by a millionth of a unit before truncating: a step read as 29
// units is 0.0029 inch, which times 10000 gives 28.999999..., and plain truncation would shrink
// the grid by one unit at every exit. A step too large for the key saturates.
int32_t GridUnits(double inches)
{
    const double product = inches * 10000.0;
    const double units = std::trunc(product >= 0 ? product + 1e-6 : product - 1e-6);
    if (std::isnan(units))
        return DefaultGridUnits;
    if (units <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (units >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(units);
}

} // namespace

void ReadPreferences(const plat::Profile& profile)
{
    CurrentPenColour = profile.GetUInt(Preference, "ColorP", 0);
    CurrentBrushColour = profile.GetUInt(Preference, "ColorB", 0);
    // White on white would draw nothing visible on the white page.
    if (CurrentPenColour == White && CurrentBrushColour == White) {
        CurrentPenColour = 0;
        CurrentPenStyle = 0;
    }

    // An unknown unit would turn every length into 0 and every conversion back into a division
    // by zero.
    const int32_t unit = profile.GetInt(Preference, "Measure", 1);
    MeasureUnit = (unit >= 0 && unit <= LastMeasureUnit) ? unit : 1;

    MagneticGuides = profile.GetInt(Preference, "LineMag", 1);
    UsePrinterPage = profile.GetInt(Preference, "U_P_P", 0);
    DisplayPrecision = profile.GetInt(Preference, "Precision", 3);
    if (DisplayPrecision < 0)
        DisplayPrecision = 0;
    // A negative count of levels would make the document drop levels without end.
    UndoLevels = profile.GetInt(Preference, "Undo", 40);
    if (UndoLevels < 0)
        UndoLevels = 0;
    SnapTolerance = static_cast<uint8_t>(profile.GetInt(Preference, "Snap Tol", 5));
    // The grid step divides positions when they snap: a step of zero or less cannot be used.
    int32_t gridUnits = profile.GetInt(Preference, "Grid", DefaultGridUnits);
    if (gridUnits <= 0)
        gridUnits = DefaultGridUnits;
    GridStep = gridUnits / 10000.0;
    SnapGrid = profile.GetInt(Preference, "Snap Grid", 0);
    SnapMode = profile.GetInt(Preference, "Snap mode", 1);
    LoadCutResolution(profile);
    CopyCommentToRegion = profile.GetInt(Preference, "Copy Comment", 0);
    CopyGaugeletToRegion = profile.GetInt(Preference, "Copy Ruler", 0);
    PointTolerance = static_cast<uint8_t>(profile.GetInt(Preference, "ToleranceMovePoint", 3));
    DefaultPenWidth = profile.GetInt(Preference, "DefaultPenSize", 30);
    CurrentPenWidth = DefaultPenWidth;
    DragEnabled = profile.GetInt(Preference, "EnableDrag", 1);
    BitmapUndoImages = profile.GetInt(Preference, "NbImageUndo", 1);
    // "EnableBitmap" is stored for older readers only: the image count decides.
    BitmapUndoEnabled = BitmapUndoImages > 0 ? 1 : 0;
    PrinterHandlesPrint = profile.GetInt(Preference, "PrintF", 0);
    EmbedFonts = profile.GetInt(Preference, "Embedding", 0);
    ShowRegionOutlines = profile.GetInt(Preference, "EnableRegionB", 1);
    CompressImages = profile.GetInt(Preference, "Use Comp", 1);
    CompressionLevel = profile.GetInt(Preference, "Com Lev", -1);
    ArcTolerance = profile.GetInt(Preference, "TolArc", 32);
    SegmentTolerance = profile.GetInt(Preference, "TolSeg", 30);
}

StartToolOptions ReadStartToolOptions(const plat::Profile& profile)
{
    StartToolOptions options;
    options.cleanTolerance = profile.GetInt(Preference, "Clean Tol", 3);
    options.useClean = profile.GetInt(Preference, "Use Clean", 0);
    options.vectorOn = profile.GetInt(Preference, "VecOn", 0);

    options.registrationKind = profile.GetInt("Cut", "Reg", 1);
    if (options.registrationKind > 5)
        options.registrationKind = 1;

    options.dimensionPrecision = profile.GetInt("LineCote", "Precision", 3);
    options.dimensionUnit = profile.GetInt("LineCote", "Unit", 1);
    options.dimensionAdd = profile.GetInt("LineCote", "Add", 1);
    options.dimensionDynamic = profile.GetInt("LineCote", "Dynamic", 1);
    options.dimensionTextHeight = profile.GetInt("LineCote", "Dimension", 3000) / 10000.0;
    options.dimensionTrueType = profile.GetInt("LineCote", "TTpasAV", 0);
    options.dimensionFontName = profile.GetString("LineCote", "Name", "HELVE.VEX");
    return options;
}

bool UpdateInfoPictureCounter(plat::Profile& profile)
{
    int32_t count = profile.GetInt(Settings, "ShowNb", 0);
    bool show = false;
    if (count >= 0) {
        show = count == 0;
        count = (count + 1) % 100;
    }
    profile.WriteInt(Settings, "ShowCom", show ? 1 : 0);
    profile.WriteInt(Settings, "ShowNb", count);
    return show;
}

bool WriteFirstRunKeys(plat::Profile& profile, int32_t saveAsCode)
{
    const bool firstRun = profile.GetInt(Settings, "FirstTime", 1) == 1;
    profile.WriteInt(Settings, "FirstTime", 1);
    profile.WriteInt("Database", "MakeUpdate", 1);
    profile.WriteInt(Preference, "Check", 0);
    if (profile.GetInt(Settings, "FirstTimeGZR", 1) != 0) {
        profile.WriteInt("Database", "MakeUpdate", 0);
        if (saveAsCode >= 103 && saveAsCode <= 105)
            profile.WriteInt(Settings, "NoVersion", saveAsCode - 90);
        profile.WriteString(Settings, "Type", "Normal");
        profile.WriteString(Settings, "Langue", "Francais");
        profile.WriteInt(Preference, "Justification", 0);
    }
    return firstRun;
}

bool WritePreferencesBack(plat::Profile& profile)
{
    bool stored = true;
    stored &= profile.WriteUInt(Preference, "ColorP", CurrentPenColour);
    stored &= profile.WriteUInt(Preference, "ColorB", CurrentBrushColour);
    stored &= profile.WriteInt(Preference, "Measure", MeasureUnit);
    stored &= profile.WriteInt(Preference, "Precision", DisplayPrecision);
    stored &= profile.WriteInt(Preference, "Undo", UndoLevels);
    stored &= profile.WriteInt(Preference, "EnableBitmap", BitmapUndoEnabled);
    stored &= profile.WriteInt(Preference, "NbImageUndo", BitmapUndoImages);
    stored &= profile.WriteInt(Preference, "EnableDrag", DragEnabled);
    stored &= profile.WriteInt(Preference, "EnableRegionB", ShowRegionOutlines);
    stored &= profile.WriteInt(Preference, "Grid", GridUnits(GridStep));
    stored &= profile.WriteInt(Preference, "Snap Grid", SnapGrid);
    stored &= profile.WriteInt(Preference, "Snap mode", SnapMode);
    stored &= profile.WriteInt(Preference, "Embedding", EmbedFonts);
    stored &= SaveCutResolution(profile);
    stored &= profile.WriteInt(Settings, "FirstTime", 0);
    return stored;
}
