#include "platform/comm/DeviceFile.h"

#include "platform/comm/PortNames.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat::comm {

namespace {

class OutputFile : public Port {
public:
    OutputFile(int descriptor, std::string temporary, std::string target)
        : descriptor_(descriptor), temporary_(std::move(temporary)), target_(std::move(target))
    {
    }
    ~OutputFile() override { Abandon(); }

    // A job is thousands of short commands: they are gathered and written in large pieces. A
    // piece the file system refuses fails the write that sent it, or the close.
    WriteOutcome Write(std::span<const uint8_t> bytes, const WriteControl& control) override
    {
        if (descriptor_ < 0)
            return {WriteResult::Failed, 0, EBADF};
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        if (pending_.size() >= FlushSize) {
            const WriteOutcome outcome = Flush(control);
            if (outcome.result != WriteResult::Done)
                return {outcome.result, 0, outcome.error};
        }
        return {WriteResult::Done, bytes.size(), 0};
    }

    bool Close(bool complete, const WriteControl& control) override
    {
        if (descriptor_ < 0)
            return false;
        if (!complete) {
            Abandon();
            return true;
        }
        if (Flush(control).result != WriteResult::Done) {
            Abandon();
            return false;
        }
        const bool synced = ::fsync(descriptor_) == 0;
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        if (!synced || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
            ::unlink(temporary_.c_str());
            return false;
        }
        return true;
    }

private:
    static constexpr std::size_t FlushSize = 64 * 1024;

    WriteOutcome Flush(const WriteControl& control)
    {
        const WriteOutcome outcome = WriteDescriptor(descriptor_, pending_, control);
        pending_.clear();
        return outcome;
    }

    void Abandon()
    {
        if (descriptor_ < 0)
            return;
        ::close(descriptor_);
        descriptor_ = -1;
        ::unlink(temporary_.c_str());
    }

    int descriptor_ = -1;
    std::vector<uint8_t> pending_;
    std::string temporary_;
    std::string target_;
};

} // namespace

FileOpening OpenPrinterPort(const std::string& deviceNode)
{
    FileOpening opening;
    const int descriptor =
        ::open(deviceNode.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        opening.error = ErrorText(errno);
        return opening;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISCHR(info.st_mode)) {
        ::close(descriptor);
        opening.error = "not a device";
        return opening;
    }
    opening.port = std::make_unique<DescriptorPort>(descriptor);
    return opening;
}

FileOpening OpenPrinterPortByName(const std::string& portName)
{
    FileOpening opening;
    opening.error = "no such port";
    for (const std::string& node : PortDeviceNodes(portName)) {
        opening = OpenPrinterPort(node);
        if (opening.port)
            break;
    }
    return opening;
}

FileOpening CreateOutputFile(const std::string& path)
{
    FileOpening opening;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        opening.error = "not a regular file";
        return opening;
    }
    std::filesystem::path target(path);
    std::string temporary =
        (target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) /
        ("." + target.filename().string() + ".XXXXXX");
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        opening.error = ErrorText(errno);
        return opening;
    }
    ::fchmod(descriptor, 0644);
    opening.port = std::make_unique<OutputFile>(descriptor, temporary, path);
    return opening;
}

} // namespace plat::comm
