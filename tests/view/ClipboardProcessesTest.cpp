// A copy in one running copy of the program pastes in another. Qt's offscreen platform keeps
// its clipboard inside the process, so the two copies run on a real X server (Xvfb) that the
// test starts itself; every wait is bounded and every process started is ended. Both copies
// belong to the same user and so share the user's private folder, here one made for the test.

#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the file holds something, at most `limit`.
bool WaitForFile(const std::filesystem::path& path, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (!ReadAll(path).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits for the process at most `limit`, then kills it; its exit status, or nothing when it
// had to be killed.
std::optional<int> WaitOrKill(pid_t pid, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& extra : extraEnvironment)
            replaced = replaced || text.substr(0, text.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

std::string FindXvfb()
{
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (access(candidate, X_OK) == 0)
            return candidate;
    return {};
}

} // namespace

// One side of the exchange, run in a process of its own by the test below.
TEST(ClipboardProcess, Side)
{
    const char* role = std::getenv("CALQUERIX_CLIPBOARD_ROLE");
    const char* out = std::getenv("CALQUERIX_CLIPBOARD_OUT");
    if (!role || !out)
        GTEST_SKIP() << "one side of ClipboardProcesses.CopyInOneProgramPastesInAnother";
    // The preferences the document, its view and the exchange change are given back.
    const ScopedSettings settings;
    SDoc doc;
    SView view(&doc);
    view.SetClientSize(1000, 1000);
    view.scaleX = view.scaleY = 10.0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    if (std::string(role) == "copy") {
        doc.AddElement(std::make_unique<EPath>(0, 0, 1000, 1000, 1), true);
        doc.AddElement(std::make_unique<EPath>(2000, 0, 3000, 500, 1), true);
        doc.SelectAll();
        doc.RecomputeSelectionKinds(doc.elements);
        view.OnEditCopy();
        ASSERT_TRUE(ClipboardOffersExchangeFile());
        std::ofstream(out) << "copied";
        // The clipboard's owner answers the other program's requests until it is done.
        const std::string done = std::string(out) + ".done";
        while (!std::filesystem::exists(done) && Clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return;
    }
    while (!ClipboardOffersExchangeFile() && Clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    view.OnEditPaste();
    int live = 0;
    for (auto& element : doc.elements)
        live += element->m_deleted == 0;
    std::ofstream(out) << live;
}

TEST(ClipboardProcesses, CopyInOneProgramPastesInAnother)
{
    const std::string xvfb = FindXvfb();
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed";
    std::string base = (std::filesystem::temp_directory_path() / "calquerix-clip-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const std::filesystem::path folder(base);
    const std::filesystem::path runtime = folder / "runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);

    // The X server tells its display number on a pipe once it is ready.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const pid_t server = Spawn(
        {xvfb, "-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp", "-screen", "0", "640x480x24"},
        {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    ASSERT_GT(server, 0);
    std::string display;
    {
        pollfd poller{pipeFds[0], POLLIN, 0};
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        char buffer[32];
        while (Clock::now() < deadline && display.find('\n') == std::string::npos) {
            if (poll(&poller, 1, 200) > 0) {
                const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
                if (got <= 0)
                    break;
                display.append(buffer, static_cast<std::size_t>(got));
            }
        }
        close(pipeFds[0]);
    }
    const auto stopServer = [server] {
        kill(server, SIGTERM);
        if (!WaitOrKill(server, std::chrono::seconds(5)))
            kill(server, SIGKILL);
    };
    if (display.find('\n') == std::string::npos) {
        stopServer();
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "Xvfb did not start";
    }
    display = ":" + display.substr(0, display.find('\n'));

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto side = [&](const std::string& role, const std::filesystem::path& out) {
        return Spawn({self, "--gtest_filter=ClipboardProcess.Side"},
                     {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display, "XDG_RUNTIME_DIR=" + runtime.string(),
                      "CALQUERIX_CLIPBOARD_ROLE=" + role, "CALQUERIX_CLIPBOARD_OUT=" + out.string()});
    };
    const std::filesystem::path copied = folder / "copy.out";
    const std::filesystem::path pasted = folder / "paste.out";
    const pid_t copier = side("copy", copied);
    ASSERT_GT(copier, 0);
    const bool copyReady = WaitForFile(copied, std::chrono::seconds(30));
    pid_t paster = -1;
    std::optional<int> pasteStatus;
    if (copyReady) {
        paster = side("paste", pasted);
        pasteStatus = WaitOrKill(paster, std::chrono::seconds(60));
    }
    std::ofstream(copied.string() + ".done") << "done";
    const std::optional<int> copyStatus = WaitOrKill(copier, std::chrono::seconds(30));
    stopServer();

    EXPECT_TRUE(copyReady);
    EXPECT_EQ(copyStatus, 0);
    EXPECT_EQ(pasteStatus, 0);
    EXPECT_EQ(ReadAll(pasted), "2");
    std::filesystem::remove_all(folder);
}
