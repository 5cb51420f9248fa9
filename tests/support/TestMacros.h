#pragma once
// Lighter forms of four of GoogleTest's macros, seen by every test file (the tests' precompiled
// header includes this header through SharedInstances.h), for what they cost to compile without
// optimisation. A file compiled without the precompiled header keeps GoogleTest's own forms. They
// replace GoogleTest's internal GTEST_TEST_, GTEST_ASSERT_, GTEST_TEST_BOOLEAN_ and
// GTEST_MESSAGE_AT_ of version 1.12 (TEST and TEST_F expand to the first, the checks to the two
// next, every failure to the last).
//
// The registration of each TEST and TEST_F: GoogleTest's gives each test a factory class template
// of its own (its constructor, destructors, CreateTest, vtable and type information) and builds a
// file-location string with its clean-up in the static initialisation, about half of what a test
// with an empty body costs (some 3 ms a test). Here every test registers through one factory
// compiled once (TestMacros.cpp, in the test instances library), which creates the test by a plain
// function of the test's class.
//
// A check: GoogleTest's keeps the check's result in a local with its clean-up, builds the text of
// a failed EXPECT_TRUE in a string with its clean-up, and after a failure an AssertHelper and an
// empty Message with theirs: about 0.8 ms an EXPECT_EQ, 1 ms an EXPECT_TRUE. Here one call
// compiled once reads the result and keeps the text of a failure, and the failure is a plain
// record of its kind, file, line and text that one call compiled once reports through the same
// AssertHelper; a message streamed after the check (EXPECT_EQ(a, b) << "at " << i) is a
// GoogleTest Message as before, whose first insertion makes it.
//
// The test's class, name, suite, file, line, fixture identity and the fixture's suite set-up and
// tear-down, the order of the tests, what a check evaluates and what a failure reports are
// GoogleTest's as before.

#include <gtest/gtest.h>

#include <ostream>

namespace test_macros {
using MakeTest = ::testing::Test* (*)();

// Registers the test GoogleTest's MakeAndRegisterTestInfo would, with a factory that calls make.
::testing::TestInfo* Register(const char* suiteName, const char* testName, const char* file, int line,
                              ::testing::internal::TypeId fixtureId,
                              ::testing::internal::SetUpTestSuiteFunc setUpSuite,
                              ::testing::internal::TearDownTestSuiteFunc tearDownSuite, MakeTest make);

template <class TestClass>::testing::Test* Make()
{
    return new TestClass;
}

// Whether the check passed; the text of a failure is kept for PendingFailure. A failed
// EXPECT_TRUE or EXPECT_FALSE of `text` has the text GoogleTest gives it.
bool Passed(const ::testing::AssertionResult& result) noexcept;
bool PassedBool(const ::testing::AssertionResult& result, const char* text, const char* actual,
                const char* expected) noexcept;
// The text of the last failed check, kept until its failure is reported (a check that fails in
// the message streamed after another keeps its own).
const char* PendingFailure() noexcept;

// What stands after a failed check before any message is streamed into it.
struct NoMessage {};

// The first insertion after a failed check makes the Message the rest are inserted into.
template <class T>::testing::Message operator<<(NoMessage, const T& value)
{
    ::testing::Message message;
    message << value;
    return message;
}
::testing::Message operator<<(NoMessage, std::ostream& (*manipulator)(std::ostream&));

// A failed check's report: assigning the message (or its absence) reports the failure as
// GoogleTest's AssertHelper does.
struct Failure {
    ::testing::TestPartResult::Type type;
    const char* file;
    int line;
    const char* text;

    void operator=(NoMessage) const;
    void operator=(const ::testing::Message& message) const;
};
} // namespace test_macros

#undef GTEST_TEST_
#define GTEST_TEST_(test_suite_name, test_name, parent_class, parent_id)                                     \
    static_assert(sizeof(GTEST_STRINGIFY_(test_suite_name)) > 1, "test_suite_name must not be empty");       \
    static_assert(sizeof(GTEST_STRINGIFY_(test_name)) > 1, "test_name must not be empty");                   \
    class GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) : public parent_class {                         \
    public:                                                                                                  \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() = default;                                      \
                                                                                                             \
    private:                                                                                                 \
        void TestBody() override;                                                                            \
        static ::testing::TestInfo* const test_info_ GTEST_ATTRIBUTE_UNUSED_;                                \
    };                                                                                                       \
    ::testing::TestInfo* const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::test_info_ =              \
        ::test_macros::Register(                                                                             \
            #test_suite_name, #test_name, __FILE__, __LINE__, (parent_id),                                   \
            ::testing::internal::SuiteApiResolver<parent_class>::GetSetUpCaseOrSuite(__FILE__, __LINE__),    \
            ::testing::internal::SuiteApiResolver<parent_class>::GetTearDownCaseOrSuite(__FILE__, __LINE__), \
            &::test_macros::Make<GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)>);                       \
    void GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::TestBody()

#undef GTEST_MESSAGE_AT_
#define GTEST_MESSAGE_AT_(file, line, message, result_type)                                                  \
    ::test_macros::Failure{result_type, file, line, message} = ::test_macros::NoMessage {}

#undef GTEST_ASSERT_
#define GTEST_ASSERT_(expression, on_failure)                                                                \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                                            \
    if (::test_macros::Passed(expression))                                                                   \
        ;                                                                                                    \
    else                                                                                                     \
        on_failure(::test_macros::PendingFailure())

#undef GTEST_TEST_BOOLEAN_
#define GTEST_TEST_BOOLEAN_(expression, text, actual, expected, fail)                                        \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                                            \
    if (::test_macros::PassedBool(::testing::AssertionResult(expression), text, #actual, #expected))         \
        ;                                                                                                    \
    else                                                                                                     \
        fail(::test_macros::PendingFailure())
