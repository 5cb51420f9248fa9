#pragma once
// A cutter maker's USB library, loaded at run time. Libraries are only ever taken from the
// program's installed library folder, which must belong to root and be writable by nobody
// else (a library is code that runs with the user's rights); every entry point the program
// calls is looked up before the library is used.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat::comm {

// The folder the installed program keeps its cutter libraries in.
std::string InstalledLibraryFolder();

enum class LibraryStep { Loaded, UnsafeFolder, NotFound, EntryMissing };

class VendorLibrary {
public:
    ~VendorLibrary();
    VendorLibrary(const VendorLibrary&) = delete;
    VendorLibrary& operator=(const VendorLibrary&) = delete;

    struct Loading {
        std::unique_ptr<VendorLibrary> library; // null on failure
        LibraryStep step = LibraryStep::NotFound;
        std::string error;
    };
    // Loads `fileName` (a plain name) from `folder` and looks up every name of `entries`.
    static Loading Load(const std::string& folder, const std::string& fileName,
                        const std::vector<std::string>& entries);

    // The address of an entry point looked up at loading.
    void* Entry(const std::string& name) const;

    template <typename Function> Function EntryAs(const std::string& name) const
    {
        return reinterpret_cast<Function>(Entry(name));
    }

private:
    VendorLibrary() = default;
    void* handle_ = nullptr;
    std::map<std::string, void*> entries_;
};

// A byte channel that a vendor library opened and handed back as a descriptor; the port
// owns it and closes it.
class Port;
std::unique_ptr<Port> AdoptDescriptor(int descriptor);

} // namespace plat::comm
