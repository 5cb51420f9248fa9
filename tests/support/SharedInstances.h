#pragma once
// The standard-library and GoogleTest template code that nearly every test batch uses, compiled
// once. Test code is compiled without optimisation, which inlines nothing: every batch generated
// its own copy of each member of std::string, of the vectors of common element types and of the
// comparison helpers behind EXPECT_EQ, EXPECT_LT... for common argument types, and the linker then
// kept one of them. Every test file sees the declarations below first (the tests' precompiled
// header includes this header), so it calls the one copy SharedInstances.cpp (in the test support
// library) compiles instead. Only what no test can print or compare differently belongs here:
// standard and built-in types, vectors of pointers, and the platform's points and rectangles,
// whose one printer every test sees (support/PointPrinters.h): a test that gives its own type a
// printer or an operator== would otherwise get the copy compiled without it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Types.h"
#include "platform/ui/MessageBox.h"
#include "support/PointPrinters.h"
// The registration and failure report of every test, lighter to compile (compiled once, as the
// code below is).
#include "support/TestMacros.h"

namespace plat::ui {
class Dialog;
}
class SElem;
class EPath;
class EPicture;
class EBitmap;
class ETextLine;

namespace test_instances {
// The argument and result types of GoogleTest's comparison helpers and a map's entry, short enough
// for the lists below.
template <class T> using Arg = const T&;
using Result = testing::AssertionResult;
using StringPair = std::pair<const std::string, std::string>;
} // namespace test_instances

// `extern` in the test files; SharedInstances.cpp defines it empty and compiles the definitions.
#ifndef CALQUERIX_TEST_INSTANCE
#define CALQUERIX_TEST_INSTANCE extern
#endif

// A vector and, in GCC's library, the base class that holds its storage.
#if defined(__GLIBCXX__)
#define CALQUERIX_TEST_VECTOR_INSTANCE(...)                                                                  \
    CALQUERIX_TEST_INSTANCE template class std::vector<__VA_ARGS__>;                                         \
    CALQUERIX_TEST_INSTANCE template struct std::_Vector_base<__VA_ARGS__, std::allocator<__VA_ARGS__>>;
#else
#define CALQUERIX_TEST_VECTOR_INSTANCE(...) CALQUERIX_TEST_INSTANCE template class std::vector<__VA_ARGS__>;
#endif

CALQUERIX_TEST_INSTANCE template class std::basic_string<char>;
// The string's constructors and operators that are templates of their own.
CALQUERIX_TEST_INSTANCE template std::string::basic_string(const char*, const std::allocator<char>&);
CALQUERIX_TEST_INSTANCE template std::string::basic_string(std::size_t, char, const std::allocator<char>&);
CALQUERIX_TEST_INSTANCE template std::string::basic_string(const std::string_view&,
                                                           const std::allocator<char>&);
#if defined(__GLIBCXX__)
CALQUERIX_TEST_INSTANCE template void std::string::_M_construct<const char*>(const char*, const char*,
                                                                             std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template void std::string::_M_construct<char*>(char*, char*,
                                                                       std::forward_iterator_tag);
#endif
CALQUERIX_TEST_INSTANCE template std::string std::operator+(const std::string&, const std::string&);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(const std::string&, const char*);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(const char*, const std::string&);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(const std::string&, char);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(std::string&&, const std::string&);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(std::string&&, const char*);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(const std::string&, std::string&&);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(std::string&&, std::string&&);
CALQUERIX_TEST_INSTANCE template std::string std::operator+(std::string&&, char);
CALQUERIX_TEST_VECTOR_INSTANCE(std::string)
CALQUERIX_TEST_VECTOR_INSTANCE(int)
CALQUERIX_TEST_VECTOR_INSTANCE(unsigned int)
CALQUERIX_TEST_VECTOR_INSTANCE(unsigned char)
CALQUERIX_TEST_VECTOR_INSTANCE(char)
CALQUERIX_TEST_VECTOR_INSTANCE(short)
CALQUERIX_TEST_VECTOR_INSTANCE(double)
CALQUERIX_TEST_VECTOR_INSTANCE(plat::Point)
CALQUERIX_TEST_VECTOR_INSTANCE(plat::Rect)
CALQUERIX_TEST_VECTOR_INSTANCE(SElem*)
CALQUERIX_TEST_VECTOR_INSTANCE(EPath*)
CALQUERIX_TEST_VECTOR_INSTANCE(std::size_t)
CALQUERIX_TEST_VECTOR_INSTANCE(plat::PointD)
CALQUERIX_TEST_VECTOR_INSTANCE(std::vector<unsigned char>)
// The scripted answers of the message boxes (ScriptedResponder's lists).
CALQUERIX_TEST_VECTOR_INSTANCE(plat::ui::Answer)
CALQUERIX_TEST_INSTANCE template void
std::vector<plat::ui::Answer>::_M_range_initialize<const plat::ui::Answer*>(const plat::ui::Answer*,
                                                                            const plat::ui::Answer*,
                                                                            std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template class std::vector<bool>;
// Bytes inserted from another byte vector, an array, a string or a stream, and the byte vector
// read whole from a stream.
#if defined(__GLIBCXX__)
namespace test_instances {
using Bytes = std::vector<unsigned char>;
using Strings = std::vector<std::string>;
} // namespace test_instances
CALQUERIX_TEST_INSTANCE template void
    test_instances::Bytes::_M_range_insert<test_instances::Bytes::const_iterator>(
        test_instances::Bytes::iterator, test_instances::Bytes::const_iterator,
        test_instances::Bytes::const_iterator, std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template void test_instances::Bytes::_M_range_insert<test_instances::Bytes::iterator>(
    test_instances::Bytes::iterator, test_instances::Bytes::iterator, test_instances::Bytes::iterator,
    std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template void test_instances::Bytes::_M_range_insert<const unsigned char*>(
    test_instances::Bytes::iterator, const unsigned char*, const unsigned char*, std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template void test_instances::Bytes::_M_range_insert<std::string::const_iterator>(
    test_instances::Bytes::iterator, std::string::const_iterator, std::string::const_iterator,
    std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template test_instances::Bytes::vector(std::istreambuf_iterator<char>,
                                                               std::istreambuf_iterator<char>,
                                                               const std::allocator<unsigned char>&);
CALQUERIX_TEST_INSTANCE template void
    test_instances::Strings::_M_range_insert<test_instances::Strings::const_iterator>(
        test_instances::Strings::iterator, test_instances::Strings::const_iterator,
        test_instances::Strings::const_iterator, std::forward_iterator_tag);
CALQUERIX_TEST_INSTANCE template void
    test_instances::Strings::_M_range_insert<test_instances::Strings::iterator>(
        test_instances::Strings::iterator, test_instances::Strings::iterator,
        test_instances::Strings::iterator, std::forward_iterator_tag);
#endif
// The random pages and outlines of the property tests (std::mt19937).
CALQUERIX_TEST_INSTANCE template class std::mersenne_twister_engine<
    std::uint_fast32_t, 32, 624, 397, 31, 0x9908b0dfUL, 11, 0xffffffffUL, 7, 0x9d2c5680UL, 15, 0xefc60000UL,
    18, 1812433253UL>;
// The runner of a scripted modal dialog (plat::ui::Dialog::ModalRunner).
CALQUERIX_TEST_INSTANCE template class std::function<int(plat::ui::Dialog&)>;
// The string read whole from a stream (std::string(std::istreambuf_iterator<char>(file), {})).
CALQUERIX_TEST_INSTANCE template std::string::basic_string(std::istreambuf_iterator<char>,
                                                           std::istreambuf_iterator<char>,
                                                           const std::allocator<char>&);
#if defined(__GLIBCXX__)
CALQUERIX_TEST_INSTANCE template void std::string::_M_construct<std::istreambuf_iterator<char>>(
    std::istreambuf_iterator<char>, std::istreambuf_iterator<char>, std::input_iterator_tag);
#endif
// What every check's result and message hold.
CALQUERIX_TEST_INSTANCE template class std::unique_ptr<std::string>;
CALQUERIX_TEST_INSTANCE template class std::unique_ptr<std::stringstream>;
// Paths made from a string or a literal (the literals by their length, below).
CALQUERIX_TEST_INSTANCE template std::filesystem::path::path(const std::string&,
                                                             std::filesystem::path::format);
CALQUERIX_TEST_INSTANCE template std::filesystem::path::path(const char* const&,
                                                             std::filesystem::path::format);
CALQUERIX_TEST_INSTANCE template class std::basic_regex<char>;
CALQUERIX_TEST_INSTANCE template bool std::regex_search(const std::string&, std::smatch&, const std::regex&,
                                                        std::regex_constants::match_flag_type);
CALQUERIX_TEST_INSTANCE template bool std::regex_search(std::string::const_iterator,
                                                        std::string::const_iterator, std::smatch&,
                                                        const std::regex&,
                                                        std::regex_constants::match_flag_type);
CALQUERIX_TEST_INSTANCE template bool std::regex_match(const std::string&, const std::regex&,
                                                       std::regex_constants::match_flag_type);
CALQUERIX_TEST_INSTANCE template bool std::regex_match(std::string::const_iterator,
                                                       std::string::const_iterator, std::smatch&,
                                                       const std::regex&,
                                                       std::regex_constants::match_flag_type);
CALQUERIX_TEST_INSTANCE template bool std::regex_match(std::string::const_iterator,
                                                       std::string::const_iterator, const std::regex&,
                                                       std::regex_constants::match_flag_type);

// Maps and sets of strings, and in GCC's library the tree that holds them.
#if defined(__GLIBCXX__)
#define CALQUERIX_TEST_TREE_INSTANCE(Key, Value, KeyOfValue)                                                 \
    CALQUERIX_TEST_INSTANCE template class std::_Rb_tree<Key, Value, KeyOfValue, std::less<Key>,             \
                                                         std::allocator<Value>>;
#else
#define CALQUERIX_TEST_TREE_INSTANCE(Key, Value, KeyOfValue)
#endif
CALQUERIX_TEST_INSTANCE template class std::map<std::string, std::string>;
CALQUERIX_TEST_TREE_INSTANCE(std::string, test_instances::StringPair,
                             std::_Select1st<test_instances::StringPair>)
CALQUERIX_TEST_INSTANCE template class std::set<std::string>;
CALQUERIX_TEST_TREE_INSTANCE(std::string, std::string, std::_Identity<std::string>)

// EXPECT_EQ and the ordered comparisons for the argument types most tests compare.
#define CALQUERIX_TEST_EQ_INSTANCE(T1, T2)                                                                   \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::CmpHelperEQ<T1, T2>(          \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);                         \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::EqHelper::Compare<T1, T2>(    \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);
#define CALQUERIX_TEST_ORDER_INSTANCE(T1, T2)                                                                \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::CmpHelperNE<T1, T2>(          \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);                         \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::CmpHelperLT<T1, T2>(          \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);                         \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::CmpHelperLE<T1, T2>(          \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);                         \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::CmpHelperGT<T1, T2>(          \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);                         \
    CALQUERIX_TEST_INSTANCE template test_instances::Result testing::internal::CmpHelperGE<T1, T2>(          \
        const char*, const char*, test_instances::Arg<T1>, test_instances::Arg<T2>);
#define CALQUERIX_TEST_COMPARE_INSTANCE(T1, T2)                                                              \
    CALQUERIX_TEST_EQ_INSTANCE(T1, T2)                                                                       \
    CALQUERIX_TEST_ORDER_INSTANCE(T1, T2)

CALQUERIX_TEST_COMPARE_INSTANCE(int, int)
CALQUERIX_TEST_COMPARE_INSTANCE(unsigned int, unsigned int)
CALQUERIX_TEST_COMPARE_INSTANCE(unsigned long, unsigned long)
CALQUERIX_TEST_COMPARE_INSTANCE(unsigned long, unsigned int)
CALQUERIX_TEST_COMPARE_INSTANCE(unsigned long, int)
CALQUERIX_TEST_COMPARE_INSTANCE(long, long)
CALQUERIX_TEST_COMPARE_INSTANCE(long, int)
CALQUERIX_TEST_COMPARE_INSTANCE(double, double)
CALQUERIX_TEST_COMPARE_INSTANCE(unsigned char, int)
CALQUERIX_TEST_EQ_INSTANCE(bool, bool)
CALQUERIX_TEST_EQ_INSTANCE(std::string, std::string)
CALQUERIX_TEST_EQ_INSTANCE(std::string, const char*)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<std::string>, std::vector<std::string>)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<int>, std::vector<int>)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<unsigned int>, std::vector<unsigned int>)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<unsigned char>, std::vector<unsigned char>)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<SElem*>, std::vector<SElem*>)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<EPath*>, std::vector<EPath*>)
CALQUERIX_TEST_EQ_INSTANCE(plat::Point, plat::Point)
CALQUERIX_TEST_EQ_INSTANCE(plat::Rect, plat::Rect)
CALQUERIX_TEST_EQ_INSTANCE(std::vector<plat::Point>, std::vector<plat::Point>)
CALQUERIX_TEST_INSTANCE template bool std::operator==(const std::vector<plat::Point>&,
                                                      const std::vector<plat::Point>&);
// The chrono durations compared in the time-limit checks (EXPECT_LT(elapsed, 5s)).
CALQUERIX_TEST_ORDER_INSTANCE(std::chrono::nanoseconds, std::chrono::seconds)
// EXPECT_NE(element, nullptr) for the much-checked element pointers (printed as addresses).
#define CALQUERIX_TEST_NOT_NULL_INSTANCE(T)                                                                  \
    CALQUERIX_TEST_INSTANCE template test_instances::Result                                                  \
    testing::internal::CmpHelperNE<T*, std::nullptr_t>(const char*, const char*, test_instances::Arg<T*>,    \
                                                       test_instances::Arg<std::nullptr_t>);
CALQUERIX_TEST_NOT_NULL_INSTANCE(SElem)
CALQUERIX_TEST_NOT_NULL_INSTANCE(EPath)
CALQUERIX_TEST_NOT_NULL_INSTANCE(EPicture)
CALQUERIX_TEST_NOT_NULL_INSTANCE(EBitmap)
CALQUERIX_TEST_NOT_NULL_INSTANCE(ETextLine)
CALQUERIX_TEST_NOT_NULL_INSTANCE(char)
// The result of a predicate made from a flag (testing::AssertionResult(ok) << ...).
CALQUERIX_TEST_INSTANCE template testing::AssertionResult::AssertionResult(const bool&, void*);
// The set-up and tear-down look-up of every test of a plain TEST().
CALQUERIX_TEST_INSTANCE template struct testing::internal::SuiteApiResolver<testing::Test>;
CALQUERIX_TEST_INSTANCE template testing::AssertionResult
testing::internal::CmpHelperFloatingPointEQ<double>(const char*, const char*, double, double);

// A string compared with a literal (EXPECT_EQ(name, "...")), a literal streamed into a check's
// message (<< "...") or into a predicate's result, and a path made from a literal: one function
// for each length of the literal.
#define CALQUERIX_TEST_LITERAL_INSTANCE(N)                                                                   \
    CALQUERIX_TEST_EQ_INSTANCE(std::string, char[N])                                                         \
    CALQUERIX_TEST_INSTANCE template testing::Message& testing::Message::operator<< <char[N]>(               \
        const char(&)[N]);                                                                                   \
    CALQUERIX_TEST_INSTANCE template testing::AssertionResult&                                               \
    testing::AssertionResult::operator<< <char[N]>(const char(&)[N]);                                        \
    CALQUERIX_TEST_INSTANCE template std::filesystem::path::path(const char(&)[N],                           \
                                                                 std::filesystem::path::format);
#define CALQUERIX_TEST_LITERAL_INSTANCES_8(N)                                                                \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 1)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 2)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 3)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 4)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 5)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 6)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 7)                                                                   \
    CALQUERIX_TEST_LITERAL_INSTANCE(N + 8)
CALQUERIX_TEST_LITERAL_INSTANCES_8(0)
CALQUERIX_TEST_LITERAL_INSTANCES_8(8)
CALQUERIX_TEST_LITERAL_INSTANCES_8(16)
CALQUERIX_TEST_LITERAL_INSTANCES_8(24)
CALQUERIX_TEST_LITERAL_INSTANCES_8(32)
CALQUERIX_TEST_LITERAL_INSTANCES_8(40)
CALQUERIX_TEST_LITERAL_INSTANCES_8(48)
CALQUERIX_TEST_LITERAL_INSTANCES_8(56)

// What a check's message and the printing of a failed comparison stream most.
CALQUERIX_TEST_INSTANCE template testing::Message& testing::Message::operator<< <int>(const int&);
CALQUERIX_TEST_INSTANCE template testing::Message&
testing::Message::operator<< <unsigned int>(const unsigned int&);
CALQUERIX_TEST_INSTANCE template testing::Message&
testing::Message::operator<< <unsigned long>(const unsigned long&);
CALQUERIX_TEST_INSTANCE template testing::Message& testing::Message::operator<< <double>(const double&);
CALQUERIX_TEST_INSTANCE template testing::Message&
testing::Message::operator<< <std::string>(const std::string&);
CALQUERIX_TEST_INSTANCE template testing::Message&
testing::Message::operator<< <const char>(const char* const&);
CALQUERIX_TEST_INSTANCE template testing::AssertionResult&
testing::AssertionResult::operator<< <std::string>(const std::string&);
CALQUERIX_TEST_INSTANCE template testing::AssertionResult&
testing::AssertionResult::operator<< <const char*>(const char* const&);
CALQUERIX_TEST_INSTANCE template testing::AssertionResult&
testing::AssertionResult::operator<< <int>(const int&);
// SCOPED_TRACE of a number, a flag or a message.
CALQUERIX_TEST_INSTANCE template testing::ScopedTrace::ScopedTrace(const char*, int, const int&);
CALQUERIX_TEST_INSTANCE template testing::ScopedTrace::ScopedTrace(const char*, int, const std::size_t&);
CALQUERIX_TEST_INSTANCE template testing::ScopedTrace::ScopedTrace(const char*, int, const bool&);
CALQUERIX_TEST_INSTANCE template testing::ScopedTrace::ScopedTrace(const char*, int, const testing::Message&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<int>(const int&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<unsigned int>(const unsigned int&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<unsigned long>(const unsigned long&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<long>(const long&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<double>(const double&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<bool>(const bool&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<unsigned char>(const unsigned char&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<std::string>(const std::string&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<const char*>(const char* const&);
CALQUERIX_TEST_INSTANCE template std::string
testing::PrintToString<std::vector<std::string>>(const std::vector<std::string>&);
CALQUERIX_TEST_INSTANCE template std::string
testing::PrintToString<std::vector<int>>(const std::vector<int>&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<std::nullptr_t>(const std::nullptr_t&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<plat::Point>(const plat::Point&);
CALQUERIX_TEST_INSTANCE template std::string testing::PrintToString<plat::Rect>(const plat::Rect&);
CALQUERIX_TEST_INSTANCE template std::string
testing::PrintToString<std::vector<plat::Point>>(const std::vector<plat::Point>&);
