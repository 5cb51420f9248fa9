#pragma once
// The message pane of the main window's status bar, as the mouse tools write their prompts.

#include <string>

// Shows the string-table text of that number; nothing without a main window.
void ShowToolStatusText(int stringId);
// The text the message pane shows, empty without a main window.
std::string ToolStatusText();
