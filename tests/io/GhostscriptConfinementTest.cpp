// Files that try to make Ghostscript do more than flatten them: names that Ghostscript would
// take for options, an environment that turns its SAFER mode off, a file that deletes or writes
// in the user's temporary folder, one that never ends, one that prints its own text into the
// message. Ghostscript runs under strace (through a wrapper named as the Ghostscript program):
// whatever it opened for writing, deleted, renamed or started is read back from the trace.

#include "support/ViewDocumentFixtures.h"

#include "io/eps/GhostscriptFlattening.h"
#include "io/eps/PrintFileImport.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An environment variable set for a test and given back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* before = std::getenv(name))
            before_ = before;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

// The working folder of the test process, given back afterwards.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~ScopedWorkingFolder() { fs::current_path(before_); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    fs::path before_;
};

std::string ReadFileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> NonEmptyLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// A process that is gone: no such process, or a zombie nobody reaped yet.
bool Gone(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return true;
    const std::string stat = ReadFileText("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

const char DrawingHeader[] = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n";
const char Drawing[] = "newpath 10 10 moveto 90 10 lineto 90 90 lineto closepath fill\nshowpage\n";

class GhostscriptConfinement : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ghostscript_ = FindGhostscript();
        ASSERT_FALSE(ghostscript_.empty()) << "Ghostscript (Debian package ghostscript) is needed";
        ASSERT_EQ(access("/usr/bin/strace", X_OK), 0) << "strace (Debian package strace) is needed";
        fs::create_directories(logs());
        fs::create_directories(user());
        const std::string wrapper = folder.Write(
            "gs-traced", "#!/bin/sh\n"
                         "log='" + logs().string() + "'\n"
                         "echo $$ >> \"$log/pids\"\n"
                         "pwd >> \"$log/folders\"\n"
                         "env > \"$log/env.$$\"\n"
                         // A process of its own in its group, which must not outlive the import either.
                         "( sleep 60 & echo $! >> \"$log/sleepers\" )\n"
                         "exec /usr/bin/strace -f -qq -e trace=open,openat,creat,unlink,unlinkat,rename,"
                         "renameat,renameat2,mkdir,rmdir,execve -o \"$log/trace.$$\" '" + ghostscript_ + "' \"$@\"\n");
        chmod(wrapper.c_str(), 0700);
        program_.emplace("CALQUERIX_GHOSTSCRIPT", wrapper);
        // The user's temporary folder is the user's folder of the test: nothing may change there.
        temporary_.emplace("TMPDIR", user().string());
    }
    void TearDown() override
    {
        temporary_.reset();
        program_.reset();
        ViewDocumentTest::TearDown();
    }

    fs::path logs() const { return folder.Path() / "logs"; }
    fs::path user() const { return folder.Path() / "user"; }

    // What every run of Ghostscript did that reaches past its scratch folder, one line each.
    std::vector<std::string> Trespasses() const
    {
        std::vector<std::string> found;
        const std::vector<std::string> folders = NonEmptyLines(ReadFileText(logs() / "folders"));
        const auto inScratch = [&](const std::string& path) {
            if (path.empty() || path[0] != '/' || path == "/dev/null")
                return true; // relative: in its working folder, the scratch one
            for (const std::string& scratch : folders)
                if (path.compare(0, scratch.size() + 1, scratch + "/") == 0 || path == scratch)
                    return true;
            return false;
        };
        static const std::regex call(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+))");
        static const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
        for (const auto& entry : fs::directory_iterator(logs())) {
            if (entry.path().filename().string().rfind("trace.", 0) != 0)
                continue;
            for (const std::string& line : NonEmptyLines(ReadFileText(entry.path()))) {
                std::smatch parts;
                if (!std::regex_search(line, parts, call) || parts[3] == "-1")
                    continue;
                const std::string name = parts[1], arguments = parts[2];
                std::vector<std::string> paths;
                for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), quoted);
                     it != std::sregex_iterator(); ++it)
                    paths.push_back((*it)[1]);
                if (paths.empty())
                    continue;
                if (name == "execve") {
                    if (paths.front() != ghostscript_)
                        found.push_back(line);
                    continue;
                }
                const bool changes = (name != "open" && name != "openat") ||
                                     arguments.find("O_WRONLY") != std::string::npos ||
                                     arguments.find("O_RDWR") != std::string::npos ||
                                     arguments.find("O_CREAT") != std::string::npos;
                // Reading is Ghostscript's own resources and its copy of the file: nothing of the
                // user's folder.
                const bool readsUser = paths.front().rfind(user().string() + "/", 0) == 0 &&
                                       !inScratch(paths.front());
                for (const std::string& path : paths)
                    if ((changes && !inScratch(path)) || readsUser)
                        found.push_back(line);
            }
        }
        return found;
    }

    // Every Ghostscript run and every child it had has ended (a killed process takes a moment
    // to go on a loaded machine: a second at most).
    void ExpectNothingLeftRunning() const
    {
        for (const char* list : {"pids", "sleepers"})
            for (const std::string& pid : NonEmptyLines(ReadFileText(logs() / list))) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                while (!Gone(static_cast<pid_t>(std::stol(pid))) && std::chrono::steady_clock::now() < until)
                    usleep(1000);
                EXPECT_TRUE(Gone(static_cast<pid_t>(std::stol(pid)))) << list << " " << pid;
            }
    }

    // The user's folder holds what the test put there, and nothing of Ghostscript's.
    void ExpectUserFolderHolds(const std::vector<std::string>& names) const
    {
        std::vector<std::string> present;
        for (const auto& entry : fs::directory_iterator(user()))
            present.push_back(entry.path().filename().string());
        std::sort(present.begin(), present.end());
        std::vector<std::string> expected = names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(present, expected);
    }

    TestFolder folder{"gs-confinement"};
    std::string ghostscript_;
    std::optional<ScopedVariable> program_;
    std::optional<ScopedVariable> temporary_;
};

// Each file is given by a relative name from the user's folder, as the command line gives it;
// each is flattened, draws its square, and leaves everything outside its scratch folder as it was.
TEST_F(GhostscriptConfinement, HostileNamesAndFilesStayInTheScratchFolder)
{
    const std::string victim = (user() / "victim.txt").string();
    const std::string written = (user() / "written.txt").string();
    struct Case {
        const char* name;        // the file's name, relative
        std::string body;        // what it holds after its header
        const char* options;     // GS_OPTIONS of the user; nullptr: none
    } const cases[] = {
        // Ghostscript reads a name that starts with "@" as a file of more options.
        {"@evil.eps", Drawing, nullptr},
        // And one that starts with "-" as an option.
        {"-sNOSAFER=x.eps", "{ (" + written + ") (w) file closefile } stopped pop\n" + Drawing, nullptr},
        // The environment may not turn SAFER off.
        {"options.eps", "{ (" + written + ") (w) file closefile } stopped pop\n" + Drawing, "-dNOSAFER"},
        // Under SAFER Ghostscript may delete in its temporary folder: the user's is not it.
        {"delete.eps", "{ (" + victim + ") deletefile } stopped pop\n" + Drawing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(logs());
        fs::create_directories(logs());
        std::ofstream(victim) << "the user's own\n";
        // What "@evil.eps" would hand Ghostscript as options if it were read as such.
        std::ofstream(user() / "evil.eps") << "-dNOSAFER\n-c\n(%pipe%touch " << (user() / "pwned").string()
                                            << ") (w) file closefile\n";
        std::ofstream(user() / c.name, std::ios::binary) << DrawingHeader << c.body;
        ScopedVariable options("GS_OPTIONS", c.options ? std::optional<std::string>(c.options) : std::nullopt);
        ScopedWorkingFolder here(user());

        const auto started = std::chrono::steady_clock::now();
        const Flattening flat = FlattenWithGhostscript(c.name);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_NE(flat.illustratorText.find("%%EndSetup"), std::string::npos) << flat.failure;

        EXPECT_EQ(Trespasses(), std::vector<std::string>{});
        ExpectNothingLeftRunning();
        ExpectUserFolderHolds({"victim.txt", "evil.eps", c.name});
        EXPECT_EQ(ReadFileText(victim), "the user's own\n");
        // Ghostscript saw an environment of its own.
        for (const auto& entry : fs::directory_iterator(logs()))
            if (entry.path().filename().string().rfind("env.", 0) == 0) {
                const std::string environment = ReadFileText(entry.path());
                EXPECT_EQ(environment.find("GS_OPTIONS"), std::string::npos);
                EXPECT_EQ(environment.find("TMPDIR=" + user().string() + "\n"), std::string::npos);
            }
        fs::remove(user() / c.name);
        fs::remove(user() / "evil.eps");
    }
}

// A file that never ends is stopped at the time limit with everything it started, and its
// scratch folder goes with it; one that fails shows only the name of Ghostscript's error, not
// what the file printed.
TEST_F(GhostscriptConfinement, StoppedAndFailedRunsLeaveNothingAndSayOnlyTheError)
{
    GhostscriptLimits limits;
    limits.seconds = 2;
    const std::string endless = folder.Write("endless.eps", std::string(DrawingHeader) + "{ } loop\n");
    auto started = std::chrono::steady_clock::now();
    const Flattening stopped = FlattenWithGhostscript(endless, limits);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(stopped.failure, "Ghostscript n'a pas fini en 2 secondes");
    ExpectNothingLeftRunning();
    ExpectUserFolderHolds({});
    EXPECT_EQ(Trespasses(), std::vector<std::string>{});

    const std::string chosen(300, 'A');
    const std::string talking = folder.Write(
        "talking.eps", std::string(DrawingHeader) + "(Error: /" + chosen + " in ici) print flush\nnotanoperator\n");
    started = std::chrono::steady_clock::now();
    const Flattening failed = FlattenWithGhostscript(talking);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(failed.failure, "Ghostscript ne lit pas ce fichier (erreur /undefined)");
    ExpectNothingLeftRunning();
    ExpectUserFolderHolds({});
}

// A pipe under an EPS file's name is refused at once: nothing waits for a writer.
TEST_F(GhostscriptConfinement, APipeIsRefusedWithoutWaiting)
{
    const std::string pipe = (user() / "drawing.eps").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    const Flattening flat = FlattenWithGhostscript(pipe);
    EXPECT_EQ(flat.failure, "c'est un tube nommé, pas un fichier");
    PrintFileNotes notes;
    EXPECT_FALSE(ImportPrintFile(pipe, &doc, &view, &notes));
    EXPECT_FALSE(notes.nothing.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(fs::exists(logs() / "pids"));
}

} // namespace
