/*
 * Checks state that must already be right before start-up code runs: the first values of global
 * variables, the schema numbers carried by the registered classes, and the scroll lock state read
 * from a folder of keyboard lights. The first two are read without any set-up, so they rely on no
 * earlier test in the same process having changed them.
 */
#include "settings/StaticInit.h"

#include "AppTestFolder.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "platform/archive/Serializable.h"

#include <gtest/gtest.h>

TEST(StaticInit, ValuesStartAsTheProgramExpectsBeforeStartUp)
{
    // Pi / 10 is an angle of 18 degrees in radians.
    EXPECT_DOUBLE_EQ(BezierFitAngle, Pi / 10.0);
    // This is the four-letter text "NULL", not an empty string or a null pointer.
    EXPECT_EQ(OutputPortName, "NULL");
    for (const IPoint& point : {SortReferencePoint, ToolAnchorPoint, ToolCurrentPoint, ToolDownPixel}) {
        EXPECT_EQ(point.x, 0);
        EXPECT_EQ(point.y, 0);
    }
    // The matrix starts with all nine entries at zero. It is not the identity, so a point sent
    // through it before it is set would lose its position.
    const Matrice& GlobalMatrix = CurrentTextSettings().GlobalMatrix;
    const double entries[] = {GlobalMatrix.m00, GlobalMatrix.m01, GlobalMatrix.m02,
                              GlobalMatrix.m10, GlobalMatrix.m11, GlobalMatrix.m12,
                              GlobalMatrix.m20, GlobalMatrix.m21, GlobalMatrix.m22};
    for (double entry : entries)
        EXPECT_EQ(entry, 0.0);
    EXPECT_EQ(ExchangeFileFormat, "CALQUERIX Draw");
}

TEST(StaticInit, RegisteredClassesCarryTheirStartSchema)
{
    // Before any element is written, every versionable class reports the save-as code 105.
    const struct {
        const char* name;
        // A versionable class carries its number combined with the flag bit. The entries with 0
        // have neither, so both parts are compared at once.
        uint32_t schema;
    } classes[] = {
        {"EBitmap", 105 | plat::VersionableSchema},
        {"Clipboard", 0},
        {"CCalquerixCntrItem", 0},
        {"CShadow", 105 | plat::VersionableSchema},
        {"CDlgNewLogo", 105 | plat::VersionableSchema},
        {"SElem", 105 | plat::VersionableSchema},
        {"EShape", 105 | plat::VersionableSchema},
        {"EEllipse", 105 | plat::VersionableSchema},
        {"ECircle", 105 | plat::VersionableSchema},
        {"CSuperPath", 105 | plat::VersionableSchema},
        {"SGradient", 105 | plat::VersionableSchema},
        {"CLignesCotes", 105 | plat::VersionableSchema},
        {"CLogo", 105 | plat::VersionableSchema},
        {"EPath", 105 | plat::VersionableSchema},
        {"EPicture", 105 | plat::VersionableSchema},
        {"CRegistre", 105 | plat::VersionableSchema},
        {"CPointDrille", 105 | plat::VersionableSchema},
        {"CTemplate", 105 | plat::VersionableSchema},
        {"ETextLine", 105 | plat::VersionableSchema},
    };
    int registered = 0;
    for (const auto& c : classes) {
        // Classes join the registry as their subsystems are built; those present must agree.
        if (const plat::ClassInfo* info = plat::ClassRegistry::Find(c.name)) {
            EXPECT_EQ(info->schema, c.schema) << c.name;
            ++registered;
        }
    }
    // Absent classes are skipped above, so without this minimum the test would pass with an empty
    // registry.
    EXPECT_GE(registered, 2); // the element and shape bases at least
}

TEST(StaticInit, ScrollLockStateComesFromTheKeyboardLights)
{
    // A light is a sub-folder whose "brightness" file holds a number. The cases show that the
    // input number in front and the case of the name do not matter, that a lit caps lock does not
    // count, that any of the non-zero values gives 1, and that text which is no number gives 0.
    const struct {
        const char* light; // nullptr: no lights at all
        const char* brightness;
        int32_t state;
    } cases[] = {
        {nullptr, nullptr, 0},
        {"input3::capslock", "1", 0},
        {"input3::scrolllock", "0", 0},
        {"input3::scrolllock", "1", 1},
        {"input7::ScrollLock", "255", 1},
        {"input3::scrolllock", "garbage", 0},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the light of an earlier case from being found.
        AppTestFolder leds;
        if (c.light)
            AppTestFolder::Write(leds.Path() / c.light / "brightness", c.brightness);
        EXPECT_EQ(ReadScrollLockState(leds.Path().string()), c.state) << (c.light ? c.light : "none");
    }
    // A folder that cannot be read means the lock is off, not an error.
    EXPECT_EQ(ReadScrollLockState("/no/such/folder"), 0);
}
