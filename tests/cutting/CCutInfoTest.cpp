// The job settings record kept in the profile section "PlotterInfo".

#include "cutting/elements/CCutInfo.h"

#include "app/AppTestFolder.h"
#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

namespace {

// Follows job settings from a CCutInfo into whole numbers in an ini file and back. SaveToProfile
// turns lengths into hundredths and LoadFromProfile divides them again, so a value may come back
// shortened; a missing key gives the field's default. The tests share a fixture whose folder holds
// the profile file, and they work in its section "PlotterInfo".
class JobSettings : public ::testing::Test {
protected:
    AppTestFolder folder;
    // Built from folder.Path(), so folder has to stay declared above it.
    plat::Profile profile{folder.Path() / "Calquerix.ini"};
};

TEST_F(JobSettings, EmptyProfileGivesTheDefaults)
{
    CCutInfo job;
    job.LoadFromProfile(profile);
    EXPECT_EQ(job.resolution, 5.0);
    EXPECT_EQ(job.speed, 30);
    // Red sits in the low byte: 184 + 124 * 256 + 4 * 65536 = 294072.
    EXPECT_EQ(job.jobColour, 294072); // red 184, green 124, blue 4
    EXPECT_EQ(job.allColours, 1);
    EXPECT_EQ(job.material, 14.0);
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.advance, 0);
    EXPECT_EQ(job.weed, 0);
    EXPECT_EQ(job.pressure, 100);
    EXPECT_EQ(job.cutDefault, 0);
    EXPECT_EQ(job.option, -1);
    EXPECT_EQ(job.weedSpacing, 0.25);
    EXPECT_EQ(job.depth, 1.0);
    EXPECT_EQ(job.height, 1.0);
    EXPECT_EQ(job.passes, 1);
    EXPECT_EQ(job.zSpeed, 10);
    EXPECT_EQ(job.xySpeed, 10);
    // Never stored: a job's own.
    EXPECT_EQ(job.colour, -1);
    EXPECT_EQ(job.panelNumber, -1);
    EXPECT_EQ(job.depthOverride, 0);
}

TEST_F(JobSettings, LengthsAreStoredAsTruncatedHundredths)
{
    struct Case {
        double value;
        int32_t stored;
        double loaded;
    };
    // 12.345 * 100 = 1234.5 is cut to 1234 and -1.9 to -1, both toward zero. 1e12 would overflow
    // 32 bits, so it stops at 2147483647.
    const Case cases[] = {
        {12.345, 1234, 12.34},
        {-0.019, -1, -0.01},
        {-1.0, -100, -1.0}, // was read back unsigned, as 42,949,671.96
        {1e12, 2147483647, 21474836.47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CCutInfo job;
        // From the second case on this reads what the case before saved, so the four lengths and
        // option are set again below.
        job.LoadFromProfile(profile);
        job.material = c.value;
        job.weedSpacing = c.value;
        job.depth = c.value;
        job.height = c.value;
        job.option = -1;
        ASSERT_TRUE(job.SaveToProfile(profile));
        for (const char* key : {"Materiel", "WeedSpacing", "Profondeur", "GravureHauteur"})
            EXPECT_EQ(profile.GetInt("PlotterInfo", key, 0), c.stored) << key;
        CCutInfo loaded;
        loaded.LoadFromProfile(profile);
        EXPECT_DOUBLE_EQ(loaded.material, c.loaded);
        EXPECT_DOUBLE_EQ(loaded.weedSpacing, c.loaded);
        EXPECT_DOUBLE_EQ(loaded.depth, c.loaded);
        EXPECT_DOUBLE_EQ(loaded.height, c.loaded);
        EXPECT_EQ(loaded.option, -1);
    }
}

TEST_F(JobSettings, StoredMinusHundredLoadsAsMinusOne)
{
    ASSERT_TRUE(profile.WriteInt("PlotterInfo", "Materiel", -100));
    // Resolution is stored without the factor of 100, so -3 stays -3 while the length -100 becomes
    // -1.
    ASSERT_TRUE(profile.WriteInt("PlotterInfo", "Resolution", -3));
    CCutInfo job;
    job.LoadFromProfile(profile);
    EXPECT_EQ(job.material, -1.0);
    EXPECT_EQ(job.resolution, -3.0);
}

TEST_F(JobSettings, EveryStoredFieldRoundTrips)
{
    CCutInfo job;
    // Not kept in hundredths: the fraction is dropped and 7 comes back.
    job.resolution = 7.9;
    job.speed = 45;
    job.jobColour = 0x00112233;
    job.allColours = 0;
    job.material = 24.5;
    job.copies = 3;
    job.advance = 1;
    job.weed = 1;
    job.cutDefault = 2;
    job.pressure = -1;
    job.option = 4;
    job.weedSpacing = 0.5;
    job.depth = 0.12;
    job.height = 0.75;
    job.passes = 6;
    job.zSpeed = 12;
    job.xySpeed = 34;
    // Differs from the default, so getting -1 back shows that it was left out.
    job.colour = 0xFF;
    ASSERT_TRUE(job.SaveToProfile(profile));
    // A second Profile on the same path depends on the written file, not on the first object's
    // memory.
    plat::Profile reread(profile.GetPath());
    CCutInfo loaded;
    loaded.LoadFromProfile(reread);
    EXPECT_EQ(loaded.resolution, 7.0);
    EXPECT_EQ(loaded.speed, 45);
    EXPECT_EQ(loaded.jobColour, 0x00112233);
    EXPECT_EQ(loaded.allColours, 0);
    EXPECT_EQ(loaded.material, 24.5);
    EXPECT_EQ(loaded.copies, 3);
    EXPECT_EQ(loaded.advance, 1);
    EXPECT_EQ(loaded.weed, 1);
    EXPECT_EQ(loaded.cutDefault, 2);
    EXPECT_EQ(loaded.pressure, -1);
    EXPECT_EQ(loaded.option, 4);
    EXPECT_EQ(loaded.weedSpacing, 0.5);
    EXPECT_EQ(loaded.depth, 0.12);
    EXPECT_EQ(loaded.height, 0.75);
    EXPECT_EQ(loaded.passes, 6);
    EXPECT_EQ(loaded.zSpeed, 12);
    EXPECT_EQ(loaded.xySpeed, 34);
    EXPECT_EQ(loaded.colour, -1); // not stored
    // One key per stored field, so storing another field changes this count.
    EXPECT_EQ(reread.GetKeys("PlotterInfo").size(), 17u);
}

} // namespace
