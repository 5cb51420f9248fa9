#pragma once
// Lighter forms of two of GoogleTest's macros, seen by every test file (the tests' precompiled
// header includes this header through SharedInstances.h), for what they cost to compile without
// optimisation. A file compiled without the precompiled header keeps GoogleTest's own forms. They
// replace GoogleTest's internal GTEST_TEST_ and GTEST_MESSAGE_AT_ of version 1.12 (TEST and TEST_F
// expand to the first, every check's failure to the second).
//
// The registration of each TEST and TEST_F: GoogleTest's gives each test a factory class template
// of its own (its constructor, destructors, CreateTest, vtable and type information) and builds a
// file-location string with its clean-up in the static initialisation, about half of what a test
// with an empty body costs (some 3 ms a test). Here every test registers through one factory
// compiled once (TestMacros.cpp, in the test instances library), which creates the test by a plain
// function of the test's class.
//
// The failure of a check: GoogleTest's builds an AssertHelper and an empty Message, each with its
// clean-up, after every check (a third of what an EXPECT_EQ costs). Here it builds a plain record
// of the failure's kind, file, line and text, and one call compiled once reports it through the
// same AssertHelper; a message streamed after the check (EXPECT_EQ(a, b) << "at " << i) is a
// GoogleTest Message as before, whose first insertion makes it.
//
// The test's class, name, suite, file, line, fixture identity and the fixture's suite set-up and
// tear-down, the order of the tests, and what a failure reports are GoogleTest's as before.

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
