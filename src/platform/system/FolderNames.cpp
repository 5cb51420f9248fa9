#include "platform/system/FolderNames.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace plat::system {

namespace {

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Splits a relative name into its parts. Returns false for a name that could leave the folder
// it is looked up in: absolute, or holding "..".
bool SplitRelativeName(std::string_view name, std::vector<std::string>& parts)
{
    std::string normalised(name);
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    if (normalised.empty() || normalised.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= normalised.size()) {
        std::size_t end = normalised.find('/', start);
        if (end == std::string::npos)
            end = normalised.size();
        const std::string part = normalised.substr(start, end - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return !parts.empty();
}

// True when `path`, with its links followed, stays inside `folder`.
bool StaysInside(const fs::path& folder, const fs::path& path)
{
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty())
            continue; // trailing separator of the root
        if (p == resolved.end() || *p != *r)
            return false;
    }
    return true;
}

// Resolves `name` inside `folder` part by part. With `mustExist`, a missing part gives an
// empty result; otherwise the missing parts are appended as given.
std::string Resolve(const std::string& folder, std::string_view name, bool mustExist)
{
    std::vector<std::string> parts;
    if (folder.empty() || !SplitRelativeName(name, parts))
        return {};
    fs::path path(folder);
    bool found = true;
    for (const std::string& part : parts) {
        const std::string spelling = found ? FindEntryNoCase(path, part) : std::string();
        if (spelling.empty()) {
            if (mustExist)
                return {};
            found = false;
            path /= part;
        } else {
            path /= spelling;
        }
    }
    if (Exists(folder) && !StaysInside(folder, path))
        return {};
    return path.string();
}

} // namespace

std::string FindEntryNoCase(const fs::path& folder, const std::string& name)
{
    if (Exists(folder / name))
        return name;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return {};
    std::string best;
    for (const fs::directory_entry& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (text::EqualNoCase(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    return best;
}

std::string FindFileNoCase(const std::string& folder, std::string_view name)
{
    return Resolve(folder, name, true);
}

std::string PathInFolder(const std::string& folder, std::string_view name)
{
    return Resolve(folder, name, false);
}

} // namespace plat::system
