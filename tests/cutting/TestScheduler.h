#pragma once
// A print scheduler of the test's own on the loopback address, in a temporary folder, with one
// raw queue "cutter" whose device writes each job, unchanged, into a file. While it lives the
// print library talks to it.

#include "CutJobFixtures.h"

#include <cups/cups.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cut_test {

using namespace std::chrono_literals;

inline constexpr const char* Scheduler = "/usr/sbin/cupsd";

inline int FreeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

inline bool Accepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

inline void Write(const fs::path& file, const std::string& text,
           fs::perms perms = fs::perms::owner_read | fs::perms::owner_write)
{
    std::ofstream(file) << text;
    fs::permissions(file, perms);
}

// A scheduler of our own with one raw queue "cutter" whose device writes each job to `output`.
class TestScheduler {
public:
    explicit TestScheduler(const fs::path& root) : root_(root), output(root / "out" / "job.bin")
    {
        for (const char* sub : {"spool", "tmp", "cache", "state", "out", "bin/backend"})
            fs::create_directories(root / sub);
        fs::create_directory_symlink("/usr/lib/cups/daemon", root / "bin" / "daemon");
        port_ = FreeLoopbackPort();
        Write(root / "cupsd.conf",
              "Listen 127.0.0.1:" + std::to_string(port_) +
                  "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                  "  </Limit>\n</Policy>\n");
        const std::string r = root.string();
        Write(root / "cups-files.conf", "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r +
                                            "/tmp\nCacheDir " + r + "/cache\nStateDir " + r +
                                            "/state\nErrorLog " + r + "/error_log\nAccessLog " + r +
                                            "/access_log\nPageLog " + r + "/page_log\nServerBin " + r +
                                            "/bin\nDataDir /usr/share/cups\n");
        Write(root / "printers.conf",
              "<DefaultPrinter cutter>\nInfo cutter\nDeviceURI capture:" + output.string() +
                  "\nState Idle\nType 4\nAccepting Yes\nShared No\n</DefaultPrinter>\n");
        // The device: a backend that copies the job's bytes, unchanged, into the file.
        Write(root / "bin" / "backend" / "capture",
              "#!/bin/sh\nif [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Test\"'; exit 0; fi\n"
              "out=\"${DEVICE_URI#capture:}\"\nif [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; "
              "else cat > \"$out.part\"; fi\nmv \"$out.part\" \"$out\"\n",
              fs::perms::owner_all);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(Scheduler, Scheduler, "-f", "-c", (root / "cupsd.conf").c_str(), "-s",
                    (root / "cups-files.conf").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!Accepts(port_) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(50ms);
        if (const char* previous = std::getenv("CUPS_SERVER"))
            previousServer_ = previous;
        ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(port_)).c_str(), 1);
        // The print library keeps the first server it was given for the whole process: it must
        // read the variable again, or a second scheduler of this process is never reached.
        cupsSetServer(nullptr);
    }
    ~TestScheduler()
    {
        if (previousServer_)
            ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        const auto limit = std::chrono::steady_clock::now() + 5s;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    bool Running() const { return pid_ > 0 && Accepts(port_); }

    // The job file once the device wrote it (empty after 10 s).
    std::string Output() const
    {
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!fs::exists(output) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(50ms);
        return ReadAll(output);
    }

private:
    fs::path root_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::optional<std::string> previousServer_;

public:
    fs::path output;
};

} // namespace cut_test
