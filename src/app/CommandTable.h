#pragma once
// The program's one table of commands, its menus and its toolbars.

#include "platform/ui/MainFrame.h"

#include <string>
#include <vector>

const plat::ui::CommandTable& ProgramCommands();
std::vector<plat::ui::MenuItem> ProgramMenus();
// A popup's title as the menus compare it: without its mnemonic, accelerator text, case or
// accents ("&Édition" is "edition").
std::string MenuKey(const std::string& title);

// A toolbar of the main frame: its number, caption, buttons (0 a separator), the edge it
// docks at, whether the first-run layout shows it, and its bit in the visible-bars mask.
struct ToolbarInfo {
    int id = 0;
    std::string caption;
    std::vector<int> buttons;
    plat::ui::MainFrame::Dock dock = plat::ui::MainFrame::Dock::Right;
    bool firstRunShown = false;
    int maskBit = -1;
};
const std::vector<ToolbarInfo>& ProgramToolbars();
