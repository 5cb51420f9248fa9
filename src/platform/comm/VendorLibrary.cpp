#include "platform/comm/VendorLibrary.h"

#include "platform/comm/Port.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CALQUERIX_LIBRARY_DIR
#define CALQUERIX_LIBRARY_DIR "/usr/local/lib/calquerix"
#endif

namespace plat::comm {

namespace {

bool SafeOwner(const struct stat& info)
{
    return info.st_uid == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string InstalledLibraryFolder()
{
    return CALQUERIX_LIBRARY_DIR;
}

VendorLibrary::~VendorLibrary()
{
    if (handle_)
        ::dlclose(handle_);
}

VendorLibrary::Loading VendorLibrary::Load(const std::string& folder, const std::string& fileName,
                                           const std::vector<std::string>& entries)
{
    Loading loading;
    if (folder.empty() || folder.front() != '/' || fileName.empty() ||
        fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        loading.step = LibraryStep::UnsafeFolder;
        loading.error = "no library folder";
        return loading;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        loading.error = ErrorText(errno);
        return loading;
    }
    if (!S_ISDIR(info.st_mode) || !SafeOwner(info)) {
        loading.step = LibraryStep::UnsafeFolder;
        loading.error = "the library folder may be changed by others";
        return loading;
    }
    const std::string path = folder + "/" + fileName;
    if (::lstat(path.c_str(), &info) != 0) {
        loading.error = ErrorText(errno);
        return loading;
    }
    if (!S_ISREG(info.st_mode) || !SafeOwner(info)) {
        loading.step = LibraryStep::UnsafeFolder;
        loading.error = "the library may be changed by others";
        return loading;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = ::dlerror();
        loading.error = text ? text : "cannot be loaded";
        return loading;
    }
    std::unique_ptr<VendorLibrary> library(new VendorLibrary());
    library->handle_ = handle;
    for (const std::string& name : entries) {
        void* address = ::dlsym(handle, name.c_str());
        if (!address) {
            loading.step = LibraryStep::EntryMissing;
            loading.error = name;
            return loading;
        }
        library->entries_[name] = address;
    }
    loading.step = LibraryStep::Loaded;
    loading.library = std::move(library);
    return loading;
}

void* VendorLibrary::Entry(const std::string& name) const
{
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second;
}

std::unique_ptr<Port> AdoptDescriptor(int descriptor)
{
    if (descriptor < 0)
        return nullptr;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return std::make_unique<DescriptorPort>(descriptor);
}

} // namespace plat::comm
