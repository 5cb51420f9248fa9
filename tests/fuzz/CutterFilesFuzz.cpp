// The cutter library's readers on any bytes: the input serves as the list file and as a
// cutter file of a program folder made for the run.

#include "cutlink/CConfigPlotter.h"
#include "cutlink/Cutlink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The program folder of the runs, removed when the process ends.
class RunFolder {
public:
    RunFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "calquerix-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
        fs::create_directories(path_ / "cfg");
    }
    ~RunFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& Folder()
{
    static const RunFolder folder;
    return folder.Path();
}

void Put(const fs::path& file, const uint8_t* data, size_t size)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& folder = Folder();
    Put(folder / "config.cfg", data, size);
    Put(folder / "cfg" / "a.cfg", data, size);
    const std::string text = folder.string();
    const int count = GetNbPlotter(text.c_str());
    if (count < 0)
        std::abort();
    for (int position = -1; position < 4; ++position) {
        PInformation record;
        GetPlotterInfo(text.c_str(), position, &record);
        if (record.type.size() > 254)
            std::abort();
    }
    PInformation record;
    CConfigPlotter::ReadPlotterFile((folder / "cfg" / "a.cfg").string(), record);
    // What was read can always be written again.
    if (!CConfigPlotter::WritePlotterFile((folder / "cfg" / "copy.cfg").string(), record))
        std::abort();
    return 0;
}
