#pragma once
// What the cut engine's tests share: a temporary program folder, cutter records written out
// for each language, and a job run into a real output file.

#include "support/PathBuilders.h"

#include "cutlink/Cutlink.h"
#include "cutlink/PInformation.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/elements/CutSettings.h"
#include "cutting/NDecoupe.h"
#include "elements/EPath.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace cut_test {

namespace fs = std::filesystem;

inline fs::path MakeTempFolder(const std::string& stem)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::temp_directory_path() /
                      (stem + "-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

inline std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A generic HP-GL cutter at 40 steps per millimetre with absolute coordinates.
inline PInformation HpglRecord()
{
    PInformation r;
    r.type = "HPGL";
    r.resolution = "40";
    r.endcorner = "40";
    r.startcmd = "IN;";
    r.movecmd = "PU%d,%d;";
    r.plotcmd = "PD%d,%d;";
    r.endcmd = "PU;";
    r.AANGLE = "YES";
    r.port = "COM1";
    r.baud = "9600";
    r.data_bits = "8";
    r.parity = "NONE";
    r.stop_bits = "1";
    r.hardwareWidth = "24";
    return r;
}

// Installs the cutters in the program folder: one record file each under cfg/ and the list
// that names them, the first one chosen.
inline void InstallCutters(const fs::path& folder, const std::vector<PInformation>& cutters)
{
    fs::create_directories(folder / "cfg");
    std::string list = "[Info]\r\nCount=" + std::to_string(cutters.size()) + "\r\nSel=0\r\n[Plotter]\r\n";
    std::string files = "[File]\r\n";
    for (std::size_t i = 0; i < cutters.size(); ++i) {
        const std::string file = "cutter" + std::to_string(i) + ".cfg";
        PInformation record = cutters[i];
        WritePlotter((folder / "cfg" / file).string().c_str(), &record);
        list += "type" + std::to_string(i) + "=" + cutters[i].type + "\r\n";
        files += "File" + std::to_string(i) + "=" + file + "\r\n";
    }
    std::ofstream(folder / "config.cfg", std::ios::binary) << list << files;
}

class CutJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditGeometrySettings().CutResolution = 1;
        folder = MakeTempFolder("cutjob");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::unique_ptr<NDecoupe> MakeEngine(const PInformation& record, int displayUnit = 1)
    {
        auto engine = std::make_unique<NDecoupe>(&job, 10000, displayUnit, 1, 0);
        engine->record = std::make_unique<PInformation>(record);
        engine->programFolder = folder.string();
        engine->spoolJob = 0;
        return engine;
    }

    // Runs `body` in a job written into a file and returns the file's bytes.
    std::string FileJob(const PInformation& record, const std::function<void(NDecoupe&)>& body,
                        const std::function<void(NDecoupe&)>& before = {})
    {
        auto engine = MakeEngine(record);
        if (before)
            before(*engine);
        const fs::path out = folder / "job.plt";
        EXPECT_EQ(engine->OpenFileJob(out.string(), &job, 10000), 1);
        body(*engine);
        closeResult = engine->CloseJob(&job, 1);
        return ReadAll(out);
    }

    fs::path folder;
    CCutInfo job;
    int closeResult = -1;
    plat::ui::ScriptedResponder messages;

private:
    ScopedGeometrySettings geometry_;
};

// The cutter's end of the line. A machine without pseudo-terminals stops the test here with
// the reason, instead of letting it write to a descriptor that was never opened.
class PtyCutter {
public:
    PtyCutter()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0)
            Fail("posix_openpt");
        if (::grantpt(master_) != 0)
            Fail("grantpt");
        if (::unlockpt(master_) != 0)
            Fail("unlockpt");
        const char* name = ::ptsname(master_);
        if (name == nullptr)
            Fail("ptsname");
        slaveName_ = name;
        // Held open so that what the program wrote stays readable after it closed the line.
        slave_ = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
        if (slave_ < 0)
            Fail(("open " + slaveName_).c_str());
    }
    ~PtyCutter() { Close(); }
    PtyCutter(const PtyCutter&) = delete;
    PtyCutter& operator=(const PtyCutter&) = delete;
    int Master() const { return master_; }
    const std::string& Device() const { return slaveName_; }

    void Answer(char c) { EXPECT_EQ(::write(master_, &c, 1), 1); }

    // Reads while `send` runs, however long it takes before its first byte (a loaded machine's
    // job preparation may take seconds), then until nothing came for `quiet`; appends to
    // `received`.
    void ReadDuring(std::string& received, const std::function<void()>& send, std::chrono::milliseconds quiet)
    {
        std::atomic<bool> sent = false;
        std::thread reader([&] {
            while (!sent)
                Read(received, std::chrono::milliseconds(50));
            Read(received, quiet);
        });
        try {
            send();
        } catch (...) {
            sent = true;
            reader.join();
            throw;
        }
        sent = true;
        reader.join();
    }

    // Reads until `done` says so or nothing came for `quiet`; appends to `received`.
    void Read(std::string& received, std::chrono::milliseconds quiet, const std::function<bool()>& done = {})
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto last = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < limit) {
            if (done && done())
                return;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char buffer[4096];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    std::lock_guard lock(mutex_);
                    received.append(buffer, static_cast<std::size_t>(n));
                    last = std::chrono::steady_clock::now();
                    continue;
                }
            }
            if (std::chrono::steady_clock::now() - last > quiet)
                return;
        }
    }
    std::mutex mutex_;

private:
    void Close()
    {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
        slave_ = master_ = -1;
    }
    [[noreturn]] void Fail(const char* step)
    {
        const std::string reason = std::string("no pseudo-terminal for the cutter: ") + step + ": " +
                                   std::strerror(errno);
        Close();
        throw std::runtime_error(reason);
    }
    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
};

} // namespace cut_test
