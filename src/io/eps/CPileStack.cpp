// Stack, arithmetic, comparison and array operators of the interpreter, and the readers that
// take array and string literals apart. Results are texts that later operators classify
// again, so their formats ("%d", "%f", "true"/"false") matter.

#include "io/eps/CPile.h"

#include "geometry/GeoMath.h"
#include "io/eps/PsNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without its white at either end, as a view of it.
std::string_view TrimWhite(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsWhite(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && IsWhite(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// An empty range passes, so IsInteger turns blank text away before it calls this.
bool AllDigits(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The C comparisons of two operands: numbers by value, anything else as byte strings.
int CompareOperands(const std::string& a, const std::string& b)
{
    // Only when both texts are numbers does value decide: "10" against "9" gives 1 here, while as
    // byte strings "10" would sort first because '1' comes before '9'.
    if (CPile::IsNumber(a) && CPile::IsNumber(b)) {
        const double x = ps::ToDouble(a);
        const double y = ps::ToDouble(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // strcmp promises only the sign of its result, so it is brought down to -1, 0 or 1 to match
    // the numeric branch.
    const int order = std::strcmp(a.c_str(), b.c_str());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// 32-bit arithmetic that wraps instead of overflowing.
int32_t Wrap(int64_t value)
{
    // Converting to unsigned keeps the value modulo 2^32, which is defined for every input.
    // 2147483647 + 1 arrives as 2147483648 and leaves as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

// ---- Classification ---------------------------------------------------------------------------

bool CPile::IsInteger(const std::string& text)
{
    const std::string_view trimmed = TrimWhite(text);
    if (trimmed.empty())
        return false;
    // Only a minus may lead: "+5" is no integer. A point rules the text out as well, so "12.0"
    // counts as a real, and this choice decides whether Add, Sub and Mul stay in integers.
    return AllDigits(trimmed, trimmed[0] == '-' ? 1 : 0);
}

namespace {

// One pass over the text without its white: a plain real (a leading minus, digits, at most one
// point) or an exponent form (not led by the exponent letter, digits, points and at most one
// minus anywhere, exactly one exponent letter). An integer is a plain real.
bool IsRealText(std::string_view text)
{
    if (text.empty())
        return false;
    int exponents = 0;
    int minuses = 0;
    int points = 0;
    // A minus after the first character is an error only while no exponent letter turns up, so it
    // is remembered and judged at the end. "1-2" sets the flag and fails, whereas "1e-5" sets it
    // too but passes through the exponent rule.
    bool innerMinus = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            continue;
        if (c == '.') {
            ++points;
        } else if (c == '-') {
            ++minuses;
            innerMinus = innerMinus || i > 0;
        } else if (c == 'e' || c == 'E') {
            ++exponents;
        } else {
            return false;
        }
    }
    if (exponents == 0)
        return points <= 1 && !innerMinus;
    // The letter may not come first, otherwise a bare name such as "e" would be taken for a
    // number.
    return exponents == 1 && minuses <= 1 && text[0] != 'e' && text[0] != 'E';
}

} // namespace

bool CPile::IsReal(const std::string& text)
{
    return IsRealText(TrimWhite(text));
}

bool CPile::IsNumber(const std::string& text)
{
    // Every integer is a real too.
    return IsRealText(TrimWhite(text));
}

bool CPile::IsStringLiteral(const std::string& text)
{
    // Only blanks are skipped ahead of the bracket, and nothing past it is examined, so a true
    // result does not mean that the brackets balance.
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && text[first] == '(';
}

bool CPile::IsArrayLiteral(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    return !TrimWhite(std::string_view(text).substr(first)).empty() && text[first] == '[';
}

// ---- Stack --------------------------------------------------------------------------------------

bool CPile::Dup()
{
    if (m_stack.empty()) {
        m_errorLog.emplace_back("Dup erreur Top < =-1");
        return Trace("Error Pile dup\n");
    }
    // Top refers into the stack that Push is about to grow, so the text is copied out first.
    const std::string copy = Top();
    Push(copy);
    return true;
}

// Turns the top n elements by j places, upwards for a positive j. With a b c below the operands, n
// = 3 and j = 1 give c a b, and j = -1 becomes 2 and gives b c a.
bool CPile::Roll()
{
    const int32_t n = TopInt(1);
    int64_t j = TopInt(0);
    // What remains once n and j are gone. The test against it also fails a stack of fewer than two
    // operands, because below is then negative, and it leaves both operands in place on error.
    const int32_t below = StackSize() - 2;
    if (n < 1 || n > below)
        return Trace("Error Pile roll\n");
    Pop();
    Pop();
    // Whole turns change nothing; taking j modulo n keeps a huge count from spinning.
    j %= n;
    // In C++ the remainder takes the sign of j, so it is moved into 0..n-1. Otherwise end() - j
    // would point past the end.
    if (j < 0)
        j += n;
    const auto groupStart = m_stack.end() - n;
    // rotate makes its middle iterator the new first element, so the last j texts move to the
    // bottom of the group and the others slide up.
    std::rotate(groupStart, m_stack.end() - j, m_stack.end());
    return true;
}

bool CPile::Index()
{
    const std::string& operand = Top();
    if (!IsInteger(operand) || ps::ToInt(operand) < 0) {
        m_errorLog.emplace_back("index l'indice n'est pas entiere ou negatif");
        return false;
    }
    // Read the number before Pop removes the text that operand refers to.
    const int32_t n = ps::ToInt(operand);
    Pop();
    // Counted after the operand is gone, so 0 means the new top and the largest valid index is
    // StackSize() - 1. With 5 6 7 on the stack, index 2 copies the 5. On this failure the operand
    // has already been popped; on the one above it is still there.
    if (n >= StackSize()) {
        m_errorLog.emplace_back("index Top - a < 0");
        return false;
    }
    const std::string copy = Top(n);
    Push(copy);
    return true;
}

// ---- Arithmetic -------------------------------------------------------------------------------

namespace {

enum class ArithmeticOp { Add, Sub, Mul };

} // namespace

// Shared body of Add, Sub and Mul. The type of the result follows the operands: two integers give
// an integer, and a real on either side gives a real. If either is not a number, both stay on the
// stack.
static bool Arithmetic(CPile& pile, ArithmeticOp op)
{
    if (pile.StackSize() < 2) {
        pile.m_errorLog.emplace_back("Dup erreur Top < =-1");
        return false;
    }
    // The left operand lies deeper, which matters for Sub: 5 3 gives 5 - 3 = 2. Both are copied,
    // as the pops below would remove the originals.
    const std::string a = pile.Top(1);
    const std::string b = pile.Top(0);
    if (CPile::IsInteger(a) && CPile::IsInteger(b)) {
        const int64_t x = ps::ToInt(a);
        const int64_t y = ps::ToInt(b);
        // Worked out in 64 bits, where the product of two 32-bit values always fits, and only then
        // cut down by Wrap.
        const int64_t r = op == ArithmeticOp::Add ? x + y : (op == ArithmeticOp::Sub ? x - y : x * y);
        pile.Pop();
        pile.Pop();
        pile.PushInt(Wrap(r));
        return true;
    }
    // An integer text passes IsReal as well, so mixed pairs such as 3 and 4.5 end up here.
    if (CPile::IsReal(a) && CPile::IsReal(b)) {
        const double x = ps::ToDouble(a);
        const double y = ps::ToDouble(b);
        const double r = op == ArithmeticOp::Add ? x + y : (op == ArithmeticOp::Sub ? x - y : x * y);
        pile.Pop();
        pile.Pop();
        pile.PushReal(r);
        return true;
    }
    pile.m_errorLog.emplace_back("Add erreur pas 2 nombre entier ou reel < =-1");
    return false;
}

bool CPile::Add()
{
    return Arithmetic(*this, ArithmeticOp::Add);
}

bool CPile::Sub()
{
    return Arithmetic(*this, ArithmeticOp::Sub);
}

bool CPile::Mul()
{
    return Arithmetic(*this, ArithmeticOp::Mul);
}

bool CPile::Div()
{
    // The dividend lies under the divisor: 7 2 gives 3.5. Unlike Arithmetic, this takes the real
    // path for two integers too.
    const double a = TopDouble(1);
    const double b = TopDouble(0);
    Pop();
    Pop();
    // A zero divisor gives 0 (PushReal takes no infinity).
    PushReal(b == 0.0 ? 0.0 : a / b);
    return true;
}

bool CPile::Sqrt()
{
    const double x = TopDouble(0);
    // The operand is overwritten in place, so the stack depth does not change. A negative operand
    // gives 0 rather than the NaN that std::sqrt would return.
    Top() = ps::FormatReal(x < 0.0 ? 0.0 : std::sqrt(x));
    return true;
}

bool CPile::Round()
{
    if (m_stack.empty() || !IsNumber(Top()))
        return Trace("Error in round fonction \n");
    // Limits the value to the 32-bit range before it is rounded to an integer: 1e12 enters
    // RoundToInt as 2147483646. The result is stored as integer text, so later arithmetic treats
    // it as an integer.
    const double x = std::clamp(TopDouble(0), double(std::numeric_limits<int32_t>::min()),
                                double(std::numeric_limits<int32_t>::max()) - 1.0);
    Top() = ps::FormatInt(RoundToInt(x));
    return true;
}

// ---- Comparisons ------------------------------------------------------------------------------

static void PushComparison(CPile& pile, bool result)
{
    // Drops both operands before the answer goes on, so callers must have finished comparing:
    // their references to Top(0) and Top(1) end here.
    pile.Pop();
    pile.Pop();
    pile.PushBool(result);
}

bool CPile::Eq()
{
    if (StackSize() < 2) {
        m_errorLog.emplace_back("eq Pile un seul element");
        return false;
    }
    const std::string& a = Top(1);
    const std::string& b = Top(0);
    // Numbers compare by value, so 1 equals 1.0. Otherwise the texts must match byte for byte,
    // blanks included.
    const bool equal = IsNumber(a) && IsNumber(b) ? ps::ToDouble(a) == ps::ToDouble(b) : a == b;
    PushComparison(*this, equal);
    return true;
}

bool CPile::Lt()
{
    // The deeper operand is the left one, here as in Le, Gt and Ge: 2 3 compares 2 < 3 and pushes
    // true.
    PushComparison(*this, CompareOperands(Top(1), Top(0)) < 0);
    return true;
}

bool CPile::Le()
{
    PushComparison(*this, CompareOperands(Top(1), Top(0)) <= 0);
    return true;
}

bool CPile::Gt()
{
    PushComparison(*this, CompareOperands(Top(1), Top(0)) > 0);
    return true;
}

bool CPile::Ge()
{
    if (StackSize() < 2)
        return Trace("Error ge");
    PushComparison(*this, CompareOperands(Top(1), Top(0)) >= 0);
    return true;
}

// ---- Type and definitions ---------------------------------------------------------------------

bool CPile::Type()
{
    if (m_stack.empty())
        return true;
    // The operand is replaced by the name of its type. The integer test has to precede the real
    // test, since each integer text is also a real. A text that fits no class, such as a name,
    // stays as it is.
    std::string& x = Top();
    if (x[0] == '[')
        x = "/arraytype";
    else if (x[0] == '(')
        x = "/stringtype";
    else if (x == "true" || x == "false")
        x = "/booleantype";
    else if (IsInteger(x))
        x = "/integertype";
    else if (IsReal(x))
        x = "/realtype";
    return true;
}

bool CPile::Def()
{
    if (StackSize() < 2)
        return false;
    // The key lies under the value, and an earlier entry with the same key is overwritten. Both
    // texts are stored before the pops remove them.
    m_dict[Top(1)] = Top(0);
    Pop();
    Pop();
    return true;
}

// ---- Arrays -------------------------------------------------------------------------------------

bool CPile::ALoad()
{
    // Leaves the elements in order with the array itself on top: [1 2 3] becomes 1, 2, 3, [1 2 3].
    // The copy is needed because the text is popped before it is taken apart.
    const std::string array = Top();
    Pop();
    if (!PushElemArray(array, nullptr)) {
        m_errorLog.emplace_back("PushElemArray Error");
        return false;
    }
    Push(array);
    return true;
}

// Builds a new array from n elements starting at index i. It unpacks the whole array onto the
// stack, joins the wanted slice into one text, then pops the unpacked elements again.
bool CPile::GetInterval()
{
    const int64_t n = TopInt(0);
    const int64_t i = TopInt(1);
    Pop();
    Pop();
    const std::string array = Top();
    const int32_t count = CountArrayElements(array);
    Pop();
    // The position just under the unpacked elements, so element i sits at p + i + 1. For [10 20 30
    // 40] with i = 1 and n = 2 the loop runs from p + 2 to p + 3 and builds "[20 30 ]".
    const int64_t p = m_top;
    PushElemArray(array, nullptr);
    std::string result = "[";
    // Sums are taken in 64 bits so that huge operands can't overflow, and both ends are then held
    // inside the stack. A range that is empty after this gives "[]".
    const int64_t first = std::max<int64_t>(p + i + 1, 0);
    const int64_t last = std::min<int64_t>(p + i + n, m_top);
    for (int64_t k = first; k <= last; ++k) {
        result += m_stack[static_cast<std::size_t>(k)];
        result += ' ';
        if (result.size() > MaxBuiltText)
            Damaged("array interval too long");
    }
    result += ']';
    // Pops as many texts as the unpacking left. This works only while CountArrayElements and Push
    // agree on which elements are kept.
    for (int32_t k = 0; k < count; ++k)
        Pop();
    Push(result);
    return true;
}

bool CPile::PathBBox()
{
    if (m_current.m_kinds.size() < 2)
        return false;
    double minX, minY, maxX, maxY;
    m_current.Bounds(minX, minY, maxX, maxY);
    // The bounds are in transformed coordinates. Under a rotation any of the four corners may hold
    // an extreme once mapped back, so all four go through the inverse and a new box is drawn round
    // them.
    const double corners[4][2] = {{minX, minY}, {minX, maxY}, {maxX, minY}, {maxX, maxY}};
    double llx = 0, lly = 0, urx = 0, ury = 0;
    for (int c = 0; c < 4; ++c) {
        double x, y;
        if (ITransform(corners[c][0], corners[c][1], m_matrix, x, y) != 0)
            return Trace("pathbbox: singular matrix\n");
        // The first corner seeds all four limits; the zeros they start with must not take part, or
        // a box far from the origin would stretch to it.
        if (c == 0 || x < llx)
            llx = x;
        if (c == 0 || y < lly)
            lly = y;
        if (c == 0 || x > urx)
            urx = x;
        if (c == 0 || y > ury)
            ury = y;
    }
    // Pushed only after every corner has been mapped, so a singular matrix leaves the stack
    // untouched. The upper y ends on top.
    PushReal(llx);
    PushReal(lly);
    PushReal(urx);
    PushReal(ury);
    return true;
}

// ---- Literal readers ----------------------------------------------------------------------------

static std::string ReadBalanced(CPile& pile, const std::string& text, int32_t& start, char open, char close,
                                const char* wrongStart, const char* unmatched)
{
    // Returns the bracketed text with its outer brackets and moves start just past it. On failure
    // start stays put: a wrong first character gives an empty text, a missing closer a single
    // blank.
    if (start < 0 || static_cast<std::size_t>(start) >= text.size() ||
        text[static_cast<std::size_t>(start)] != open) {
        pile.m_errorLog.emplace_back(wrongStart);
        return {};
    }
    std::string result(1, open);
    // Counts the openers inside the first one, so the closer met at depth 0 is the matching one.
    // In "(a(b)c) x" the closer at index 4 only brings depth back to 0, the one at index 6 ends
    // the read, and start becomes 7.
    int depth = 0;
    for (std::size_t i = static_cast<std::size_t>(start) + 1; i < text.size(); ++i) {
        const char c = text[i];
        result += c;
        if (c == open) {
            ++depth;
        } else if (c == close) {
            if (depth == 0) {
                start = static_cast<int32_t>(i + 1);
                return result;
            }
            --depth;
        }
    }
    pile.m_errorLog.emplace_back(unmatched);
    return " ";
}

std::string CPile::LireString(const std::string& Chaine, int32_t& StartAt)
{
    return ReadBalanced(*this, Chaine, StartAt, '(', ')', "LireString Le caractere Chaine[StartAt]!='('",
                        "LireString (()) ne match pas");
}

std::string CPile::LireArray(const std::string& Chaine, int32_t& StartAt)
{
    return ReadBalanced(*this, Chaine, StartAt, '[', ']', "LireArray Le caractere Chaine[StartAt]!='['",
                        "LireArray [ [ ]  []  ] ne match pas");
}

static constexpr const char* UnbalancedArray =
    "PushElemArray [ []  ]  Nombre ouverture ne match pas Nombre de fermeture";

// Steps 1 and 2 of taking an array literal apart; false (and logged) for a text that is none.
static bool CheckArrayStart(CPile& pile, const std::string& text)
{
    if (text.empty() || text[0] != '[') {
        pile.m_errorLog.emplace_back("PushElemArray le caractere 0 != [");
        return false;
    }
    if (text.size() == 1) {
        pile.m_errorLog.emplace_back("PushElemArray deux caracteres <> []");
        return false;
    }
    return true;
}

// Splits an array literal at its top level only: nested arrays and strings come out whole.
// Elements go to target, or onto the stack when target is null. On a false return, elements
// already handed over stay there.
bool CPile::PushElemArray(const std::string& text, std::vector<std::string>* target)
{
    if (!CheckArrayStart(*this, text))
        return false;
    const auto pushElement = [&](const std::string& element) {
        if (target)
            target->push_back(element);
        else
            Push(element);
    };
    const int32_t length = static_cast<int32_t>(text.size());
    // The buffer is a member, and the closing bracket of the previous array can still be in it.
    m_scratch.clear();
    int32_t k = 1;
    while (k < length) {
        // A blank right after the opening bracket separates nothing and joins the first element,
        // so "[ 1 2]" yields " 1" and "2". The classifiers trim that blank later.
        if (text[k] == ' ' && k > 1) {
            pushElement(m_scratch);
            m_scratch.clear();
            ++k;
            continue;
        }
        if (text[k] == ']') {
            pushElement(m_scratch);
            m_scratch.clear();
        }
        if (text[k] == '(') {
            pushElement(LireString(text, k));
            m_scratch.clear();
        }
        // LireString may have moved k to the end of the text, so the range is tested again before
        // reading.
        if (k < length && text[k] == '[') {
            pushElement(LireArray(text, k));
            // The outer array still needs its own closer after the nested one, so reaching the end
            // here means that the brackets don't match.
            if (k >= length) {
                m_errorLog.emplace_back(UnbalancedArray);
                return false;
            }
            m_scratch.clear();
        } else if (k < length) {
            m_scratch += text[k];
        }
        ++k;
    }
    return true;
}

int32_t CPile::CountArrayElements(const std::string& text)
{
    // Splitting into a list leaves the stack alone. "[ 1 2 ]" gives " 1", "2" and an empty text
    // before the closer, which counts as 2.
    std::vector<std::string> elements;
    if (!PushElemArray(text, &elements))
        return 0;
    // Count what pushing would keep: texts that are not blank.
    return static_cast<int32_t>(std::count_if(elements.begin(), elements.end(), [](const std::string& e) {
        return e.find_first_not_of(' ') != std::string::npos;
    }));
}

// Makes the same walk as PushElemArray, but with a buffer of its own and without collecting the
// closing bracket. A text that is no array returns false and leaves matrix unchanged.
bool CPile::ParseMatrix(const std::string& text, PsMatrix& matrix)
{
    if (!CheckArrayStart(*this, text))
        return false;
    std::vector<std::string> elements;
    const int32_t length = static_cast<int32_t>(text.size());
    std::string scratch;
    int32_t k = 1;
    while (k < length) {
        if (text[k] == ' ' && k > 1) {
            elements.push_back(scratch);
            scratch.clear();
        } else if (text[k] == '(') {
            elements.push_back(LireString(text, k));
            scratch.clear();
        }
        if (k < length && text[k] == '[') {
            elements.push_back(LireArray(text, k));
            if (k >= length) {
                m_errorLog.emplace_back(UnbalancedArray);
                return false;
            }
            scratch.clear();
        } else if (k < length && text[k] != ']') {
            scratch += text[k];
        }
        ++k;
    }
    // Blanks end the elements inside the loop, so a last number that touches the closer is still
    // waiting here. "[1 0 0 1 0 0]" gets its sixth element this way, while the output of
    // FormatMatrix, with a blank before the closer, already has six.
    if (!scratch.empty() && scratch != "]" && scratch != " ")
        elements.push_back(scratch);
    // Any count other than six sets a default PsMatrix and still returns true.
    if (elements.size() == 6) {
        matrix = {ps::ToDouble(elements[0]), ps::ToDouble(elements[1]), ps::ToDouble(elements[2]),
                  ps::ToDouble(elements[3]), ps::ToDouble(elements[4]), ps::ToDouble(elements[5])};
    } else {
        matrix = PsMatrix{};
    }
    return true;
}
