#pragma once
// The key numbers the program's key handlers compare: letters and digits are their capital
// character codes, backspace 8, delete 46, the cursor keys 37 to 40, and the punctuation keys
// 186 and above, whatever the keyboard layout.

#include <string>

namespace plat::ui {

// The key number of a Qt key code, with the text it types (UTF-8) for keys Qt has no code
// of its own for; 0 for a key with neither.
int VirtualKey(int qtKey, const std::string& text);

} // namespace plat::ui
