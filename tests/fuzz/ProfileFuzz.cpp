// The profile on any file: reading never fails, and a value written is read back, from the
// cache and from the file.

#include "platform/settings/Profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Each run replaces a scratch .ini file with the input, reads every key the profile lists, then
// checks one written number before and after a reload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("calquerix-profile-fuzz-" + std::to_string(getpid()) + ".ini");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the profile opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        plat::Profile profile(path);
        for (const std::string& section : profile.GetSections())
            for (const std::string& key : profile.GetKeys(section)) {
                profile.GetInt(section, key, 0);
                profile.GetString(section, key);
            }
        // A refused write is tolerated and skips both checks.
        if (profile.WriteInt("Fuzz", "Number", 1234)) {
            // The changed letter case also requires lookups to ignore case.
            if (profile.GetInt("fuzz", "NUMBER", 0) != 1234)
                std::abort();
            profile.Reload();
            if (profile.GetInt("FUZZ", "number", 0) != 1234)
                std::abort();
        }
    }
    std::filesystem::remove(path);
    return 0;
}
