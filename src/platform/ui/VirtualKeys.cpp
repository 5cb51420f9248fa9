/*
 * Turns Qt key codes into the program's key numbers in stages: ranges that can be computed, then a
 * table, then the typed text. The text comes last, so that a key such as space, which also types a
 * character, keeps its own number.
 */
#include "platform/ui/VirtualKeys.h"

#include <Qt>

#include <utility>

namespace plat::ui {

int VirtualKey(int qtKey, const std::string& text)
{
    // Qt's codes for these keys are already the character codes: Key_A is 65 and Key_0 is 48.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // F1 gives 112 and F24 gives 135, as Qt numbers the function keys without gaps.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Several Qt keys may share a number: Tab and Backtab give 9, both Enter keys 13, and the
    // equals and plus signs 187.
    static constexpr std::pair<int, int> named[] = {
        {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},
        {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},
        {Qt::Key_Home, 36},         {Qt::Key_Left, 37},       {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},        {Qt::Key_Down, 40},       {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},       {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},        {Qt::Key_Comma, 188},     {Qt::Key_Minus, 189},
        {Qt::Key_Period, 190},      {Qt::Key_Slash, 191},     {Qt::Key_QuoteLeft, 192},
        {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
        {Qt::Key_Apostrophe, 222},
    };
    for (const auto& [key, code] : named)
        if (key == qtKey)
            return code;
    // Any other key that types a character (accented letters of the layout, signs) is a
    // character key of the punctuation block.
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F)
        return 223;
    // Reached by keys that type nothing or only a control character. An "é" does not get here: its
    // first UTF-8 byte, 0xC3, passes the test above thanks to the unsigned cast.
    return 0;
}

} // namespace plat::ui
