#pragma once
// Programs of the desktop that the program hands work to: the system's software updater and
// the mail composer. Each is one of a few fixed names looked up on the search path and started
// without a shell and without waiting; nothing a user types or a setting holds names it.

#include <string>

namespace plat::system {

// Starts the first software updater of the system found; false when none could be started.
bool StartSoftwareUpdater();
// Opens a new mail with `file` attached; false when no mail composer could be started.
bool ComposeMailWithAttachment(const std::string& file);

} // namespace plat::system
