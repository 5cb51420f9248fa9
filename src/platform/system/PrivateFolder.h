#pragma once
// A folder that only the current user can enter: the place for files that one running copy
// of the program hands to another (the clipboard exchange file) and that no other user may
// read, replace or plant.

#include <filesystem>
#include <string>

namespace plat::system {

// The folder `name` under $XDG_RUNTIME_DIR, or under $XDG_CACHE_HOME (~/.cache) when there is
// no runtime folder. Created with mode 0700 when missing; an existing one must be a real
// folder (not a link) owned by the user, and loses any group or other permission. Every copy
// of the program run by the same user gets the same folder. Throws plat::FileException when
// no such folder can be had. `name` is a single path component.
std::filesystem::path PrivateUserFolder(const std::string& name);

// True when `path` names a regular file (not a link) owned by the current user directly
// inside `folder`.
bool IsOwnFileIn(const std::filesystem::path& path, const std::filesystem::path& folder);

} // namespace plat::system
