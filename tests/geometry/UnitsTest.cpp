/*
 * Checks the arithmetic that turns document units into lengths a user reads, and the text written
 * for them. The conversions are plain functions of value, divisor and unit number, so most tests
 * run a table of cases through them. The last test works on shared geometry settings instead, and
 * relies on finding them at their starting values.
 */
#include "geometry/Units.h"

#include "platform/system/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitConversion, ConvertsEachDisplayUnitToDocumentUnitsAndBack)
{
    // The pixel case takes its expected value from the screen at run time, so the table holds on
    // any resolution.
    const double dpi = plat::system::ScreenPixelsPerInchX();
    ASSERT_GT(dpi, 0.0);
    const struct {
        int unit;
        double perInch; // display units in one inch
    } cases[] = {{0, 2.54}, {1, 1.0}, {2, 72.0}, {3, 6.0}, {4, dpi}, {5, 25.4}};
    for (const auto& c : cases) {
        EXPECT_NEAR(UnitToInternal(c.perInch, DocUnitsPerInch, c.unit), 10000.0, 1e-9) << c.unit;
        EXPECT_NEAR(InternalToUnit(10000.0, DocUnitsPerInch, c.unit), c.perInch, 1e-12) << c.unit;
        EXPECT_NEAR(InternalToUnit(UnitToInternal(3.25, DocUnitsPerInch, c.unit), DocUnitsPerInch, c.unit),
                    3.25, 1e-12)
            << c.unit;
    }
    // Half an inch: 5000 / 10000 * 72 = 36 points.
    EXPECT_DOUBLE_EQ(InternalToUnit(5000, 10000, 2), 36.0);
    EXPECT_DOUBLE_EQ(InternalToUnit(2, 1, 5), 50.8); // a value already in inches
}

TEST(UnitConversion, GivesZeroForAnUnknownUnit)
{
    // 6 is the first number past the known units and -1 the last one below them.
    for (const int unit : {6, -1}) {
        EXPECT_EQ(UnitToInternal(12.0, DocUnitsPerInch, unit), 0.0);
        EXPECT_EQ(InternalToUnit(12.0, DocUnitsPerInch, unit), 0.0);
        EXPECT_EQ(GetUnitName(unit), "");
    }
    // A divisor of 0 with a known unit gives 0 here, whereas ConvertInchesToUnit counts it as 1.
    EXPECT_EQ(InternalToUnit(12.0, 0.0, 1), 0.0);
}

TEST(GetUnitName, NamesEachDisplayUnit)
{
    const char* expected[] = {"cm", "\"", "Point", "Picas", "Pixel", "mm"};
    for (int unit = 0; unit < 6; ++unit)
        EXPECT_EQ(GetUnitName(unit), expected[unit]) << unit;
}

TEST(ConvertInchesToUnit, ExpressesAScaledLengthInTheRealWorldUnit)
{
    const struct {
        double scale;
        int realUnit;
        double expected;
        const char* suffix;
    } cases[] = {
        {0.0, 0, 0.0, ""},     {1.0, 0, 12.0, "\""}, {1.0, 1, 1.0, "'"},   {1.0, 2, 30.48, "cm"},
        {1.0, 3, 0.3048, "m"}, {1.0, 7, 12.0, ""},   {2.0, 0, 24.0, "\""},
    };
    for (const auto& c : cases) {
        // Both outputs start with values that no case expects, so an output left unwritten shows.
        double result = -1.0;
        std::string suffix = "left over";
        // 120000 / 10000 is 12 inches before scaling, hence 1 foot or 30.48 cm. Unit 7 is unknown
        // and keeps the inches without a suffix; a scale of 0 gives 0 and no suffix.
        ConvertInchesToUnit(120000.0, 10000.0, c.scale, c.realUnit, result, suffix);
        EXPECT_NEAR(result, c.expected, 1e-12) << c.realUnit;
        EXPECT_EQ(suffix, c.suffix) << c.realUnit;
    }
    double result = 0.0;
    std::string suffix;
    ConvertInchesToUnit(12.0, 0.0, 1.0, 0, result, suffix); // a divisor of 0 counts as 1
    EXPECT_DOUBLE_EQ(result, 12.0);
}

TEST(FormatNumber, WritesTheDecimalsAndOneSpace)
{
    // 9 and -1 decimals both fall back to 2, while 0 and 5 are taken as given.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {3.14159, 2, "3.14 "}, {3.14159, 9, "3.14 "}, {3.14159, -1, "3.14 "},
        {3.14159, 0, "3 "},    {2.5, 5, "2.50000 "},  {-1234567.891, 1, "-1234567.9 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(MeasureUnit, StartsInInchesAndFollowsTheSetterForTheTimeOfAScope)
{
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 1);
    {
        // The inner braces end this object's life before the checks that follow them.
        const ScopedGeometrySettings settings;
        SetMeasureUnit(5);
        EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 5);
        EditGeometrySettings().CutResolution = 9;
    }
    // The scope puts back every value it found.
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 1);
    EXPECT_EQ(CurrentGeometrySettings().CutResolution, CutResolutionAtStart);
    EXPECT_DOUBLE_EQ(CentimetresToInches(2.54), 1.0);
}

} // namespace
