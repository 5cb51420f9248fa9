// The code of the tests' lighter GoogleTest macros that is compiled once (TestMacros.h).

#include "support/TestMacros.h"

namespace test_macros {
namespace {

class FunctionFactory final : public ::testing::internal::TestFactoryBase {
public:
    explicit FunctionFactory(MakeTest make) : make_(make) {}

    ::testing::Test* CreateTest() override { return make_(); }

private:
    MakeTest make_;
};

} // namespace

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
    ::testing::internal::AssertHelper(type, file, line, text) = ::testing::Message();
}

void Failure::operator=(const ::testing::Message& message) const
{
    ::testing::internal::AssertHelper(type, file, line, text) = message;
}

} // namespace test_macros
