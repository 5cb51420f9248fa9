// Logic, array and conversion operators: the bookkeeping that the producers' procedure sets
// do with booleans, bit masks, integers and arrays.

#include "io/eps/CPile.h"

#include "io/eps/PsNumbers.h"

#include <cmath>
#include <limits>

bool CPile::NotEqual()
{
    if (StackSize() < 2)
        return Trace("Error ne fonction\n");
    // The comparison is of text, so 1 and 1.0 count as different.
    const bool differ = Top(1) != Top(0);
    Pop();
    Pop();
    PushBool(differ);
    return true;
}

// Edits the sign in the text instead of converting the number, so no digits are lost: 0.7 becomes
// -0.7, and 0 becomes -0.
bool CPile::Neg()
{
    if (m_stack.empty())
        Trace("Error Pile neg\n");
    std::string& x = Top();
    if (x[0] == '-')
        x.erase(0, 1);
    else
        x.insert(0, 1, '-');
    return true;
}

bool CPile::Not()
{
    std::string& x = Top();
    if (x == "true")
        x = "false";
    else if (x == "false")
        x = "true";
    else
        x = ps::ToInt(x) == 0 ? "1" : "0";
    return true;
}

namespace {

// Bitwise on two integers, logical on anything else.
bool Logical(CPile& pile, bool isOr, const char* tooFew)
{
    if (pile.StackSize() < 2)
        return pile.Trace(tooFew);
    // Copies, because both entries are popped before they are used.
    const std::string a = pile.Top(1);
    const std::string b = pile.Top(0);
    pile.Pop();
    pile.Pop();
    // 12 and 10 give 8 with and, 14 with or. If just one is an integer the logical branch runs,
    // where only the text true counts: 1 and true gives false.
    if (CPile::IsInteger(a) && CPile::IsInteger(b)) {
        const int32_t x = ps::ToInt(a);
        const int32_t y = ps::ToInt(b);
        pile.PushInt(isOr ? (x | y) : (x & y));
    } else if (isOr) {
        pile.PushBool(a == "true" || b == "true");
    } else {
        pile.PushBool(a == "true" && b == "true");
    }
    return true;
}

} // namespace

bool CPile::Or()
{
    return Logical(*this, true, "Error Top Or");
}

bool CPile::And()
{
    return Logical(*this, false, "Error de pile dan and");
}

bool CPile::Cvi()
{
    if (!IsReal(Top()))
        return Trace("A Verifier CVI manque une implantation\n");
    const double value = std::trunc(TopDouble());
    Pop();
    // Limits the value before the cast, which is undefined outside the int32_t range. The lower
    // bound is -2147483647, and -3.7 simply gives -3.
    const double limit = std::numeric_limits<int32_t>::max();
    PushInt(static_cast<int32_t>(value > limit ? limit : (value < -limit ? -limit : value)));
    return true;
}

bool CPile::Array()
{
    if (m_stack.empty())
        Trace("Error Pile array\n");
    const int32_t n = TopInt();
    Pop();
    std::string text = "[";
    if (n > 0) {
        // Each element takes at most five characters, so the size is checked before any text is
        // built. A count of 0 or less gives [].
        if (static_cast<std::size_t>(n) * 5 > MaxBuiltText)
            Damaged("array too long");
        for (int32_t i = 0; i < n; ++i)
            text += i == 0 ? "null" : " null";
    }
    text += ']';
    Push(text);
    return true;
}

// Takes its element count from the array on top, then fills it from the entries below, deepest
// first: 1 2 3 under a three-element array become [ 1 2 3].
bool CPile::AStore()
{
    const int32_t n = CountArrayElements(Top());
    Pop();
    std::string text = "[";
    for (int32_t i = n - 1; i >= 0; --i) {
        text += ' ';
        text += Top(i);
        // Checked at each step, since the entries can be of any length.
        if (text.size() > MaxBuiltText)
            Damaged("stored array too long");
    }
    text += ']';
    for (int32_t i = 0; i < n; ++i)
        Pop();
    Push(text);
    return true;
}

bool CPile::Copy()
{
    if (!IsInteger(Top()))
        return Trace("Not Implanter\n");
    const int32_t n = TopInt();
    if (n < 1)
        return Trace("Not Implaneter copy()\n");
    Pop();
    Top(n - 1); // all n entries must be there
    for (int32_t i = 0; i < n; ++i) {
        // The index stays n - 1 because every push moves the stack by one: 1 2 grows to 1 2 1,
        // then to 1 2 1 2.
        const std::string copy = Top(n - 1);
        Push(copy);
    }
    return true;
}

bool CPile::CurrentScreen()
{
    Push("60");
    Push("300");
    Push("Dicttype");
    Trace("Implantation temporaire currentscreen\n");
    return true;
}
