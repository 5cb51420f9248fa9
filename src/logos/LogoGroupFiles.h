#pragma once
// Names and files of the logo library's groups, shared by the library's group operations.

#include <filesystem>
#include <string>
#include <string_view>

namespace plat::imaging {
struct Bitmap;
}

namespace logogroups {

// "Opération non-valide. Le groupe de logo est barré."
inline constexpr int StringGroupLocked = 2507;

// The part of a path after its last separator (either kind); the whole text without one.
std::string BaseName(const std::string& path);
// The base name of a name from outside, or empty for one that names no file ("", ".", "..").
std::string PlainFileName(const std::string& name);
bool StartsWithNoCase(const std::string& text, std::string_view prefix);
bool EqualNoCase(const std::string& a, const std::string& b);
bool LessNoCase(const std::string& a, const std::string& b);
// A file name against a pattern with * and ?, without regard to case.
bool MatchesFilePattern(const std::string& name, const std::string& pattern);
// Whether anything, a dangling link included, has that name. Nothing is created.
bool PathTaken(const std::filesystem::path& path);
// The group's presentation settings file: its path with the extension ".msc".
std::string PresentationPath(const std::string& groupPath);
// A white thumbnail of the library's size, 24 bits per pixel.
bool MakeBlankThumbnail(plat::imaging::Bitmap& bitmap);

} // namespace logogroups
