// The crash report and the rescue copy: what is gathered while the program runs, written at
// the crash, and offered at the next start.

#include "app/CrashRescue.h"

#include "app/CErrorMessage.h"
#include "app/CVersionInfo.h"
#include "app/CrashReportSending.h"
#include "app/EventLog.h"
#include "app/ProgramFolders.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/settings/Profile.h"
#include "platform/system/CrashHandler.h"
#include "platform/system/PrivateFolder.h"
#include "platform/ui/Timer.h"
#include "settings/MakerServers.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::filesystem::path PrivateFile(const char* name)
{
    try {
        return plat::system::PrivateUserFolder("calquerix") / name;
    } catch (const plat::Exception&) {
        return {};
    }
}

} // namespace

std::filesystem::path RescueDocumentPath()
{
    return PrivateFile("Document.sav");
}

std::filesystem::path OfferedRescuePath()
{
    return PrivateFile("Document.cqx");
}

std::filesystem::path PendingCrashNotePath()
{
    return PrivateFile("crash.pending");
}

std::filesystem::path CrashReportPath()
{
    return std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "ERRORLOG.TXT";
}

namespace {

// Runs `work` on a thread of its own, or here when no thread is to be had. Large blocks are
// mapped for the thread that asks for them, but the allocator of this thread first sorts
// through the blocks freed here before it gets to that: 20 to 40 ms after a document of 10M
// nodes was opened or built.
template <typename Work> void OnThreadOfItsOwn(Work work)
{
    std::exception_ptr failure;
    try {
        std::thread([&work, &failure] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
    } catch (const std::system_error&) {
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The bytes of a copy, in one buffer reserved for about the size of the last copy: growing it
// would copy everything written so far in one slice, and handing it over copies nothing.
class RescueBuffer final : public plat::File {
public:
    explicit RescueBuffer(std::vector<uint8_t> reserved) : bytes_(std::move(reserved)) {}
    std::size_t Read(void*, std::size_t) override { return 0; }
    void Write(const void* buffer, std::size_t count) override
    {
        const auto* in = static_cast<const uint8_t*>(buffer);
        bytes_.insert(bytes_.end(), in, in + count);
    }
    uint64_t Seek(int64_t, SeekFrom) override { return bytes_.size(); }
    uint64_t GetPosition() const override { return bytes_.size(); }
    uint64_t GetLength() const override { return bytes_.size(); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// A copy being written: the archive stays open between slices. The page is first gone through
// a part at a time for the elements to store, then the head is written, then the elements.
struct PendingSnapshot {
    explicit PendingSnapshot(std::vector<uint8_t> reserved) : file(std::move(reserved)) {}
    SDoc* doc = nullptr;
    uint64_t changeCount = 0;
    std::size_t elementCount = 0;
    RescueBuffer file;
    std::unique_ptr<plat::Archive> archive;
    SDoc::ElementList::iterator collecting; // the next element of the page to go through
    bool headWritten = false;
    SDoc::ElementRefs elements;
    std::size_t next = 0;
};

// Frees the copies the crash handler no longer needs on a thread of its own: freeing a copy of
// a few hundred megabytes unmaps every page of it, which held the window for more than a frame.
class Disposal {
public:
    Disposal() = default;
    Disposal(const Disposal&) = delete;
    Disposal& operator=(const Disposal&) = delete;
    ~Disposal() { Wait(); }

    // `finished` is the copy just made, its archive closed: its record of every object written
    // is a small block per element, scattered over the memory the copy went through, and
    // freeing them here held the window for two to three frames on a document of 10M nodes
    // (and the allocator gathered what was left of them at the next copy's start).
    void Free(std::vector<uint8_t> bytes, std::unique_ptr<PendingSnapshot> finished = nullptr)
    {
        if (bytes.capacity() == 0 && !finished)
            return;
        // The copy before went long ago: a copy takes many slices.
        Wait();
        try {
            worker_ = std::thread([retired = std::move(bytes), done = std::move(finished)]() mutable {
                done.reset();
                Release(retired);
            });
        } catch (const std::system_error&) {
            // No thread to be had: the bytes go with the work that would have run, here.
        }
    }

private:
    void Wait()
    {
        if (worker_.joinable())
            worker_.join();
    }

    // The pages go back a few megabytes at a time before the buffer is freed: that holds the
    // process's memory map only for reading, a piece at a time, where one unmapping of the
    // whole copy would hold it for writing and make the other thread's own mappings wait.
    static void Release(std::vector<uint8_t>& bytes)
    {
        const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<uintptr_t>(bytes.data());
        const uintptr_t first = (start + page - 1) / page * page;
        const uintptr_t end = (start + bytes.capacity()) / page * page;
        constexpr uintptr_t Piece = uintptr_t{8} << 20;
        for (uintptr_t at = first; at < end; at += Piece)
            ::madvise(reinterpret_cast<void*>(at), std::min(Piece, end - at), MADV_DONTNEED);
        std::vector<uint8_t>().swap(bytes);
    }

    std::thread worker_;
};

struct RescueState {
    // The document of the last complete copy and its change count then.
    const SDoc* doc = nullptr;
    uint64_t changeCount = 0;
    uint64_t taken = 0;
    std::size_t size = 0;
    std::size_t elementCount = 0; // of the page of the last copy
    std::unique_ptr<PendingSnapshot> pending;
    std::unique_ptr<plat::ui::Timer> timer;
    Disposal disposal;
};

RescueState& Rescue()
{
    static RescueState state;
    return state;
}

bool Unchanged(const SDoc& doc)
{
    const RescueState& state = Rescue();
    return state.doc == &doc && state.changeCount == doc.ChangeCount();
}

void StopSteps()
{
    RescueState& state = Rescue();
    state.pending.reset();
    if (state.timer)
        state.timer->Stop();
}

// Runs `work`; a failure drops the copy under way and keeps the last good one.
template <typename Work> bool Guarded(Work work)
{
    try {
        return work();
    } catch (const plat::Exception&) {
        // The last good copy stays.
    } catch (const std::bad_alloc&) {
        // A document grown too large for a second copy in memory: the last good copy stays,
        // and the log says why it is older than the document.
        LogEvent("Copie de secours non faite : mémoire insuffisante.");
    } catch (const std::exception& error) {
        LogEvent(std::string("Copie de secours non faite : ") + error.what());
    }
    StopSteps();
    return false;
}

void StartSnapshot(SDoc& doc)
{
    // The bytes per element of the last copy and a quarter more, or at least 4 KB, for every
    // element: a buffer grown on the way would copy everything written so far in one slice
    // (which the copy of a document much larger than the last did). Reserved memory costs
    // nothing until it is written.
    const RescueState& state = Rescue();
    const std::size_t perElement = state.elementCount > 0 ? state.size / state.elementCount : 0;
    const std::size_t expected =
        doc.StoredElements().size() * std::max<std::size_t>(4096, perElement + perElement / 4) + (1u << 20);
    const std::size_t count = doc.StoredElements().size();
    std::vector<uint8_t> reserved;
    SDoc::ElementRefs elements;
    OnThreadOfItsOwn([&] {
        reserved.reserve(expected);
        elements.reserve(count);
    });
    auto pending = std::make_unique<PendingSnapshot>(std::move(reserved));
    pending->elements = std::move(elements);
    pending->doc = &doc;
    pending->changeCount = doc.ChangeCount();
    pending->elementCount = doc.StoredElements().size();
    pending->archive = std::make_unique<plat::Archive>(pending->file, plat::Archive::Mode::Store, &doc);
    // Room for every element and one part of each, made as the buffer is: the record of
    // stored objects growing mid-copy held a slice for milliseconds.
    OnThreadOfItsOwn([&] { pending->archive->ReserveObjects(2 * count); });
    pending->collecting = doc.StoredElements().begin();
    Rescue().pending = std::move(pending);
}

// Goes through the page, writes the head and then elements until the deadline; true when the
// copy is complete and kept.
bool WriteSlice(std::chrono::steady_clock::time_point deadline)
{
    RescueState& state = Rescue();
    PendingSnapshot& pending = *state.pending;
    while (pending.collecting != pending.doc->StoredElements().end()) {
        pending.doc->CollectStoredElements(pending.collecting, 1024, pending.elements);
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    if (!pending.headWritten) {
        pending.doc->StoreFileHead(*pending.archive, pending.elements);
        pending.headWritten = true;
    }
    const bool unlimited = deadline == std::chrono::steady_clock::time_point::max();
    if (pending.next < pending.elements.size()) {
        while (pending.next < pending.elements.size()) {
            pending.archive->WriteObject(pending.elements[pending.next++]);
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
        // Ending the file and handing the copy over (the archive's object map freed, the copy
        // before last sent away) take a slice of their own.
        if (!unlimited)
            return false;
    }
    pending.doc->StoreFileTail(*pending.archive);
    pending.archive->Close();
    std::vector<uint8_t> bytes = pending.file.Take();
    state.size = bytes.size();
    state.elementCount = pending.elementCount;
    std::vector<uint8_t> retired = plat::system::SetRescueBytes(std::move(bytes));
    state.doc = pending.doc;
    state.changeCount = pending.changeCount;
    ++state.taken;
    // The copy's archive and element list go with the copy before last, on the other thread:
    // a closed archive that stored into memory touches neither its file nor the document
    // when it goes.
    state.disposal.Free(std::move(retired), std::move(state.pending));
    return true;
}

} // namespace

void UpdateRescueSnapshot(SDoc& doc)
{
    if (Unchanged(doc))
        return;
    StopSteps();
    Guarded([&doc] {
        StartSnapshot(doc);
        return WriteSlice(std::chrono::steady_clock::time_point::max());
    });
}

void ScheduleRescueSnapshot(SDoc& doc)
{
    RescueState& state = Rescue();
    if (state.pending && state.pending->doc == &doc && state.pending->changeCount == doc.ChangeCount())
        return;
    if (Unchanged(doc))
        return;
    StopSteps();
    if (!Guarded([&doc] {
            StartSnapshot(doc);
            return true;
        }))
        return;
    // Slices of at most 8 ms, one each time the event loop comes round.
    if (!state.timer)
        state.timer = std::make_unique<plat::ui::Timer>(0, 1, [](int) {
            if (!StepRescueSnapshot(8))
                Rescue().timer->Stop();
        });
    state.timer->Start();
}

bool StepRescueSnapshot(int budgetMs)
{
    RescueState& state = Rescue();
    if (!state.pending)
        return false;
    PendingSnapshot& pending = *state.pending;
    // The document changed between slices: the elements in hand may be gone. The copy starts
    // over from what the document holds now.
    if (pending.doc->ChangeCount() != pending.changeCount ||
        pending.doc->StoredElements().size() != pending.elementCount) {
        SDoc& doc = *pending.doc;
        state.pending.reset();
        if (!Guarded([&doc] {
                StartSnapshot(doc);
                return true;
            }))
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    Guarded([deadline] { return WriteSlice(deadline); });
    return state.pending != nullptr;
}

void ForgetRescueDocument(const SDoc& doc)
{
    RescueState& state = Rescue();
    if (state.pending && state.pending->doc == &doc)
        StopSteps();
    if (state.doc == &doc)
        state.doc = nullptr;
}

void ClearRescueSnapshot()
{
    StopSteps();
    Rescue().doc = nullptr;
    Rescue().disposal.Free(plat::system::SetRescueBytes({}));
}

uint64_t RescueSnapshotsTaken()
{
    return Rescue().taken;
}

std::size_t RescueSnapshotSize()
{
    return Rescue().size;
}

bool InsertRescuedDocument(SDoc& doc, const std::string& path)
{
    SDoc rescued;
    if (!rescued.OnOpenDocument(path))
        return false;
    SDoc::ElementList taken;
    for (auto& element : rescued.elements)
        if (element->m_deleted == 0)
            taken.push_back(std::move(element));
    rescued.elements.clear();
    bool first = true;
    for (auto& element : taken) {
        doc.AddElement(std::move(element), first);
        first = false;
    }
    doc.SetModified(true);
    return true;
}

std::vector<plat::system::ModuleVersionText> ProgramModuleVersions()
{
    // The program file and the program's own libraries: the files that carry a version block.
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        paths.push_back(program.string());
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::string::size_type slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const std::string name = std::filesystem::path(path).filename().string();
        if ((name.rfind("libcutlink", 0) == 0 || name.rfind("liblexicor", 0) == 0) &&
            std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    std::vector<plat::system::ModuleVersionText> modules;
    for (const std::string& path : paths) {
        CVersionInfo info(path.c_str());
        char text[CVersionInfo::kTextSize];
        plat::system::ModuleVersionText module;
        module.path = path;
        info.GetCompanyName(text, sizeof(text));
        module.company = text;
        info.GetProductName(text, sizeof(text));
        module.product = text;
        info.GetFileDescription(text, sizeof(text));
        module.description = text;
        uint16_t version[4];
        auto dotted = [](const uint16_t v[4]) {
            return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                   std::to_string(v[3]);
        };
        info.GetFileVersion(version);
        module.fileVersion = dotted(version);
        info.GetProductVersion(version);
        module.productVersion = dotted(version);
        modules.push_back(std::move(module));
    }
    return modules;
}

void InstallCrashHandling()
{
    plat::system::CrashHandlerSettings settings;
    settings.moduleVersions = ProgramModuleVersions();
    settings.reportPath = CrashReportPath().string();
    settings.rescuePath = RescueDocumentPath().string();
    settings.notePath = PendingCrashNotePath().string();
    settings.programName = "calquerix";
    settings.handlerText = "calquerix";
    plat::system::InstallCrashHandler(settings);
}

bool OfferPendingCrashReport()
{
    const std::filesystem::path note = PendingCrashNotePath();
    std::error_code ignored;
    if (note.empty() || !std::filesystem::exists(note, ignored))
        return false;
    std::filesystem::remove(note, ignored);
    CErrorMessage dialog;
    dialog.reportFolder = CurrentProgramFolders().ProgramFolder;
    if (dialog.DoModal() == plat::ui::Dialog::IDOK)
        SendCrashReport(ReadMakerServers(plat::Profile::Application()), CrashReportPath().string());
    return true;
}
