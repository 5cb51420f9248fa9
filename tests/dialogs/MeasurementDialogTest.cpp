// The measurement dialog: its rows and statistics, the bytes of its export, and the add flag
// that survives however the dialog closes.

#include "dialogs/DMesureData.h"
#include "pathops/MeasurementReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"
#include "tools/elements/CMesureInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

DMesureData::Records Make(std::initializer_list<std::array<double, 3>> values)
{
    DMesureData::Records records;
    for (const auto& [length, area, angle] : values) {
        auto record = std::make_unique<CMesureInfo>();
        record->m_length = length;
        record->m_area = area;
        record->m_angle = angle;
        records.push_back(std::move(record));
    }
    return records;
}

TEST(MeasurementDialog, StatisticsCountOnlyMeasuredSurfacesAndAngles)
{
    struct Case {
        const char* name;
        DMesureData::Records records;
        std::vector<std::string> rows; // length, surface, angle
    };
    Case cases[] = {
        {"surface of one, angle of the other",
         Make({{2, 4, 0}, {4, 0, 30}}),
         {"Longueur\t3.000\t 1.000\t 2.000\t4.000\t6.000", "Surface\t4.000\t 0.000\t 4.000\t 4.000\t4.000",
          "Angle\t30.000\t 0.000\t 30.000\t 30.000\t30.000"}},
        {"the first record's surface is a minimum like any other",
         Make({{1, 2, 10}, {1, 6, 0}, {1, -3, 20}}),
         {"Longueur\t1.000\t 0.000\t 1.000\t1.000\t3.000", "Surface\t4.000\t 4.000\t 2.000\t 6.000\t8.000",
          "Angle\t15.000\t 25.000\t 10.000\t 20.000\t30.000"}},
        {"no records",
         Make({}),
         {"Longueur\t0.000\t -1.000\t 0.000\t0.000\t0.000", "Surface\t0.000\t -1.000\t 0.000\t 0.000\t0.000",
          "Angle\t0.000\t -1.000\t 0.000\t 0.000\t0.000"}},
        {"nothing measured but lengths",
         Make({{5, 0, 0}}),
         {"Longueur\t5.000\t 0.000\t 5.000\t5.000\t5.000", "Surface\t0.000\t -1.000\t 0.000\t 0.000\t0.000",
          "Angle\t0.000\t -1.000\t 0.000\t 0.000\t0.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = DMesureData::FormatStatistics(c.records);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], "\tMoyenne\tVariance\tMinimum\tMaximum\tSomme");
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows);
    }
}

// Population variances, by hand: lengths 1, 2, 3, 6 have mean 3 and squares 4 + 1 + 0 + 9;
// the surfaces 2 and 6 (the 0 and the -1 were not measured) mean 4, squares 4 + 4; one angle has
// no spread; a column with nothing measured has the variance -1.
TEST(MeasurementDialog, VariancesAreThoseOfThePopulationOfMeasuredValues)
{
    struct Case {
        const char* name;
        DMesureData::Records records;
        double length, surface, angle;
    };
    Case cases[] = {
        {"four records", Make({{1, 2, 0}, {2, 0, 45}, {3, 6, 0}, {6, -1, 0}}), 14.0 / 4, 8.0 / 2, 0.0},
        {"nothing measured but lengths", Make({{5, 0, 0}, {7, 0, 0}}), 1.0, -1.0, -1.0},
        {"no records", Make({}), -1.0, -1.0, -1.0},
        {"angles about their own mean", Make({{1, 0, 10}, {1, 0, 20}, {1, 0, 60}}), 0.0, -1.0,
         (400.0 + 100.0 + 900.0) / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DMesureData::Variances variances = DMesureData::ComputeVariances(c.records);
        EXPECT_DOUBLE_EQ(variances.length, c.length);
        EXPECT_DOUBLE_EQ(variances.surface, c.surface);
        EXPECT_DOUBLE_EQ(variances.angle, c.angle);
    }
}

TEST(MeasurementDialog, OpensWithNumberedRowsAndTheStatistics)
{
    DMesureData::Records records = Make({{2, 4, 0}, {4, 0, 30}});
    DMesureData dialog(&records);
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* rows = dialog.Item<plat::ui::ListBox>(DMesureData::IDC_ROWS);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(rows->GetText(0), "01\t2.000\t4.000\t0.000");
    EXPECT_EQ(rows->GetText(1), "02\t4.000\t0.000\t30.000");
    auto* statistics = dialog.Item<plat::ui::ListBox>(DMesureData::IDC_STATISTICS);
    ASSERT_EQ(statistics->GetCount(), 4);
    EXPECT_EQ(statistics->GetText(1), "Longueur\t3.000\t 1.000\t 2.000\t4.000\t6.000");
}

class MeasurementExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("measure-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    plat::ui::ScriptedResponder messages;
};

TEST_F(MeasurementExport, WritesAWindowsHeaderAndRowsEachFollowedByABlank)
{
    const fs::path path = folder_ / "Export.txt";
    std::ofstream(path) << "an older and much longer export that must not survive at the end of the file\n";
    DMesureData::Records records = Make({{1.5, 2, 0}, {10, 0, 45}, {123.4567, 8.25, 90}});
    FileChoice chooser(path.string());
    DMesureData dialog(&records);
    dialog.OnInitDialog();
    dialog.ClickButton(DMesureData::IDC_EXPORT);

    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(chooser.requests[0].saving);
    EXPECT_EQ(chooser.requests[0].fileName, "Export");
    EXPECT_EQ(chooser.requests[0].defaultExtension, "txt");
    const std::string expected = std::string("Num\xE9ro\t Longueur \tSurface \t Angle\n") + " 01  \t" +
                                 std::string(18, ' ') + "1.500  \t" + std::string(13, ' ') + "2.000  \t" +
                                 std::string(11, ' ') + "0.000\n " + " 02  \t" + std::string(17, ' ') +
                                 "10.000  \t" + std::string(13, ' ') + "0.000  \t" + std::string(10, ' ') +
                                 "45.000\n " + " 03  \t" + std::string(16, ' ') + "123.457  \t" +
                                 std::string(13, ' ') + "8.250  \t" + std::string(10, ' ') + "90.000\n ";
    EXPECT_EQ(Read(path), expected);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(dialog.GetResult(), 0); // the dialog stays open
}

TEST_F(MeasurementExport, CancelWritesNothingAndAnUnwritableFileIsReported)
{
    DMesureData::Records records = Make({{1, 1, 1}});
    {
        FileChoice cancel(std::nullopt);
        DMesureData dialog(&records);
        dialog.OnInitDialog();
        EXPECT_FALSE(dialog.OnExport());
        EXPECT_TRUE(fs::is_empty(folder_));
    }
    {
        FileChoice nowhere((folder_ / "missing" / "Export.txt").string());
        DMesureData dialog(&records);
        dialog.OnInitDialog();
        EXPECT_FALSE(dialog.OnExport());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("Export.txt"), std::string::npos);
        EXPECT_EQ(dialog.GetResult(), 0);
    }
}

TEST(MeasurementDialog, AddStaysSetWhenTheDialogIsCancelled)
{
    DMesureData::Records records = Make({{1, 0, 0}});
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press);
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<DMesureData>([press](DMesureData& dialog) {
                if (press)
                    dialog.ClickButton(DMesureData::IDC_ADD);
                EXPECT_EQ(dialog.GetResult(), 0);
                return plat::ui::Dialog::IDCANCEL;
            }));
        InstallMeasurementDialog();
        EXPECT_EQ(ShowMeasurementDialog(records), press);
        plat::ui::Dialog::SetModalRunner({});
        ShowMeasurementDialog = nullptr;
    }
}

} // namespace
