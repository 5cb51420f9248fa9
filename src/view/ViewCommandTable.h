#pragma once
// The drawing view's share of the program's command table.

#include "platform/ui/MainFrame.h"

#include <string>
#include <vector>

// Every command of the view with its menu text, accelerator and prompt, once each.
const plat::ui::CommandTable& ViewCommandInfos();

// One place of a command in the main menu: the popup titles from the menu bar down, then the
// item's text. A command may stand in several places.
struct ViewMenuPlace {
    int id = 0;
    std::vector<std::string> path;
};
const std::vector<ViewMenuPlace>& ViewMenuPlaces();
