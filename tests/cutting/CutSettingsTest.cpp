#include "cutting/elements/CutSettings.h"

#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CutSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("cut-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path ProfilePath() const { return folder_ / "Calquerix.ini"; }

private:
    ScopedGeometrySettings geometry_;
    std::filesystem::path folder_;
};

} // namespace

TEST(CutResolution, HoldsItsStartValueUntilTheProfileIsRead)
{
    EXPECT_EQ(CurrentGeometrySettings().CutResolution, 35);
}

TEST_F(CutSettingsTest, LoadsTheDefaultWhenTheProfileHasNone)
{
    plat::Profile profile(ProfilePath());
    LoadCutResolution(profile);
    EXPECT_EQ(CurrentGeometrySettings().CutResolution, 5);
}

TEST_F(CutSettingsTest, StoredValueRoundTripsThroughTheProfile)
{
    {
        plat::Profile profile(ProfilePath());
        EditGeometrySettings().CutResolution = 12;
        ASSERT_TRUE(SaveCutResolution(profile));
    }
    EditGeometrySettings().CutResolution = 35;
    plat::Profile reread(ProfilePath());
    EXPECT_EQ(reread.GetInt("resolution", "CUT RESOLUTION", -1), 12);
    LoadCutResolution(reread);
    EXPECT_EQ(CurrentGeometrySettings().CutResolution, 12);
}

TEST_F(CutSettingsTest, StoredValueIsBoundedWhenRead)
{
    struct Case {
        int32_t stored;
        int expected;
    };
    const Case cases[] = {
        {1000, 1000}, {1001, 1000}, {100000000, 1000},    {2147483647, 1000},
        {0, 0},       {-7, 0},      {-2147483647 - 1, 0}, {40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        plat::Profile profile(ProfilePath());
        ASSERT_TRUE(profile.WriteInt("Resolution", "Cut Resolution", c.stored));
        LoadCutResolution(profile);
        EXPECT_EQ(CurrentGeometrySettings().CutResolution, c.expected);
    }
}
