#include "io/eps/GhostscriptFlattening.h"

#include "platform/archive/RegularFile.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string_view>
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
#include <zlib.h>
#include <signal.h>
#include <sys/prctl.h>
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

// Runs the program with the arguments and nothing else of the user's: the environment is the
// one given, the working folder the scratch folder, its output into `outputPath` and its
// messages into `errorPath`, under the limits, until `deadline`. It runs in a process group of
// its own, which is killed whole at the end whatever the outcome, and it dies with this thread:
// no child outlives its import.
Run RunLimited(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const fs::path& folder, const fs::path& outputPath, const fs::path& errorPath,
               const GhostscriptLimits& limits, Clock::time_point deadline)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string output = outputPath.string(), errors = errorPath.string(), workFolder = folder.string();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(deadline - Clock::now()).count();
    const pid_t parent = getpid();

    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const rlimit memory{limits.memoryBytes, limits.memoryBytes};
        setrlimit(RLIMIT_AS, &memory);
        const rlim_t cpu = static_cast<rlim_t>(seconds > 0 ? seconds + 1 : 1);
        // The hard limit a second later, so that the processor limit ends the run with SIGXCPU
        // (told as the time limit) and not with the SIGKILL of the hard limit (told as memory).
        const rlimit time{cpu, cpu + 1};
        setrlimit(RLIMIT_CPU, &time);
        const rlimit size{limits.outputBytes, limits.outputBytes};
        setrlimit(RLIMIT_FSIZE, &size);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (chdir(workFolder.c_str()) != 0)
            _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Only the three standard streams go to Ghostscript.
        for (int descriptor = 3; descriptor < 1024; ++descriptor)
            close(descriptor);
        signal(SIGXFSZ, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Set from both sides, so that the group exists before the first kill whatever runs first.
    setpgid(child, child);
    Run run;
    siginfo_t info{};
    while (true) {
        // Looked at without reaping: the group's number stays the child's until it is killed.
        info.si_pid = 0;
        const int looked = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
        if (looked == 0 && info.si_pid == child)
            break;
        if (looked < 0 && errno != EINTR) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            run.end = RunEnd::Failed;
            break;
        }
        if (Clock::now() >= deadline) {
            run.end = RunEnd::TimedOut;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Whatever Ghostscript started goes with it.
    kill(-child, SIGKILL);
    if (run.end == RunEnd::TimedOut)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (run.end != RunEnd::NotStarted)
        return run;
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

// Ghostscript's messages, as much of them as is read.
std::string ErrorName(const fs::path& errorPath)
{
    return GhostscriptErrorName(ReadText(errorPath, 64 * 1024));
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
    const std::string said = ErrorName(errorPath);
    if (run.exitCode == 127 && said.empty())
        return "Ghostscript n'a pas pu être lancé";
    if (said == "/VMerror")
        return "Ghostscript n'a pas eu assez de mémoire (" + std::to_string(limits.memoryBytes / (1024 * 1024)) +
               " Mo au plus)";
    return said.empty() ? "Ghostscript ne lit pas ce fichier"
                        : "Ghostscript ne lit pas ce fichier (erreur " + said + ")";
}

// A scratch folder that goes with its object.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "calquerix-gs-XXXXXX").string();
        // mkdtemp makes it 0700: Ghostscript's temporary files are nobody else's to read.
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

// All of Ghostscript's environment: nothing of the user's (GS_OPTIONS could turn SAFER off,
// GS_LIB and GS_FONTPATH make it read other files, TMPDIR would give it the user's temporary
// folder to delete in), a fixed PATH, and the scratch folder as its home and temporary folder.
std::vector<std::string> GhostscriptEnvironment(const fs::path& folder)
{
    const std::string place = folder.string();
    return {"PATH=/usr/bin:/bin", "HOME=" + place,        "TMPDIR=" + place, "TMP=" + place,
            "TEMP=" + place,      "XDG_CACHE_HOME=" + place, "LC_ALL=C"};
}

// The largest file handed to Ghostscript, as large as the interpreter takes.
constexpr int64_t MaxInputBytes = int64_t{64} * 1024 * 1024;


// PostScript run after ps2ai's procedures: each picture drawn (image, colorimage, imagemask)
// writes its box on the page and its page into the flattening as a comment line, each
// gradient (shfill) a line of its own. A clip set where the graphics state already has one is
// marked: ps2ai writes it as a Q and a q that would put the first clip away, where PostScript
// cuts the new clip to the one in force.
const char* const ReportProcedures = R"(
/calquerixClip /clip load def
/clip { clarry gcnt get { (%%CalquerixClipWithin\n) jp } if calquerixClip } def
/calquerixDict 16 dict def
calquerixDict /page 1 put
/calquerixBox {
  calquerixDict begin
  /c [ 0 0 transform 1 0 transform 0 1 transform 1 1 transform ] def
  /x0 c 0 get def /x1 x0 def /y0 c 1 get def /y1 y0 def
  0 2 6 {
    /i exch def
    c i get dup x0 lt { /x0 exch def } { dup x1 gt { /x1 exch def } { pop } ifelse } ifelse
    c i 1 add get dup y0 lt { /y0 exch def } { dup y1 gt { /y1 exch def } { pop } ifelse } ifelse
  } for
  (%%CalquerixPicture: ) jp page jpnum x0 jpnum y0 jpnum x1 jpnum y1 jpnum (\n) jp
  end
} bind def
/calquerixImage /image load def
/image { calquerixBox calquerixImage } def
/calquerixColorImage /colorimage load def
/colorimage { calquerixBox calquerixColorImage } def
/calquerixImageMask /imagemask load def
/imagemask { calquerixBox calquerixImageMask } def
/calquerixShfill /shfill load def
/shfill { (%%CalquerixGradient\n) jp calquerixShfill } def
/calquerixShowpage /showpage load def
/showpage { calquerixDict /page calquerixDict /page get 1 add put calquerixShowpage } def
)";

// PostScript run before the file when its pictures are rendered: nothing but the pictures
// is painted.
const char* const PicturesOnlyProcedures = R"(
/fill { newpath } def
/eofill { newpath } def
/stroke { newpath } def
/rectfill { dup type dup /arraytype eq exch /stringtype eq or { pop } { pop pop pop pop } ifelse } def
/shfill { pop } def
)";

struct PictureBox {
    int32_t page = 1;
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};

// Takes the report lines out of the flattening: the pictures' boxes, the gradients' count.
std::vector<PictureBox> TakeReports(std::string& text, int32_t& gradients)
{
    std::vector<PictureBox> boxes;
    std::string kept;
    kept.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (line.rfind("%%CalquerixPicture:", 0) == 0) {
            std::istringstream in{std::string(line.substr(19))};
            in.imbue(std::locale::classic());
            PictureBox box;
            if (in >> box.page >> box.left >> box.bottom >> box.right >> box.top && box.right > box.left &&
                box.top > box.bottom) {
                // The picture's place in the drawing's order, for the reader.
                kept += std::to_string(boxes.size()) + " CalquerixPicture\n";
                boxes.push_back(box);
            }
        } else if (line.rfind("%%CalquerixGradient", 0) == 0) {
            ++gradients;
        } else if (line == "%%CalquerixClipWithin" && text.compare(end, 5, "\nQ\nq\n") == 0) {
            // The Q and q ps2ai wrote go: the new clip is cut to the one in force.
            end += 4;
        } else {
            kept.append(line);
            kept.push_back('\n');
        }
        start = end + 1;
    }
    text = std::move(kept);
    return boxes;
}

// Renders the pages with their pictures alone and cuts each picture out of its page.
void RenderPictures(Flattening& result, const std::vector<PictureBox>& boxes, const std::string& program,
                    const fs::path& plain, const std::vector<std::string>& environment, const fs::path& folder,
                    const GhostscriptLimits& limits, Clock::time_point deadline, const HeaderBox& header)
{
    constexpr std::size_t MostPictures = 500;
    auto pictures = std::make_shared<ScratchFolder>();
    if (pictures->Path().empty()) {
        result.picturesLeftOut = static_cast<int32_t>(boxes.size());
        return;
    }
    // As fine as a budget of pixels a page allows, 200 dots an inch at most.
    double pageInches = 8.5 * 11.0;
    if (header.found)
        pageInches = std::max(1.0, (header.right - header.left) / 72.0 * (header.top - header.bottom) / 72.0);
    const double resolution = std::clamp(std::sqrt(40.0e6 / pageInches), 10.0, 200.0);
    const fs::path only = folder / "pictures-only.ps";
    {
        std::ofstream out(only, std::ios::trunc);
        out << PicturesOnlyProcedures;
    }
    const fs::path pattern = pictures->Path() / "page-%d.png";
    const std::vector<std::string> render = {
        program, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
        "-r" + std::to_string(static_cast<int>(resolution)), "-sOutputFile=" + pattern.string(),
        "-f" + only.string(), "-f" + plain.string()};
    GhostscriptLimits renderLimits = limits;
    renderLimits.outputBytes = std::max<std::size_t>(limits.outputBytes, 256u * 1024 * 1024);
    const Run run = RunLimited(render, environment, folder, folder / "render.txt", folder / "render-errors.txt",
                               renderLimits, deadline);
    const double scale = static_cast<int>(resolution) / 72.0;
    int32_t loadedPage = 0;
    plat::imaging::Bitmap page;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        const PictureBox& box = boxes[index];
        if (run.end != RunEnd::Finished || result.pictures.size() >= MostPictures) {
            ++result.picturesLeftOut;
            continue;
        }
        if (box.page != loadedPage) {
            const fs::path file = pictures->Path() / ("page-" + std::to_string(box.page) + ".png");
            loadedPage = box.page;
            if (plat::imaging::LoadFile(file.string(), page, 24, plat::imaging::order::Bgr) != plat::imaging::status::Success) {
                page = {};
            }
        }
        if (page.width <= 0 || page.height <= 0) {
            ++result.picturesLeftOut;
            continue;
        }
        // The box in the page's pixels, rows from the top.
        const plat::Rect pixels{static_cast<int32_t>(std::floor(box.left * scale)),
                                static_cast<int32_t>(std::floor(page.height - box.top * scale)),
                                static_cast<int32_t>(std::ceil(box.right * scale)),
                                static_cast<int32_t>(std::ceil(page.height - box.bottom * scale))};
        plat::imaging::Bitmap cut;
        const fs::path file = pictures->Path() / ("picture-" + std::to_string(result.pictures.size() + 1) + ".png");
        if (plat::imaging::CopyRect(cut, page, pixels) != plat::imaging::status::Success ||
            plat::imaging::SaveFile(file.string(), cut, plat::imaging::format::Png, 24, 0) != plat::imaging::status::Success) {
            ++result.picturesLeftOut;
            continue;
        }
        // The box as cut, to whole pixels.
        const double left = std::max(0, pixels.left) / scale, right = std::min(page.width, pixels.right) / scale;
        const double top = (page.height - std::max(0, pixels.top)) / scale,
                     bottom = (page.height - std::min(page.height, pixels.bottom)) / scale;
        result.pictures.push_back({static_cast<int32_t>(index), file.string(), left, bottom, right, top});
    }
    if (!result.pictures.empty())
        result.keeper = pictures;
}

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

HeaderBox ReadHeaderBox(const std::string& file)
{
    HeaderBox box;
    std::string_view bytes = file;
    // A DOS EPS file: the PostScript section at the offset its binary header gives.
    if (bytes.size() >= 12 && static_cast<unsigned char>(bytes[0]) == 0xC5 &&
        static_cast<unsigned char>(bytes[1]) == 0xD0 && static_cast<unsigned char>(bytes[2]) == 0xD3 &&
        static_cast<unsigned char>(bytes[3]) == 0xC6) {
        const auto word = [&](std::size_t at) {
            return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        const std::size_t offset = word(4), length = word(8);
        if (offset >= bytes.size())
            return box;
        bytes = bytes.substr(offset, length);
    }
    const std::size_t firstEnd = bytes.find_first_of("\r\n");
    const std::string_view firstLine = bytes.substr(0, firstEnd);
    box.eps = firstLine.rfind("%!PS-Adobe", 0) == 0 && firstLine.find("EPSF") != std::string_view::npos;
    // The value of a comment in a stretch of the file, or empty; the last one with `last`.
    const auto value = [](std::string_view text, std::string_view name, bool last) {
        std::size_t at = std::string_view::npos;
        for (std::size_t from = 0;;) {
            const std::size_t found = text.find(name, from);
            if (found == std::string_view::npos)
                break;
            if (found == 0 || text[found - 1] == '\n' || text[found - 1] == '\r') {
                at = found;
                if (!last)
                    break;
            }
            from = found + name.size();
        }
        if (at == std::string_view::npos)
            return std::string();
        const std::size_t start = at + name.size();
        const std::size_t end = text.find_first_of("\r\n", start);
        return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    };
    const std::size_t headerEnd = std::min(bytes.size(), std::min(bytes.find("%%EndComments"), std::size_t{1} << 16));
    const std::string_view header = bytes.substr(0, headerEnd);
    const std::string_view tail = bytes.size() > (1u << 16) ? bytes.substr(bytes.size() - (1u << 16)) : bytes;
    for (const char* name : {"%%HiResBoundingBox:", "%%BoundingBox:"}) {
        std::string text = value(header, name, false);
        if (text.find("atend") != std::string::npos)
            text = value(tail, name, true);
        double numbers[4];
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        if (in >> numbers[0] >> numbers[1] >> numbers[2] >> numbers[3] && numbers[2] > numbers[0] &&
            numbers[3] > numbers[1] && std::all_of(std::begin(numbers), std::end(numbers), [](double v) {
                return std::isfinite(v) && std::fabs(v) < 1e7;
            })) {
            box.found = true;
            box.left = numbers[0], box.bottom = numbers[1], box.right = numbers[2], box.top = numbers[3];
            return box;
        }
    }
    return box;
}

namespace {

int32_t CountTransparencySettings(std::string_view pdf);

// What a PDF file's compressed object streams hold, inflated, within bounds: each stream and all
// of them together at most so many bytes, and no more time than given; what lies beyond is not
// read. Object streams hold no streams of their own.
struct ObjectStreamLimits {
    std::size_t streamBytes = std::size_t{16} * 1024 * 1024;
    std::size_t totalBytes = std::size_t{64} * 1024 * 1024;
    std::chrono::milliseconds time{3000};
};

int32_t CountInObjectStreams(std::string_view pdf, const ObjectStreamLimits& limits)
{
    const auto deadline = Clock::now() + limits.time;
    std::size_t total = 0;
    int32_t count = 0;
    std::string inflated;
    for (std::size_t at = pdf.find("/ObjStm"); at != std::string_view::npos; at = pdf.find("/ObjStm", at + 7)) {
        // The stream's dictionary: from the "<<" before the type to the "stream" after it.
        const std::size_t open = pdf.rfind("<<", at);
        const std::size_t keyword = pdf.find("stream", at);
        if (open == std::string_view::npos || keyword == std::string_view::npos || keyword - open > 4096)
            continue;
        const std::string_view dictionary = pdf.substr(open, keyword - open);
        // Inflated only when deflate is its one filter, without a predictor.
        if (dictionary.find("/FlateDecode") == std::string_view::npos ||
            dictionary.find("/DecodeParms") != std::string_view::npos ||
            dictionary.find("Decode", dictionary.find("/FlateDecode") + 12) != std::string_view::npos ||
            dictionary.find("/Filter") == std::string_view::npos)
            continue;
        std::size_t data = keyword + 6;
        if (data < pdf.size() && pdf[data] == '\r')
            ++data;
        if (data < pdf.size() && pdf[data] == '\n')
            ++data;
        if (data >= pdf.size())
            continue;
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK)
            break;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + data));
        stream.avail_in = static_cast<uInt>(std::min<std::size_t>(pdf.size() - data, UINT32_MAX));
        inflated.clear();
        char chunk[16384];
        int result = Z_OK;
        while (result == Z_OK && inflated.size() < limits.streamBytes && total + inflated.size() < limits.totalBytes &&
               Clock::now() < deadline) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                break;
            inflated.append(chunk, sizeof chunk - stream.avail_out);
            if (stream.avail_out == sizeof chunk && result == Z_OK && stream.avail_in == 0)
                break;
        }
        inflateEnd(&stream);
        total += inflated.size();
        count += CountTransparencySettings(inflated);
        if (total >= limits.totalBytes || Clock::now() >= deadline)
            break;
        at = std::max(at, keyword);
    }
    return count;
}

int32_t CountTransparencySettings(std::string_view pdf)
{
    // The dictionaries, by where they open, that hold a setting below full opacity.
    std::vector<std::size_t> holders;
    const auto note = [&](std::size_t at) {
        const std::size_t open = at == 0 ? std::string_view::npos : pdf.rfind("<<", at);
        holders.push_back(open == std::string_view::npos ? at : open);
    };
    const auto delimiter = [&](std::size_t at) {
        return at >= pdf.size() || std::isspace(static_cast<unsigned char>(pdf[at])) || pdf[at] == '/' ||
               pdf[at] == '>' || pdf[at] == '[' || pdf[at] == '(' || pdf[at] == '<';
    };
    for (std::size_t at = pdf.find('/'); at != std::string_view::npos; at = pdf.find('/', at + 1)) {
        const bool alpha = (pdf.compare(at, 3, "/CA") == 0 || pdf.compare(at, 3, "/ca") == 0) && delimiter(at + 3);
        const bool mask = pdf.compare(at, 6, "/SMask") == 0 && delimiter(at + 6);
        if (!alpha && !mask)
            continue;
        std::size_t value = at + (alpha ? 3 : 6);
        while (value < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[value])))
            ++value;
        if (mask) {
            // "/SMask /None" is no mask; a dictionary or a reference is.
            if (pdf.compare(value, 5, "/None") != 0 && value < pdf.size())
                note(at);
            continue;
        }
        std::size_t end = value;
        while (end < pdf.size() && end - value < 32 &&
               (std::isdigit(static_cast<unsigned char>(pdf[end])) || pdf[end] == '.' || pdf[end] == '-' || pdf[end] == '+'))
            ++end;
        if (end == value)
            continue;
        std::istringstream in{std::string(pdf.substr(value, end - value))};
        in.imbue(std::locale::classic());
        double opacity = 1.0;
        if (in >> opacity && opacity < 0.999)
            note(at);
    }
    std::sort(holders.begin(), holders.end());
    return static_cast<int32_t>(std::unique(holders.begin(), holders.end()) - holders.begin());
}

} // namespace

int32_t CountTransparencies(std::string_view pdf)
{
    return CountTransparencySettings(pdf) + CountInObjectStreams(pdf, {});
}

int32_t CountPages(const std::string& path)
{
    std::string refusal;
    const std::optional<std::string> bytes = plat::ReadRegularFile(path, MaxInputBytes, &refusal);
    if (!bytes)
        return 1;
    if (bytes->find("%PDF-") >= 1024) {
        // A PostScript file tells its pages in a comment of its header, or, where the header
        // defers it "(atend)", in the last such comment of its trailer.
        bool trailer = false;
        for (const std::string_view where : {std::string_view(*bytes).substr(0, 1u << 16),
                                             std::string_view(*bytes).substr(bytes->size() > (1u << 16)
                                                                                 ? bytes->size() - (1u << 16)
                                                                                 : 0)}) {
            const std::size_t at = trailer ? where.rfind("\n%%Pages:") : where.find("\n%%Pages:");
            trailer = true;
            if (at == std::string_view::npos)
                continue;
            const int32_t pages = std::atoi(std::string(where.substr(at + 9, 16)).c_str());
            if (pages >= 1)
                return pages;
        }
        return 1;
    }
    const std::string program = FindGhostscript();
    ScratchFolder scratch;
    if (program.empty() || scratch.Path().empty())
        return 1;
    const fs::path input = scratch.Path() / "input.pdf", answer = scratch.Path() / "pages.txt",
                   errors = scratch.Path() / "errors.txt";
    {
        std::ofstream copy(input, std::ios::binary | std::ios::trunc);
        copy.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!copy)
            return 1;
    }
    GhostscriptLimits limits;
    // The path as a PostScript string, its brackets and backslashes escaped.
    std::string quoted;
    for (char c : input.string()) {
        if (c == '(' || c == ')' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    const std::vector<std::string> count = {
        program, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNODISPLAY", "--permit-file-read=" + input.string(),
        "-c", "(" + quoted + ") (r) file runpdfbegin pdfpagecount = quit"};
    const Run run = RunLimited(count, GhostscriptEnvironment(scratch.Path()), scratch.Path(), answer, errors, limits,
                               Clock::now() + std::chrono::seconds(limits.seconds));
    if (run.end != RunEnd::Finished)
        return 1;
    const int32_t pages = std::atoi(ReadText(answer, 64).c_str());
    return pages >= 1 ? pages : 1;
}

std::string GhostscriptErrorName(std::string_view messages)
{
    static const char* const names[] = {
        "VMerror",        "configurationerror", "dictfull",          "dictstackoverflow", "dictstackunderflow",
        "execstackoverflow", "interrupt",       "invalidaccess",     "invalidcontext",    "invalidexit",
        "invalidfileaccess", "invalidfont",     "invalidid",         "invalidrestore",    "ioerror",
        "limitcheck",     "nocurrentpoint",     "rangecheck",        "stackoverflow",     "stackunderflow",
        "syntaxerror",    "timeout",            "typecheck",         "undefined",         "undefinedfilename",
        "undefinedresource", "undefinedresult", "unmatchedmark",     "unregistered",      "unknownerror"};
    std::string found;
    for (std::size_t at = 0; (at = messages.find("Error: /", at)) != std::string_view::npos; at += 8) {
        std::size_t end = at + 8;
        while (end < messages.size() && std::isalpha(static_cast<unsigned char>(messages[end])))
            ++end;
        const std::string_view name = messages.substr(at + 8, end - at - 8);
        if (end < messages.size() && messages[end] != ' ' && messages[end] != '\n')
            continue;
        for (const char* known : names)
            if (name == known)
                found = "/" + std::string(name);
    }
    return found;
}

Flattening FlattenWithGhostscript(const std::string& path, const GhostscriptLimits& limits, int32_t page)
{
    Flattening result;
    const std::string found = FindGhostscript();
    if (found.empty()) {
        result.failure = "Ghostscript (programme gs) n'est pas installé";
        return result;
    }
    // Started from the scratch folder: a program named relative to here is named absolutely.
    std::error_code ignored;
    const std::string program = fs::absolute(found, ignored).string();
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        result.failure = "aucun dossier temporaire";
        return result;
    }
    // Ghostscript reads a copy of the file under a name of ours in its own folder: a name the
    // user's file chose ("@options.eps", "-sNOSAFER=x.eps") never reaches its command line, and
    // the file cannot be swapped for another between the look and the run.
    const fs::path input = scratch.Path() / "input.ps";
    HeaderBox box;
    bool pdf = false;
    {
        std::string refusal;
        const std::optional<std::string> bytes = plat::ReadRegularFile(path, MaxInputBytes, &refusal);
        if (!bytes) {
            result.failure = refusal;
            return result;
        }
        pdf = bytes->find("%PDF-") < 1024;
        if (!pdf)
            box = ReadHeaderBox(*bytes);
        else
            result.transparencies = CountTransparencies(*bytes);
        std::ofstream copy(input, std::ios::binary | std::ios::trunc);
        copy.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        copy.close();
        if (!copy) {
            result.failure = "le dossier temporaire est plein";
            return result;
        }
    }
    const auto deadline = Clock::now() + std::chrono::seconds(limits.seconds);
    const fs::path plain = scratch.Path() / "plain.ps";
    const fs::path flat = scratch.Path() / "flat.ai";
    const fs::path errors = scratch.Path() / "errors.txt";
    const fs::path nothing = scratch.Path() / "out.txt";
    const std::vector<std::string> environment = GhostscriptEnvironment(scratch.Path());
    // "-f" joined to the path, which is absolute: a file to read whatever follows. Under -dSAFER
    // Ghostscript reads, writes and deletes only in its temporary folder, here the scratch one.
    const auto writing = [&](const char* device, const fs::path& output) {
        return std::vector<std::string>{program,           "-q",
                                        "-dSAFER",         "-dBATCH",
                                        "-dNOPAUSE",       "-dNoOutputFonts",
                                        "-sstdout=%stderr", std::string("-sDEVICE=") + device,
                                        "-sOutputFile=" + output.string()};
    };
    std::vector<std::string> rewrite = writing("ps2write", plain);
    // Each page on its own box, at its true size, whatever that size is: what lies beyond
    // Ghostscript's default page would be cut away.
    if (box.eps && box.found) {
        rewrite.push_back("-dEPSCrop");
        result.originX = box.left;
        result.originY = box.bottom;
    } else if (pdf) {
        rewrite.push_back("-dUseCropBox");
        // Opacity and soft masks left out: what they touch comes in as the shapes it is,
        // opaque, where the rewriting would otherwise paint it as pictures.
        rewrite.push_back("-dNOTRANSPARENCY");
    } else if (box.found && box.left >= 0.0 && box.bottom >= 0.0) {
        rewrite.push_back("-dDEVICEWIDTHPOINTS=" + std::to_string(static_cast<int64_t>(std::ceil(box.right)) + 1));
        rewrite.push_back("-dDEVICEHEIGHTPOINTS=" + std::to_string(static_cast<int64_t>(std::ceil(box.top)) + 1));
        rewrite.push_back("-dFIXEDMEDIA");
    }
    fs::path source = input;
    if (page > 0 && !pdf) {
        // A page of a PostScript file is chosen on its PDF: the page selection of a PostScript
        // run skips the pages before it, and the procedures a file defines there with them (a
        // page that ps2write wrote comes out empty).
        const fs::path pages = scratch.Path() / "pages.pdf";
        std::vector<std::string> convert = writing("pdfwrite", pages);
        convert.insert(convert.end(), rewrite.begin() + static_cast<std::ptrdiff_t>(convert.size()), rewrite.end());
        // Each page as the file turns it, not turned to read its text upright.
        convert.push_back("-dAutoRotatePages=/None");
        convert.push_back("-f" + input.string());
        const Run converted = RunLimited(convert, environment, scratch.Path(), nothing, errors, limits, deadline);
        std::error_code error;
        if (converted.end != RunEnd::Finished || !fs::exists(pages, error) || fs::file_size(pages, error) == 0) {
            result.failure = converted.end == RunEnd::Finished ? "Ghostscript ne trouve aucune page dans ce fichier"
                                                               : RunFailure(converted, errors, pages, limits);
            return result;
        }
        source = pages;
        // Its pages carry their boxes.
        rewrite = writing("ps2write", plain);
    }
    if (page > 0) {
        rewrite.push_back("-dFirstPage=" + std::to_string(page));
        rewrite.push_back("-dLastPage=" + std::to_string(page));
    }
    rewrite.push_back("-f" + source.string());
    Run run = RunLimited(rewrite, environment, scratch.Path(), nothing, errors, limits, deadline);
    std::error_code error;
    if (run.end != RunEnd::Finished || !fs::exists(plain, error) || fs::file_size(plain, error) == 0) {
        result.failure = run.end == RunEnd::Finished ? "Ghostscript ne trouve aucune page dans ce fichier"
                                                     : RunFailure(run, errors, plain, limits);
        return result;
    }
    // Beside the paths, the flattening notes where the file places pictures and where it paints
    // gradients, which the paths leave out.
    const fs::path report = scratch.Path() / "report.ps";
    {
        std::ofstream out(report, std::ios::trunc);
        out << ReportProcedures;
    }
    const std::vector<std::string> paths = {program,       "-q",       "-dSAFER",           "-dBATCH",
                                            "-dNOPAUSE",   "-dNODISPLAY", "ps2ai.ps",        "-f" + report.string(),
                                            "-f" + plain.string()};
    run = RunLimited(paths, environment, scratch.Path(), flat, errors, limits, deadline);
    if (run.end != RunEnd::Finished) {
        result.failure = RunFailure(run, errors, flat, limits);
        return result;
    }
    result.illustratorText = ReadText(flat, limits.outputBytes);
    std::vector<PictureBox> boxes = TakeReports(result.illustratorText, result.gradients);
    if (result.illustratorText.find("%%EndSetup") == std::string::npos) {
        result.illustratorText.clear();
        result.failure = "Ghostscript n'a rien tiré de ce fichier";
        return result;
    }
    if (!boxes.empty())
        RenderPictures(result, boxes, program, plain, environment, scratch.Path(), limits, deadline, box);
    return result;
}
