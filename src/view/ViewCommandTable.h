#pragma once
// The drawing view's share of the program's command table.

#include "platform/ui/MainFrame.h"

// Every command of the view with its menu text, accelerator and prompt, once each.
const plat::ui::CommandTable& ViewCommandInfos();
