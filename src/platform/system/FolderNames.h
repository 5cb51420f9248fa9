#pragma once
// Names looked up inside a folder without regard to case. Names come from files and profiles
// written on a system whose file names ignore case ("HELVE.VEX", "Helve.vex", "\Vex\HELVEind.VEX"),
// and a name read from outside must never lead out of the folder it belongs to.

#include <filesystem>
#include <string>
#include <string_view>

namespace plat::system {

// The spelling under which `name` (one path component) exists in `folder`: the exact one when
// it exists, else the first other spelling in byte order, so that the choice does not depend on
// directory order. Empty when nothing matches.
std::string FindEntryNoCase(const std::filesystem::path& folder, const std::string& name);

// Looks `name` up inside `folder`. The name may hold sub-folders separated by '/' or '\';
// each part is matched without regard to ASCII case, an exact match winning over other
// spellings. Returns the full path of what exists, or an empty string when nothing matches or
// when the name is absolute, holds "..", or leads outside the folder through a link.
std::string FindFileNoCase(const std::string& folder, std::string_view name);

// The path under which `name` belongs inside `folder`: the spelling that exists when there is
// one (see FindFileNoCase), otherwise the folder joined with the name as given. Empty when the
// name is absolute, empty, holds "..", or leads outside the folder.
std::string PathInFolder(const std::string& folder, std::string_view name);

} // namespace plat::system
