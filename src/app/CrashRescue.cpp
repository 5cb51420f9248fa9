// The crash report and the rescue copy: what is gathered while the program runs, written at
// the crash, and offered at the next start.

#include "app/CrashRescue.h"

#include "app/CErrorMessage.h"
#include "app/CVersionInfo.h"
#include "app/CrashReportSending.h"
#include "app/EventLog.h"
#include "app/MakerServers.h"
#include "app/ProgramFolders.h"
#include "document/SDoc.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/settings/Profile.h"
#include "platform/system/CrashHandler.h"
#include "platform/system/PrivateFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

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
    return std::filesystem::path(ProgramFolder) / "ERRORLOG.TXT";
}

void UpdateRescueSnapshot(SDoc& doc)
{
    try {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        archive.Close();
        plat::system::SetRescueBytes(file.Data());
    } catch (const plat::Exception&) {
        // The last good copy stays.
    } catch (const std::bad_alloc&) {
        // A document grown too large for a second copy in memory: the last good copy stays,
        // and the log says why it is older than the document.
        LogEvent("Copie de secours non faite : mémoire insuffisante.");
    } catch (const std::exception& error) {
        LogEvent(std::string("Copie de secours non faite : ") + error.what());
    }
}

void ClearRescueSnapshot()
{
    plat::system::SetRescueBytes({});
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
    dialog.reportFolder = ProgramFolder;
    if (dialog.DoModal() == plat::ui::Dialog::IDOK)
        SendCrashReport(ReadMakerServers(plat::Profile::Application()), CrashReportPath().string());
    return true;
}
