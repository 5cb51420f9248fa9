// The interpreter's operand handling: stack, arithmetic, comparison, logic, array and matrix
// operators run on token sequences, with the stack left behind compared as text, since later
// operators classify these texts again.

#include "io/eps/CPile.h"
#include "io/eps/PsNumbers.h"
#include "platform/Errors.h"
#include "support/PostscriptTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct StackCase {
    const char* tokens;
    const char* stack; // bottom first, "|" between entries
};

void PrintTo(const StackCase& c, std::ostream* os)
{
    *os << c.tokens;
}

class StackOperators : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackOperators, LeaveTheExpectedTexts)
{
    CPile pile;
    pstest::Run(pile, GetParam().tokens);
    EXPECT_EQ(pstest::Stack(pile), GetParam().stack) << GetParam().tokens;
    // m_top is the index of the last entry, so it must follow every push and pop and be -1 on an
    // empty stack.
    EXPECT_EQ(pile.m_top, pile.StackSize() - 1);
}

// Some results follow from the texts. Integer addition wraps at 32 bits. Round takes halves
// upwards, so -2.5 gives -2 and 2.5 gives 3. A roll shift is taken modulo the count, which makes
// "3 7 roll" equal "3 1 roll". "/-1e-5 -2 lt" is true because -1e-5 does not classify as a number:
// the two are compared as bytes, and "1" sorts before "2" after the common minus.
INSTANTIATE_TEST_SUITE_P(
    Table, StackOperators,
    ::testing::Values(
        // Arithmetic: integers stay integers, a real anywhere gives "%f", a name refuses.
        StackCase{"2 3 add", "5"}, StackCase{"2 3.0 add", "5.000000"}, StackCase{"1 2.5 add", "3.500000"},
        StackCase{"2 /foo add", "2|foo"}, StackCase{"- 1 add", "1"}, StackCase{"7 2 sub 3 mul", "15"},
        StackCase{"2147483647 1 add", "-2147483648"}, StackCase{"7 2 div", "3.500000"},
        StackCase{"1 0 div", "0.000000"}, StackCase{"16 sqrt", "4.000000"}, StackCase{"-2.5 round", "-2"},
        StackCase{"2.5 round", "3"}, StackCase{"/x round", "x"}, StackCase{"1e5 -1e5 add", "0.000000"},
        // Comparisons: numbers by value, anything else as bytes.
        StackCase{"1 1.0 eq", "true"}, StackCase{"(a b) (a b) eq", "true"}, StackCase{"/abc /abd lt", "true"},
        StackCase{"10 9 lt", "false"}, StackCase{"10 /9x lt", "true"}, StackCase{"/-1e-5 -2 lt", "true"},
        StackCase{"3 3 le 2 3 gt 3 2 ge", "true|false|true"}, StackCase{"1 eq", "1"}, StackCase{"1 ge", "1"},
        StackCase{"true true ne", "false"}, StackCase{"1 1.0 ne", "true"},
        // Stack.
        StackCase{"/a /b /c 3 1 roll", "c|a|b"}, StackCase{"/a /b /c 3 -1 roll", "b|c|a"},
        StackCase{"/a /b /c 3 7 roll", "c|a|b"}, StackCase{"/a 3 1 roll", "a|3|1"},
        StackCase{"/a /b 0 1 roll", "a|b|0|1"}, StackCase{"/a /b /c 1 index", "a|b|c|b"},
        StackCase{"/a 5 index", "a"}, StackCase{"/a -1 index", "a|-1"}, StackCase{"/a /b 2 copy", "a|b|a|b"},
        StackCase{"/a 0 copy", "a|0"}, StackCase{"1 2 exch", "2|1"}, StackCase{"dup", ""},
        StackCase{"/a dup", "a|a"}, StackCase{"1 pop pop", ""},
        // Logic and conversion.
        StackCase{"5 neg -5 neg 0 neg", "-5|5|-0"}, StackCase{"0 not 7 not true not", "1|0|false"},
        StackCase{"5 3 or 6 3 and", "7|2"}, StackCase{"true false or true /x and", "true|false"},
        StackCase{"3.9 cvi -3.9 cvi", "3|-3"}, StackCase{"/x cvi", "x"},
        StackCase{"3 array", "[null null null]"}, StackCase{"0 array", "[]"},
        StackCase{"1 2 3 3 array astore", "[ 1 2 3]"},
        StackCase{"true type /foo type 1.5 type 2 type (s) type [1] type",
                  "/booleantype|foo|/realtype|/integertype|/stringtype|/arraytype"},
        StackCase{"currentscreen", "60|300|Dicttype"},
        // Arrays.
        StackCase{"[1 2 3] 1 1 getinterval", "[2 ]"}, StackCase{"[1 2 3] 1 9 getinterval", "[2 3 ]"},
        StackCase{"[1 2 3] 0 0 getinterval", "[]"}, StackCase{"[ 1 2 ] aload", "1|2|[ 1 2 ]"},
        StackCase{"[(a b) [1 2] 3] aload pop", "(a b)|[1 2]|3"}, StackCase{"/x aload", ""},
        // Matrices as operands.
        StackCase{"2 3 matrix scale", "[ 2.000000 0.000000 0.000000 3.000000 0.000000 0.000000 ]"},
        StackCase{"90 matrix rotate", "[ 0.000000 1.000000 -1.000000 0.000000 0.000000 0.000000 ]"},
        StackCase{"10 20 [1 0 0 1 0 0] translate",
                  "[ 1.000000 0.000000 0.000000 1.000000 10.000000 20.000000 ]"},
        StackCase{"[2 0 0 2 0 0] [1 0 0 1 5 5] matrix concatmatrix",
                  "[ 2.000000 0.000000 0.000000 2.000000 5.000000 5.000000 ]"},
        StackCase{"10 20 translate matrix currentmatrix",
                  "[ 1.000000 0.000000 0.000000 1.000000 10.000000 20.000000 ]"},
        StackCase{"currentmatrix", "[ 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000 ]"},
        StackCase{"2 scale", "2"}, StackCase{"1 2 setdash 5", "5"}, StackCase{"7 setoverprint", ""},
        StackCase{"currentoverprint currentoverprint", "false|false"}));

TEST(StackOperators, DefinitionsAndErrorsGoWhereTheyShould)
{
    CPile pile;
    pstest::Run(pile, "/x 5 def 2 /foo add");
    // def stores the name without its slash, and the value as text.
    EXPECT_EQ(pile.m_dict.at("x"), "5");
    EXPECT_EQ(pile.m_dict.at("$fst"), "128"); // the procedure-set defaults are there from the start
    // Stops the test on an empty log, since back() on an empty vector is undefined.
    ASSERT_FALSE(pile.m_errorLog.empty());
    EXPECT_EQ(pile.m_errorLog.back(), "Add erreur pas 2 nombre entier ou reel < =-1");

    CPile empty;
    // Popping an empty stack is reported by the return value and the log, not by an exception, and
    // m_top stays at -1.
    EXPECT_FALSE(empty.Pop());
    EXPECT_EQ(empty.m_top, -1);
    EXPECT_EQ(empty.m_errorLog, std::vector<std::string>{"Pop erreur Top < =-1"});
    // A text of blanks alone is refused. An unknown variable is accepted but pushes nothing, so
    // its true result does not mean that the stack grew.
    EXPECT_FALSE(empty.Push("   "));
    EXPECT_TRUE(empty.PushVar("missing"));
    EXPECT_EQ(empty.StackSize(), 0);
    // Push trims both ends and keeps the blank inside.
    EXPECT_TRUE(empty.Push("  a b "));
    EXPECT_EQ(empty.Top(), "a b");
}

// An operand read outside the stack ends the import.
class MissingOperand : public ::testing::TestWithParam<const char*> {};

// These sequences differ from the table rows that hand their operands back, such as "2 scale":
// here the operator reaches below the bottom of the stack and the exception leaves Run. In the
// astore case the array has four places but only three values lie beneath it.
TEST_P(MissingOperand, Throws)
{
    CPile pile;
    EXPECT_THROW(pstest::Run(pile, GetParam()), plat::InvalidArgException);
}

INSTANTIATE_TEST_SUITE_P(Table, MissingOperand,
                         ::testing::Values("1 div", "sqrt", "1 lt", "aload", "1 2 getinterval", "neg", "not",
                                           "cvi", "array", "rotate", "concat", "1 translate", "1 roll",
                                           "index", "1 2 3 [1 2 3 4] astore", "3 copy"));

TEST(StackOperators, SizesTheFileSteersAreCapped)
{
    CPile pile;
    EXPECT_THROW(pstest::Run(pile, "2000000000 array"), plat::ArchiveException);
    // Each copy doubles the stack: twenty of them reach the cap on its depth.
    std::string doubling = "1";
    // Before step k the stack holds 2^k entries, so the count 1 << k covers all of them and copy
    // doubles the depth. Without a cap, the step with k = 20 would leave 2097152 entries.
    for (int k = 0; k <= 20; ++k)
        doubling += " " + std::to_string(1 << k) + " copy";
    // A fresh interpreter for each limit, so that what an aborted run left behind cannot trip the
    // next one.
    CPile deep;
    EXPECT_THROW(pstest::Run(deep, doubling), plat::ArchiveException);
    std::string nesting;
    // The <= opens one group more than MaxGroupNesting allows.
    for (int k = 0; k <= CPile::MaxGroupNesting; ++k)
        nesting += "u ";
    CPile nested;
    EXPECT_THROW(pstest::Run(nested, nesting), plat::ArchiveException);
    std::string saves;
    // Neither number is large alone: 1000 short subpaths and 200 saves. If each saved state
    // carries the whole path, together they come to 200000 subpaths, so a limit on the count of
    // saves alone would not be enough.
    for (int k = 0; k < 1000; ++k)
        saves += "0 0 moveto 1 1 lineto 2 2 lineto ";
    for (int k = 0; k < 200; ++k)
        saves += "gsave ";
    CPile saving;
    EXPECT_THROW(pstest::Run(saving, saves), plat::ArchiveException);
}

struct ClassCase {
    const char* text;
    // A text that is an integer is also a real: "12" and even a lone "-" have both flags set.
    bool integer;
    bool real;
};

void PrintTo(const ClassCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class Classification : public ::testing::TestWithParam<ClassCase> {};

TEST_P(Classification, FollowsTheTextAlone)
{
    const ClassCase& c = GetParam();
    EXPECT_EQ(CPile::IsInteger(c.text), c.integer) << c.text;
    EXPECT_EQ(CPile::IsReal(c.text), c.real) << c.text;
    // IsNumber must agree with the other two for each text, since the operators choose between
    // arithmetic and byte comparison by these answers.
    EXPECT_EQ(CPile::IsNumber(c.text), c.integer || c.real) << c.text;
}

// The rows fix the rule by its edges. Blanks around the text are ignored, blanks inside are not. A
// plain text has at most one minus, in front, and at most one point. With an e in it the check is
// looser: "1.2.3e5" and "5-e3" pass, but a second e, a leading e or a second minus fails, so
// "-1e-5" is no number although "1.5e-3" is.
INSTANTIATE_TEST_SUITE_P(Table, Classification,
                         ::testing::Values(ClassCase{"12", true, true}, ClassCase{"-", true, true},
                                           ClassCase{" 7 ", true, true}, ClassCase{"1.5", false, true},
                                           ClassCase{"5.", false, true}, ClassCase{"-.", false, true},
                                           ClassCase{"1e5", false, true}, ClassCase{"-1e5", false, true},
                                           ClassCase{"1.5e-3", false, true}, ClassCase{"-1e-5", false, false},
                                           ClassCase{"e5", false, false}, ClassCase{"1.2.3", false, false},
                                           ClassCase{"12a", false, false}, ClassCase{"", false, false},
                                           ClassCase{".5", false, true}, ClassCase{"-.5", false, true},
                                           ClassCase{".", false, true}, ClassCase{"\t5\f", true, true},
                                           ClassCase{"1.2.3e5", false, true}, ClassCase{"1E5", false, true},
                                           ClassCase{"1e", false, true}, ClassCase{"5-e3", false, true},
                                           ClassCase{"1e5e", false, false}, ClassCase{"E5", false, false},
                                           ClassCase{"--1", false, false}, ClassCase{"1-", false, false},
                                           ClassCase{"+5", false, false}, ClassCase{"16#FF", false, false},
                                           ClassCase{"1 2", false, false}, ClassCase{" ", false, false}));

// What the operators read of an operand: the C library's reading of its numeric prefix, in
// every form a file writes numbers (and the forms it should not), whatever the classification.
TEST(NumberReading, TakesTheNumericPrefix)
{
    struct Case {
        const char* text;
        // An exponent too large for a double reads as 0, not as infinity: see the 1e400 rows.
        double real;
        // The whole reading stops at the first character that is not a digit, so "1e5" is 100000
        // as a real but 1 here. Values past 32 bits stop at the nearest limit instead of wrapping.
        int32_t whole;
    };
    const Case cases[] = {
        {"12", 12.0, 12},
        {"-12", -12.0, -12},
        {"0", 0.0, 0},
        {"-0", 0.0, 0},
        {"007", 7.0, 7},
        {" 7", 7.0, 7},
        {"\t7", 7.0, 7},
        {"+5", 5.0, 5},
        {".5", 0.5, 0},
        {"-.5", -0.5, 0},
        {"5.", 5.0, 5},
        {"-5.", -5.0, -5},
        {"0.1", 0.1, 0},
        {"123.456", 123.456, 123},
        {"-0.000001", -0.000001, 0},
        {"1e5", 1e5, 1},
        {"1E5", 1e5, 1},
        {"-1e-5", -1e-5, -1},
        {"1.5e-3", 1.5e-3, 1},
        {"2.5e+2", 250.0, 2},
        {"1e", 1.0, 1},
        {"5-e3", 5.0, 5},
        {"16#FF", 16.0, 16},
        {"8#17", 8.0, 8},
        {"12abc", 12.0, 12},
        {"1.2.3", 1.2, 1},
        {"3,5", 3.0, 3},
        {"-", 0.0, 0},
        {".", 0.0, 0},
        {"", 0.0, 0},
        {"abc", 0.0, 0},
        {"1e400", 0.0, 1},
        {"-1e400", 0.0, -1},
        {"123456789012345678", 123456789012345678.0, 2147483647},
        {"-99999999999", -99999999999.0, -2147483647 - 1},
        {"0.30000000000000004", 0.30000000000000004, 0},
        {"9007199254740993", 9007199254740993.0, 2147483647},
        {"1234567.1234567890123", 1234567.1234567890123, 1234567},
    };
    for (const Case& c : cases) {
        // The comparison is exact, so a result one bit off fails. Since -0.0 equals 0.0, the "-0"
        // row does not fix the sign of zero.
        EXPECT_EQ(ps::ToDouble(c.text), c.real) << c.text;
        EXPECT_EQ(ps::ToInt(c.text), c.whole) << c.text;
    }
}

// Decimals of every length and placing of the point read as the C library reads them, to the
// last bit: a shortcut that rounds twice would differ on some.
TEST(NumberReading, DecimalsRoundAsTheLibraryDoes)
{
    // A fixed seed makes each run try the same 20000 texts, so a failure can be repeated.
    uint64_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 31 bits, because the low bits of a linear congruential generator repeat
        // after short periods.
        return static_cast<uint32_t>(seed >> 33);
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = next() % 3 == 0 ? "-" : "";
        // From 1 to 19 digits, which goes beyond the 15 to 17 that a double can tell apart and so
        // forces rounding.
        const uint32_t digits = 1 + next() % 19;
        // Ranges from 0 to digits + 1. With three digits, 0 gives ".123", 3 gives "123." and 4
        // gives no point at all.
        const uint32_t point = next() % (digits + 2);
        for (uint32_t d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + next() % 10);
        }
        // The loop places a point only in front of a digit, so one after the last digit is added
        // here.
        if (point == digits)
            text += '.';
        double expected = 0.0;
        const char* first = text.c_str();
        // std::from_chars rounds to the nearest double and ignores the locale, which makes it a
        // fit reference for the last bit.
        std::from_chars(first, first + text.size(), expected);
        EXPECT_EQ(ps::ToDouble(text), expected) << text;
    }
}

TEST(ArrayLiterals, SplitIntoTheirElements)
{
    struct Case {
        const char* text;
        std::vector<std::string> pushed;
        // Elements appended to a vector keep their raw text, where those pushed go through the
        // trimming of the stack. "[ 1 2 ]" therefore gives " 1", "2" and an empty last element
        // here, but just "1" and "2" on the stack.
        std::vector<std::string> appended;
    };
    const Case cases[] = {
        {"[1 2 3]", {"1", "2", "3"}, {"1", "2", "3"}},
        {"[ 1 2 ]", {"1", "2"}, {" 1", "2", ""}},
        {"[(a b) [1 2] 3]", {"(a b)", "[1 2]", "3"}, {"(a b)", "[1 2]", "3"}},
        {"[]", {}, {""}},
    };
    for (const Case& c : cases) {
        CPile pile;
        // With a null target the elements go to the interpreter's own stack.
        EXPECT_TRUE(pile.PushElemArray(c.text, nullptr));
        EXPECT_EQ(pile.m_stack, c.pushed) << c.text;
        std::vector<std::string> target;
        EXPECT_TRUE(pile.PushElemArray(c.text, &target));
        EXPECT_EQ(target, c.appended) << c.text;
        // The count follows the pushed form, so the empty elements are left out and "[]" counts 0.
        EXPECT_EQ(pile.CountArrayElements(c.text), static_cast<int32_t>(c.pushed.size()));
    }
    CPile pile;
    // Refused are a text without an opening bracket, one that ends right after it, and one whose
    // inner bracket closes but whose outer one does not.
    EXPECT_FALSE(pile.PushElemArray("1 2", nullptr));
    EXPECT_FALSE(pile.PushElemArray("[", nullptr));
    EXPECT_FALSE(pile.PushElemArray("[[1 2]", nullptr));
    EXPECT_EQ(pile.CountArrayElements("[[1 2]"), 0);
}

TEST(ArrayLiterals, MatricesParseFromSixNumbers)
{
    struct Case {
        const char* text;
        bool result;
        PsMatrix expected;
    };
    // The nines mark a matrix that was not touched, which an identity could not show, since a
    // wrong number of elements resets the result to just that.
    const PsMatrix unchanged{9, 9, 9, 9, 9, 9};
    // The result tells only whether the text was an array. "[1 2 3]" returns true and gives the
    // default matrix, while "1 2" returns false and leaves the argument as it was. Callers cannot
    // take true to mean that six numbers were read.
    const Case cases[] = {
        {"[1 0 0 1 10 20]", true, {1, 0, 0, 1, 10, 20}},
        {"[ 1.000000 0.000000 0.000000 1.000000 10.000000 20.000000 ]", true, {1, 0, 0, 1, 10, 20}},
        {"[2 0.5 -0.5 2 0 7]", true, {2, 0.5, -0.5, 2, 0, 7}},
        {"[1  0 0 1 10 20]", true, {}}, // a double space makes a seventh element
        {"[1 2 3]", true, {}},
        {"1 2", false, unchanged},
    };
    for (const Case& c : cases) {
        CPile pile;
        PsMatrix m = unchanged;
        EXPECT_EQ(pile.ParseMatrix(c.text, m), c.result) << c.text;
        EXPECT_EQ(std::vector<double>({m.a, m.b, m.c, m.d, m.tx, m.ty}),
                  std::vector<double>(
                      {c.expected.a, c.expected.b, c.expected.c, c.expected.d, c.expected.tx, c.expected.ty}))
            << c.text;
    }
}

TEST(MatrixRecords, InvertOrReportSingular)
{
    CPile pile;
    PsMatrix out;
    // The factors become 1/2 and 1/4, and the offsets -10/2 and -20/4, both -5.
    ASSERT_EQ(pile.InvertMatrix({2, 0, 0, 4, 10, 20}, out), 0);
    EXPECT_EQ(std::vector<double>({out.a, out.b, out.c, out.d, out.tx, out.ty}),
              std::vector<double>({0.5, 0, 0, 0.25, -5, -5}));
    // This matrix swaps the axes, so mixing up b and c shows, which a plain scale would hide.
    ASSERT_EQ(pile.InvertMatrix({0, 2, 1, 0, 3, 4}, out), 0);
    double x, y;
    pile.ITransform(3 + 1 * 7, 4 + 2 * 5, {0, 2, 1, 0, 3, 4}, x, y); // the image of (5, 7)
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 7);
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse.
    EXPECT_EQ(pile.InvertMatrix({1, 2, 2, 4, 0, 0}, out), CPile::MatrixUndefined);
    // ITransform hands on the same code, so its callers must test the result before they use x and
    // y.
    EXPECT_EQ(pile.ITransform(1, 1, {0, 0, 0, 0, 0, 0}, x, y), CPile::MatrixUndefined);
}

} // namespace
