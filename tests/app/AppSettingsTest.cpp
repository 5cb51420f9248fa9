/*
 * Checks how preferences, tool options and first-run keys pass between a profile and the running
 * program. A typical case stores a few keys, scrambles the settings, calls ReadPreferences and
 * compares what the settings then hold; the write-back cases go on to WritePreferencesBack and
 * look at the keys or read them again. The counter, tool option and first-run cases work on the
 * profile alone. The settings live outside the fixture and are reached through free functions.
 */
#include "app/AppSettings.h"

#include "AppTestFolder.h"
#include "cutting/elements/CutSettings.h"
#include "geometry/GeometrySettings.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Preferences : public ::testing::Test {
protected:
    // Every value away from its default, so that a value the reader forgets shows.
    void Scramble()
    {
        EditSettings().currentPenColour = EditSettings().currentBrushColour = 0x123456;
        // The reader sets the style to 0 when pen and brush are both white and otherwise leaves it
        // alone, so 3 tells an untouched style from a reset one.
        EditSettings().currentPenStyle = 3;
        // No test below expects -7, so a field the reader skips cannot pass by chance.
        EditSettings().defaultPenWidth = EditSettings().currentPenWidth = -7;
        EditGeometrySettings().MeasureUnit = 4;
        EditSettings().magneticGuides = EditSettings().usePrinterPage = EditSettings().displayPrecision =
            EditSettings().undoLevels = -7;
        EditSettings().snapTolerance = EditSettings().pointTolerance = 77;
        EditSettings().gridStep = -7.0;
        EditSettings().snapGrid = EditSettings().snapMode = EditSettings().dragEnabled =
            EditSettings().bitmapUndoImages = EditSettings().bitmapUndoEnabled = -7;
        EditGeometrySettings().CutResolution = EditSettings().arcTolerance = EditSettings().segmentTolerance =
            -7;
        EditSettings().copyCommentToRegion = EditSettings().copyGaugeletToRegion =
            EditSettings().printerHandlesPrint = EditSettings().embedFonts = -7;
        EditSettings().showRegionOutlines = EditSettings().compressImages = EditSettings().compressionLevel =
            -7;
    }

    ScopedSettings settings_;
    // The measuring unit and the cut resolution the preferences carry too.
    ScopedGeometrySettings geometry_;
    // Must stay above the profile: members are built in declaration order, and the profile takes
    // its path from this folder.
    AppTestFolder folder;
    plat::Profile profile{folder.Path() / "Calquerix.ini"};
};

// One row of a settings table. The getter returns double so that integers, colours and real values
// fit one type; a double holds any 32-bit integer exactly, so comparing with equality stays valid.
struct Expected {
    const char* name;
    std::function<double()> actual;
    double value;
};

void ExpectAll(const std::vector<Expected>& cases)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, and the
    // name tells them apart.
    for (const Expected& c : cases)
        EXPECT_EQ(c.actual(), c.value) << c.name;
}

} // namespace

// With no key stored, the fields take the reader's fallbacks. The pen style has none: the default
// colours are both 0, not white, so the scrambled 3 survives.
TEST_F(Preferences, EmptyProfileGivesEveryDefault)
{
    Scramble();
    ReadPreferences(profile);

    ExpectAll({
        {"CurrentPenColour", [] { return CurrentSettings().currentPenColour; }, 0},
        {"CurrentBrushColour", [] { return CurrentSettings().currentBrushColour; }, 0},
        {"CurrentPenStyle (kept)", [] { return CurrentSettings().currentPenStyle; }, 3},
        {"MeasureUnit", [] { return CurrentGeometrySettings().MeasureUnit; }, 1},
        {"MagneticGuides", [] { return CurrentSettings().magneticGuides; }, 1},
        {"UsePrinterPage", [] { return CurrentSettings().usePrinterPage; }, 0},
        {"DisplayPrecision", [] { return CurrentSettings().displayPrecision; }, 3},
        {"UndoLevels", [] { return CurrentSettings().undoLevels; }, 40},
        {"BitmapUndoEnabled", [] { return CurrentSettings().bitmapUndoEnabled; }, 1},
        {"SnapTolerance", [] { return CurrentSettings().snapTolerance; }, 5},
        {"GridStep", [] { return CurrentSettings().gridStep; }, 1.0},
        {"SnapGrid", [] { return CurrentSettings().snapGrid; }, 0},
        {"SnapMode", [] { return CurrentSettings().snapMode; }, 1},
        {"CutResolution", [] { return CurrentGeometrySettings().CutResolution; }, 5},
        {"CopyCommentToRegion", [] { return CurrentSettings().copyCommentToRegion; }, 0},
        {"CopyGaugeletToRegion", [] { return CurrentSettings().copyGaugeletToRegion; }, 0},
        {"PointTolerance", [] { return CurrentSettings().pointTolerance; }, 3},
        {"DefaultPenWidth", [] { return CurrentSettings().defaultPenWidth; }, 30},
        {"CurrentPenWidth", [] { return CurrentSettings().currentPenWidth; }, 30},
        {"DragEnabled", [] { return CurrentSettings().dragEnabled; }, 1},
        {"BitmapUndoImages", [] { return CurrentSettings().bitmapUndoImages; }, 1},
        {"PrinterHandlesPrint", [] { return CurrentSettings().printerHandlesPrint; }, 0},
        {"EmbedFonts", [] { return CurrentSettings().embedFonts; }, 0},
        {"ShowRegionOutlines", [] { return CurrentSettings().showRegionOutlines; }, 1},
        {"CompressImages", [] { return CurrentSettings().compressImages; }, 1},
        {"CompressionLevel", [] { return CurrentSettings().compressionLevel; }, -1},
        {"ArcTolerance", [] { return CurrentSettings().arcTolerance; }, 32},
        {"SegmentTolerance", [] { return CurrentSettings().segmentTolerance; }, 30},
    });
    EXPECT_TRUE(profile.GetSections().empty()); // reading writes nothing
}

TEST_F(Preferences, StoredValuesAreReadWithTheirRules)
{
    // Grid is stored in ten-thousandths: 5000 / 10000 = 0.5, while zero or a negative step falls
    // back to 1.0. Negative precision and undo counts become 0; units 9 and -1 become 1, the
    // default. The snap tolerance keeps just its low byte: 300 - 256 = 44.
    const struct {
        const char* section;
        const char* key;
        int32_t stored;
        const char* name;
        std::function<double()> actual;
        double value;
    } cases[] = {
        {"Preference", "Precision", -2, "negative precision",
         [] { return CurrentSettings().displayPrecision; }, 0},
        {"Preference", "Precision", 5, "precision", [] { return CurrentSettings().displayPrecision; }, 5},
        {"Preference", "Grid", 5000, "half-inch grid", [] { return CurrentSettings().gridStep; }, 0.5},
        {"Preference", "Grid", 0, "zero grid", [] { return CurrentSettings().gridStep; }, 1.0},
        {"Preference", "Grid", -100, "negative grid", [] { return CurrentSettings().gridStep; }, 1.0},
        {"Preference", "Measure", 5, "mm", [] { return CurrentGeometrySettings().MeasureUnit; }, 5},
        {"Preference", "Measure", 0, "cm", [] { return CurrentGeometrySettings().MeasureUnit; }, 0},
        {"Preference", "Measure", 9, "unknown unit", [] { return CurrentGeometrySettings().MeasureUnit; }, 1},
        {"Preference", "Measure", -1, "negative unit", [] { return CurrentGeometrySettings().MeasureUnit; },
         1},
        {"Preference", "Undo", -3, "negative undo", [] { return CurrentSettings().undoLevels; }, 0},
        {"Preference", "Undo", 0, "no undo", [] { return CurrentSettings().undoLevels; }, 0},
        {"Preference", "Snap Tol", 300, "snap tolerance low byte",
         [] { return CurrentSettings().snapTolerance; }, 44},
        {"Preference", "ToleranceMovePoint", 250, "point tolerance",
         [] { return CurrentSettings().pointTolerance; }, 250},
        {"Preference", "DefaultPenSize", 120, "current pen width",
         [] { return CurrentSettings().currentPenWidth; }, 120},
        {"Preference", "NbImageUndo", 0, "bitmap undo off",
         [] { return CurrentSettings().bitmapUndoEnabled; }, 0},
        {"Preference", "NbImageUndo", 3, "bitmap undo on", [] { return CurrentSettings().bitmapUndoEnabled; },
         1},
        {"Resolution", "Cut Resolution", 0, "cut resolution",
         [] { return CurrentGeometrySettings().CutResolution; }, 0},
        {"PREFERENCE", "com lev", -9, "keys without regard to case",
         [] { return CurrentSettings().compressionLevel; }, -9},
    };
    for (const auto& c : cases) {
        // Leaves the row's key as the only one stored, so no earlier row can influence the read.
        profile.DeleteAll();
        profile.WriteInt(c.section, c.key, c.stored);
        // Without this, a value left by the previous row could hide a reader that no longer sets
        // the field, as with the two undo rows that both expect 0.
        Scramble();
        ReadPreferences(profile);
        EXPECT_EQ(c.actual(), c.value) << c.name;
    }
}

// The rule needs both colours at 0xFFFFFF: the pen then becomes 0 with style 0, and the brush
// stays white. With only one of them white, both colours are kept as stored.
TEST_F(Preferences, WhiteOnWhiteStartsWithABlackSolidPen)
{
    const struct {
        uint32_t pen, brush;
        uint32_t expectedPen, expectedStyle;
    } cases[] = {
        {0xFFFFFF, 0xFFFFFF, 0, 0},
        {0xFFFFFF, 0x0000FF, 0xFFFFFF, 3},
        {0x00FF00, 0xFFFFFF, 0x00FF00, 3},
    };
    for (const auto& c : cases) {
        profile.WriteUInt("Preference", "ColorP", c.pen);
        profile.WriteUInt("Preference", "ColorB", c.brush);
        // Puts the style back to 3 after the first row has turned it to 0, so the later rows can
        // show that it is left alone.
        Scramble();
        ReadPreferences(profile);
        EXPECT_EQ(CurrentSettings().currentPenColour, c.expectedPen);
        EXPECT_EQ(CurrentSettings().currentBrushColour, c.brush);
        EXPECT_EQ(CurrentSettings().currentPenStyle, c.expectedStyle);
    }
}

// The stored switch says on but the image count is 0, and the count wins. Writing back stores the
// corrected 0, so the two keys agree at the next start.
TEST_F(Preferences, BitmapUndoFollowsTheImageCountAndIsWrittenBack)
{
    profile.WriteInt("Preference", "EnableBitmap", 1);
    profile.WriteInt("Preference", "NbImageUndo", 0);
    ReadPreferences(profile);
    EXPECT_EQ(CurrentSettings().bitmapUndoEnabled, 0);

    ASSERT_TRUE(WritePreferencesBack(profile));
    EXPECT_EQ(profile.GetInt("Preference", "EnableBitmap", -1), 0);
}

TEST_F(Preferences, WriteBackRoundTripsAndTouchesOnlyItsKeys)
{
    profile.WriteInt("Settings", "FirstTime", 1);
    ReadPreferences(profile);
    EditSettings().currentPenColour = 0x0000FF;
    EditSettings().currentBrushColour = 0xFFFFFF;
    EditGeometrySettings().MeasureUnit = 5;
    EditSettings().displayPrecision = 2;
    EditSettings().undoLevels = 12;
    EditSettings().bitmapUndoImages = 4;
    EditSettings().bitmapUndoEnabled = 1;
    EditSettings().dragEnabled = 0;
    EditSettings().showRegionOutlines = 0;
    EditSettings().gridStep = 0.0029; // 28.999... units when multiplied back
    EditSettings().snapGrid = 1;
    EditSettings().snapMode = 0;
    EditSettings().embedFonts = 1;
    EditGeometrySettings().CutResolution = 9;
    // Values that only their dialogs write.
    EditSettings().magneticGuides = 0;
    EditSettings().arcTolerance = 77;

    ASSERT_TRUE(WritePreferencesBack(profile));
    // The write rounds: cutting off the fraction would store 28. Reading 29 / 10000 gives back
    // exactly 0.0029.
    EXPECT_EQ(profile.GetInt("Preference", "Grid", 0), 29);
    // The fallback of 1 makes a missing key fail too. WriteFirstRunKeys looks at this flag, and 0
    // marks the first run as over.
    EXPECT_EQ(profile.GetInt("Settings", "FirstTime", 1), 0);
    // The key must be absent, not merely hold some value. The loop below then reads the defaults 1
    // and 32 instead of the 0 and 77 set above.
    EXPECT_FALSE(profile.Find("Preference", "LineMag"));
    EXPECT_FALSE(profile.Find("Preference", "TolArc"));

    // The next start, several starts in a row, reads the same values back.
    for (int run = 0; run < 3; ++run) {
        // A new object on the same path, so the values come from what was written out and not from
        // the first profile's memory.
        plat::Profile nextStart(profile.GetPath());
        Scramble();
        ReadPreferences(nextStart);
        ExpectAll({
            {"CurrentPenColour", [] { return CurrentSettings().currentPenColour; }, 0x0000FF},
            {"CurrentBrushColour", [] { return CurrentSettings().currentBrushColour; }, 0xFFFFFF},
            {"MeasureUnit", [] { return CurrentGeometrySettings().MeasureUnit; }, 5},
            {"DisplayPrecision", [] { return CurrentSettings().displayPrecision; }, 2},
            {"UndoLevels", [] { return CurrentSettings().undoLevels; }, 12},
            {"BitmapUndoImages", [] { return CurrentSettings().bitmapUndoImages; }, 4},
            {"BitmapUndoEnabled", [] { return CurrentSettings().bitmapUndoEnabled; }, 1},
            {"DragEnabled", [] { return CurrentSettings().dragEnabled; }, 0},
            {"ShowRegionOutlines", [] { return CurrentSettings().showRegionOutlines; }, 0},
            {"GridStep", [] { return CurrentSettings().gridStep; }, 0.0029},
            {"SnapGrid", [] { return CurrentSettings().snapGrid; }, 1},
            {"SnapMode", [] { return CurrentSettings().snapMode; }, 0},
            {"EmbedFonts", [] { return CurrentSettings().embedFonts; }, 1},
            {"CutResolution", [] { return CurrentGeometrySettings().CutResolution; }, 9},
            {"MagneticGuides", [] { return CurrentSettings().magneticGuides; }, 1},
            {"ArcTolerance", [] { return CurrentSettings().arcTolerance; }, 32},
        });
        // Feeds each run's result to the next, so a value that lost a little at every write would
        // show by the second run.
        ASSERT_TRUE(WritePreferencesBack(nextStart));
    }
}

TEST_F(Preferences, WriteBackReportsAProfileThatCannotBeWritten)
{
    // A plain file stands where the parent folder is needed, so the profile cannot be created
    // whatever rights the user has.
    AppTestFolder::Write(folder.Path() / "plain", "a file where the profile's folder should be");
    plat::Profile unwritable(folder.Path() / "plain" / "Calquerix.ini");
    EXPECT_FALSE(WritePreferencesBack(unwritable));
}

// ShowNb runs from 0 to 99: the picture shows at 0, and 99 wraps to 0, so it comes back a hundred
// starts later. A missing key counts as 0. The negative values neither show the picture nor
// advance.
TEST_F(Preferences, InfoPictureShowsAtTheFirstAndEveryHundredthStart)
{
    const struct {
        const char* stored; // nullptr: key absent
        bool shown;
        int32_t next;
    } cases[] = {
        {nullptr, true, 1}, {"0", true, 1},    {"1", false, 2},   {"98", false, 99},
        {"99", false, 0},   {"-1", false, -1}, {"-5", false, -5},
    };
    for (const auto& c : cases) {
        profile.DeleteAll();
        if (c.stored)
            profile.WriteString("Settings", "ShowNb", c.stored);
        EXPECT_EQ(UpdateInfoPictureCounter(profile), c.shown) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(profile.GetInt("Settings", "ShowCom", -9), c.shown ? 1 : 0);
        // The fallback -9 is in no row, so it can only mean that the call left the key unwritten.
        EXPECT_EQ(profile.GetInt("Settings", "ShowNb", -9), c.next);
    }
}

TEST_F(Preferences, ToolOptionsTakeDefaultsAndTheMarkKindRule)
{
    StartToolOptions options = ReadStartToolOptions(profile);
    EXPECT_EQ(options.cleanTolerance, 3);
    EXPECT_EQ(options.useClean, 0);
    EXPECT_EQ(options.vectorOn, 0);
    EXPECT_EQ(options.registrationKind, 1);
    EXPECT_EQ(options.dimensionPrecision, 3);
    EXPECT_EQ(options.dimensionUnit, 1);
    EXPECT_EQ(options.dimensionAdd, 1);
    EXPECT_EQ(options.dimensionDynamic, 1);
    EXPECT_DOUBLE_EQ(options.dimensionTextHeight, 0.3);
    EXPECT_EQ(options.dimensionTrueType, 0);
    EXPECT_EQ(options.dimensionFontName, "HELVE.VEX");

    // Kinds 0 and 5 are kept, while 6 and 9 go back to the default 1: the upper limit is 5.
    const struct {
        int32_t stored, kind;
    } kinds[] = {{9, 1}, {6, 1}, {5, 5}, {0, 0}};
    for (const auto& k : kinds) {
        profile.WriteInt("Cut", "Reg", k.stored);
        EXPECT_EQ(ReadStartToolOptions(profile).registrationKind, k.kind) << k.stored;
    }

    // The text height uses the grid's scale, 5000 / 10000 = 0.5; the font name is taken as stored,
    // space included.
    profile.WriteInt("LineCote", "Dimension", 5000);
    profile.WriteString("LineCote", "Name", "Arial Gras");
    options = ReadStartToolOptions(profile);
    EXPECT_DOUBLE_EQ(options.dimensionTextHeight, 0.5);
    EXPECT_EQ(options.dimensionFontName, "Arial Gras");
}

// A missing FirstTime counts as a first run, and the call leaves it at 1 until a write-back sets
// 0. MakeUpdate is the opposite of the answer: 0 on a first run, 1 on a later start.
TEST_F(Preferences, FirstRunKeysTellTheNextStartAndTheLogoLibrary)
{
    EXPECT_TRUE(WriteFirstRunKeys(profile, 105));
    EXPECT_EQ(profile.GetInt("Settings", "FirstTime", -9), 1);
    EXPECT_EQ(profile.GetInt("Database", "MakeUpdate", -9), 0);
    EXPECT_EQ(profile.GetInt("Preference", "Check", -9), 0);
    EXPECT_EQ(profile.GetInt("Settings", "NoVersion", -9), 15);
    EXPECT_EQ(profile.GetString("Settings", "Type"), "Normal");
    EXPECT_EQ(profile.GetString("Settings", "Langue"), "Francais");
    EXPECT_EQ(profile.GetInt("Preference", "Justification", -9), 0);
    // The run did not end normally: the next start is a first run again.
    EXPECT_TRUE(WriteFirstRunKeys(profile, 105));

    // Also removes the NoVersion and Langue keys written above, so finding them absent below shows
    // that a later start does not write them.
    profile.DeleteAll();
    profile.WriteInt("Settings", "FirstTime", 0);
    profile.WriteInt("Settings", "FirstTimeGZR", 0);
    EXPECT_FALSE(WriteFirstRunKeys(profile, 105));
    EXPECT_EQ(profile.GetInt("Database", "MakeUpdate", -9), 1);
    EXPECT_FALSE(profile.Find("Settings", "NoVersion"));
    EXPECT_FALSE(profile.Find("Settings", "Langue"));

    // Codes 104 and 103 give 14 and 13, as 105 gave 15. Code 100 stores no number: -9 is the
    // fallback for an absent key.
    const struct {
        int32_t code, version;
    } versions[] = {{104, 14}, {103, 13}, {100, -9}};
    for (const auto& v : versions) {
        profile.DeleteAll();
        WriteFirstRunKeys(profile, v.code);
        EXPECT_EQ(profile.GetInt("Settings", "NoVersion", -9), v.version) << v.code;
    }
}
