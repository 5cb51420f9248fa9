// The code of the tests' lighter GoogleTest macros that is compiled once (TestMacros.h).

#include "support/TestMacros.h"

#include <list>
#include <string>

namespace test_macros {
namespace {

class FunctionFactory final : public ::testing::internal::TestFactoryBase {
public:
    explicit FunctionFactory(MakeTest make) : make_(make) {}

    ::testing::Test* CreateTest() override { return make_(); }

private:
    MakeTest make_;
};

// The texts of the failed checks not yet reported, the last failed last. A list, so that the text
// a failure holds stays where it is while the message streamed after it runs checks of its own.
std::list<std::string>& PendingTexts()
{
    thread_local std::list<std::string> texts;
    return texts;
}

// Forgets the pending text the reported failure held (a failure of another kind holds none).
void Reported(const char* text)
{
    auto& texts = PendingTexts();
    for (auto it = texts.end(); it != texts.begin();) {
        --it;
        if (it->c_str() == text) {
            texts.erase(it);
            return;
        }
    }
}

} // namespace

bool Passed(const ::testing::AssertionResult& result) noexcept
{
    if (result)
        return true;
    PendingTexts().emplace_back(result.failure_message());
    return false;
}

bool PassedBool(const ::testing::AssertionResult& result, const char* text, const char* actual,
                const char* expected) noexcept
{
    if (result)
        return true;
    PendingTexts().push_back(
        ::testing::internal::GetBoolAssertionFailureMessage(result, text, actual, expected));
    return false;
}

const char* PendingFailure() noexcept
{
    return PendingTexts().back().c_str();
}

::testing::TestInfo* Register(const char* suiteName, const char* testName, const char* file, int line,
                              ::testing::internal::TypeId fixtureId,
                              ::testing::internal::SetUpTestSuiteFunc setUpSuite,
                              ::testing::internal::TearDownTestSuiteFunc tearDownSuite, MakeTest make)
{
    return ::testing::internal::MakeAndRegisterTestInfo(
        suiteName, testName, nullptr, nullptr, ::testing::internal::CodeLocation(file, line), fixtureId,
        setUpSuite, tearDownSuite, new FunctionFactory(make));
}

::testing::Message operator<<(NoMessage, std::ostream& (*manipulator)(std::ostream&))
{
    ::testing::Message message;
    message << manipulator;
    return message;
}

void Failure::operator=(NoMessage) const
{
    *this = ::testing::Message();
}

void Failure::operator=(const ::testing::Message& message) const
{
    ::testing::internal::AssertHelper(type, file, line, text) = message;
    Reported(text);
}

} // namespace test_macros
