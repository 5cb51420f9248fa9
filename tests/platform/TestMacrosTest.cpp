// The tests' own forms of GoogleTest's registration and check macros (support/TestMacros.h): a
// check that fails is reported once, as the kind of failure it is, with GoogleTest's text and the
// message streamed after it, and one that passes reports nothing. What these tests find is
// reported through GoogleTest's own AssertHelper, not through the forms they test.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void Require(bool holds, const std::string& what)
{
    if (!holds)
        testing::internal::AssertHelper(testing::TestPartResult::kNonFatalFailure, __FILE__, __LINE__,
                                        what.c_str()) = testing::Message();
}

std::string FailingDescription(int value)
{
    EXPECT_EQ(value, 0) << "inner";
    return "described";
}

struct MacroCase {
    const char* name;
    std::function<void()> run;
    // The kind and a part of the text of each failure reported, in order.
    std::vector<std::pair<testing::TestPartResult::Type, std::string>> failures;
};

using testing::TestPartResult;

TEST(TestMacros, ChecksReportTheirFailuresWithGoogleTestsTextAndTheStreamedMessage)
{
    const int seven = 7;
    const MacroCase cases[] = {
        {"passing checks",
         [] {
             EXPECT_EQ(1, 1);
             EXPECT_TRUE(true);
             EXPECT_NEAR(1.0, 1.1, 0.5);
         },
         {}},
        {"EXPECT_EQ with a message",
         [&] { EXPECT_EQ(1, 2) << "at " << seven; },
         {{TestPartResult::kNonFatalFailure, "Expected equality of these values:\n  1\n  2\nat 7"}}},
        {"EXPECT_TRUE",
         [] { EXPECT_TRUE(1 > 2); },
         {{TestPartResult::kNonFatalFailure, "Value of: 1 > 2\n  Actual: false\nExpected: true"}}},
        {"EXPECT_FALSE with a manipulator",
         [] { EXPECT_FALSE(true) << "line" << std::endl; },
         {{TestPartResult::kNonFatalFailure, "Expected: false\nline\n"}}},
        {"ASSERT_NE stops the function",
         [] {
             ASSERT_NE(3, 3) << "same";
             ADD_FAILURE() << "not reached";
         },
         {{TestPartResult::kFatalFailure, "Expected: (3) != (3), actual: 3 vs 3\nsame"}}},
        {"a check failing in the message of another",
         [] { EXPECT_TRUE(false) << FailingDescription(5); },
         {{TestPartResult::kNonFatalFailure, "Which is: 5\n  0\ninner"},
          {TestPartResult::kNonFatalFailure, "Expected: true\ndescribed"}}},
        {"FAIL", [] { FAIL() << "why"; }, {{TestPartResult::kFatalFailure, "Failed\nwhy"}}},
    };
    for (const MacroCase& macroCase : cases) {
        testing::TestPartResultArray reported;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
            macroCase.run();
        }
        const std::string name = macroCase.name;
        Require(reported.size() == static_cast<int>(macroCase.failures.size()),
                name + ": " + std::to_string(reported.size()) + " failures reported");
        for (int index = 0; index < reported.size() && index < static_cast<int>(macroCase.failures.size());
             ++index) {
            const TestPartResult& failure = reported.GetTestPartResult(index);
            Require(failure.type() == macroCase.failures[index].first, name + ": kind of failure");
            Require(std::string(failure.message()).find(macroCase.failures[index].second) !=
                        std::string::npos,
                    name + ": text " + failure.message());
            Require(std::string(failure.file_name()) == __FILE__, name + ": file " + failure.file_name());
        }
    }
}

class CountingFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { ++suiteSetUps; }
    // Each round of a repeated run sets the suite up again: its tear-down takes the count back.
    static void TearDownTestSuite() { suiteSetUps = 0; }
    void SetUp() override { ++setUps; }

    static int suiteSetUps;
    int setUps = 0;
};

int CountingFixture::suiteSetUps = 0;

TEST_F(CountingFixture, RunsOnAFixtureSetUpOnceForItsSuiteAndOnceForItself)
{
    Require(suiteSetUps == 1, "suite set-ups");
    Require(setUps == 1, "set-ups");
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    Require(std::string(info->test_suite_name()) == "CountingFixture", "suite name");
    Require(std::string(info->name()) == "RunsOnAFixtureSetUpOnceForItsSuiteAndOnceForItself", "name");
    Require(std::string(info->file()) == __FILE__, "file");
    Require(info->line() == __LINE__ - 8, "line");
}

} // namespace
