#include "io/eps/GhostscriptFlattening.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class RunEnd { Finished, Failed, TimedOut, NotStarted };

struct Run {
    RunEnd end = RunEnd::NotStarted;
    int exitCode = -1;
    int signal = 0;
};

// Runs the program with the arguments, its output into `outputPath` and its messages into
// `errorPath`, under the limits, until `deadline`.
Run RunLimited(const std::vector<std::string>& arguments, const fs::path& outputPath, const fs::path& errorPath,
               const GhostscriptLimits& limits, Clock::time_point deadline)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string output = outputPath.string(), errors = errorPath.string();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(deadline - Clock::now()).count();

    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        const rlimit memory{limits.memoryBytes, limits.memoryBytes};
        setrlimit(RLIMIT_AS, &memory);
        const rlim_t cpu = static_cast<rlim_t>(seconds > 0 ? seconds + 1 : 1);
        // The hard limit a second later, so that the processor limit ends the run with SIGXCPU
        // (told as the time limit) and not with the SIGKILL of the hard limit (told as memory).
        const rlimit time{cpu, cpu + 1};
        setrlimit(RLIMIT_CPU, &time);
        const rlimit size{limits.outputBytes, limits.outputBytes};
        setrlimit(RLIMIT_FSIZE, &size);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        signal(SIGXFSZ, SIG_DFL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR) {
            run.end = RunEnd::Failed;
            return run;
        }
        if (Clock::now() >= deadline) {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            run.end = RunEnd::TimedOut;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.end = run.exitCode == 0 ? RunEnd::Finished : RunEnd::Failed;
    } else {
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.end = run.signal == SIGXCPU ? RunEnd::TimedOut : RunEnd::Failed;
    }
    return run;
}

std::string ReadText(const fs::path& path, std::size_t most)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    text.resize(most);
    in.read(text.data(), static_cast<std::streamsize>(most));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The first line of Ghostscript's messages that says what went wrong, for the user.
std::string FirstError(const fs::path& errorPath)
{
    const std::string text = ReadText(errorPath, 4096);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            return line.size() > 160 ? line.substr(0, 160) : line;
        start = end + 1;
    }
    return {};
}

// Why a run gave nothing, in the user's words.
std::string RunFailure(const Run& run, const fs::path& errorPath, const fs::path& outputPath,
                       const GhostscriptLimits& limits)
{
    if (run.end == RunEnd::TimedOut)
        return "Ghostscript n'a pas fini en " + std::to_string(limits.seconds) + " secondes";
    if (run.signal == SIGXFSZ || (run.end == RunEnd::Failed && [&] {
            std::error_code error;
            return fs::file_size(outputPath, error) >= limits.outputBytes && !error;
        }()))
        return "le dessin dépasse " + std::to_string(limits.outputBytes / (1024 * 1024)) +
               " Mo une fois mis à plat par Ghostscript";
    if (run.signal == SIGKILL || run.signal == SIGSEGV || run.signal == SIGABRT)
        return "Ghostscript n'a pas eu assez de mémoire (" + std::to_string(limits.memoryBytes / (1024 * 1024)) +
               " Mo au plus)";
    const std::string said = FirstError(errorPath);
    if (run.exitCode == 127 && said.empty())
        return "Ghostscript n'a pas pu être lancé";
    if (said.find("VMerror") != std::string::npos)
        return "Ghostscript n'a pas eu assez de mémoire (" + std::to_string(limits.memoryBytes / (1024 * 1024)) +
               " Mo au plus)";
    return said.empty() ? "Ghostscript ne lit pas ce fichier" : "Ghostscript ne lit pas ce fichier (" + said + ")";
}

// A scratch folder that goes with its object.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "calquerix-gs-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code error;
        if (!path_.empty())
            fs::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

std::string FindGhostscript()
{
    if (const char* chosen = std::getenv("CALQUERIX_GHOSTSCRIPT"))
        return access(chosen, X_OK) == 0 ? std::string(chosen) : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/gs";
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

Flattening FlattenWithGhostscript(const std::string& path, const GhostscriptLimits& limits)
{
    Flattening result;
    const std::string program = FindGhostscript();
    if (program.empty()) {
        result.failure = "Ghostscript (programme gs) n'est pas installé";
        return result;
    }
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        result.failure = "aucun dossier temporaire";
        return result;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(limits.seconds);
    const fs::path plain = scratch.Path() / "plain.ps";
    const fs::path flat = scratch.Path() / "flat.ai";
    const fs::path errors = scratch.Path() / "errors.txt";
    const fs::path nothing = scratch.Path() / "out.txt";
    // "-f": the path is a file to read whatever its first character.
    const std::vector<std::string> rewrite = {program, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                              "-dNoOutputFonts", "-sstdout=%stderr", "-sDEVICE=ps2write",
                                              "-sOutputFile=" + plain.string(), "-f", path};
    Run run = RunLimited(rewrite, nothing, errors, limits, deadline);
    std::error_code error;
    if (run.end != RunEnd::Finished || !fs::exists(plain, error) || fs::file_size(plain, error) == 0) {
        result.failure = run.end == RunEnd::Finished ? "Ghostscript ne trouve aucune page dans ce fichier"
                                                     : RunFailure(run, errors, plain, limits);
        return result;
    }
    const std::vector<std::string> paths = {program, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNODISPLAY",
                                            "ps2ai.ps", plain.string()};
    run = RunLimited(paths, flat, errors, limits, deadline);
    if (run.end != RunEnd::Finished) {
        result.failure = RunFailure(run, errors, flat, limits);
        return result;
    }
    result.illustratorText = ReadText(flat, limits.outputBytes);
    if (result.illustratorText.find("%%EndSetup") == std::string::npos) {
        result.illustratorText.clear();
        result.failure = "Ghostscript n'a rien tiré de ce fichier";
    }
    return result;
}
