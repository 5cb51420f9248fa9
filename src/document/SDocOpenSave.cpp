// Opening, saving and closing a document: which files open as documents, the question before
// an empty page is saved, the reset of the undo state, the message of a failed open or save,
// and the folder remembered for the next save.

#include "document/SDoc.h"

#include "elements/EBitmap.h"
#include "geometry/FileUtil.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/RegularFile.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "elements/ViewMapping.h"
#include "settings/ProgramFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <optional>

namespace {

constexpr int IDS_BAD_FILE_FORMAT = 2467; // "Mauvais format de fichier."
constexpr int IDS_EMPTY_DOCUMENT = 2857;  // "Votre document est vide. ..."
constexpr int32_t IDS_OPEN_FAILED = 61704;
constexpr int32_t IDS_SAVE_FAILED = 61705;
constexpr const char* OverwritePartlyReadQuestion =
    "Ce document n'a pu être lu qu'en partie : l'enregistrer sous le même nom remplacera le fichier "
    "d'origine par ce qui a pu être lu.\nVoulez-vous continuer l'enregistrement ?";
constexpr const char* DocumentFilter = "Documents Calquerix (*.cqx *.ozu)";
// The error's own text is shown up to this length.
constexpr std::size_t MaxErrorTextBytes = 255;

std::string LastThreeLower(const std::string& path)
{
    std::string tail = path.size() < 3 ? path : path.substr(path.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail;
}

// The folder part of a document path; empty for a path without a folder (and no path).
std::string FolderOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// The name a save proposes: the title, with the document extension.
std::string ProposedFileName(const std::string& title)
{
    if (title.empty())
        return {};
    const std::string tail = LastThreeLower(title);
    if (title.size() > 4 && title[title.size() - 4] == '.' && (tail == "cqx" || tail == "ozu"))
        return title;
    const std::size_t dot = title.find_last_of('.');
    return (dot == std::string::npos || dot == 0 ? title : title.substr(0, dot)) + ".cqx";
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

} // namespace

bool SDoc::OnNewDocument()
{
    docUndoLevel = 0;
    undoLabels.clear();
    return true;
}

bool SDoc::OnOpenDocument(const std::string& path)
{
    const std::string extension = LastThreeLower(path);
    // A pipe or a device under the document's name (it would block or never end) is refused with
    // its reason before it is read; a folder or a missing file is no document either.
    std::error_code error;
    const std::filesystem::file_status kind = std::filesystem::status(path, error);
    if (!std::filesystem::is_directory(kind))
        if (const std::optional<std::string> refusal = plat::RefusalOfKind(path)) {
            ReportSaveLoadException(path, "Le fichier " + FileNameFromPath(path) + " n'est pas lu : " + *refusal + ".",
                                    false, IDS_OPEN_FAILED);
            return false;
        }
    if ((extension == "cqx" || extension == "ozu") && std::filesystem::is_regular_file(kind)) {
        docUndoLevel = 0;
        undoLabels.clear();
        try {
            plat::DiskFile file(path, plat::DiskFile::Mode::Read);
            plat::Archive archive(file, plat::Archive::Mode::Load, this);
            Serialize(archive);
        } catch (const plat::Exception& failure) {
            // A file of an unknown version has been reported by the reader already.
            if (!m_fileRefused)
                ReportSaveLoadException(path, failure.what(), false, IDS_OPEN_FAILED);
            return false;
        } catch (const std::bad_alloc&) {
            ReportSaveLoadException(path, "Mémoire insuffisante.", false, IDS_OPEN_FAILED);
            return false;
        }
        m_partlyReadPath = m_partlyRead ? path : std::string();
        SetPathName(path);
        SetTitle(FileNameFromPath(path));
        SetModified(false);
        return true;
    }
    if (extension == "bmp") {
        docUndoLevel = 0;
        undoLabels.clear();
        auto picture = std::make_unique<EBitmap>();
        if (picture->LoadFromFile(ActiveViewMapping(), path) == 1) {
            picture->Select(true);
            AddElement(std::move(picture), true);
        }
        // The page keeps no path: a plain Save asks for a document name instead of writing
        // a document over the picture.
        SetTitle(FileNameFromPath(path));
        SetModified(true);
        return true;
    }
    plat::ui::ShowMessage(IDS_BAD_FILE_FORMAT, plat::ui::Buttons::Ok);
    return false;
}

bool SDoc::OnSaveDocument(const std::string& path)
{
    // With the cutting panel open the element list holds its preview: the file is the drawing.
    const ElementList& drawing = StoredElements();
    const bool empty =
        std::all_of(drawing.begin(), drawing.end(),
                    [](const std::unique_ptr<SElem>& element) { return element->m_deleted != 0; });
    if (empty && plat::ui::ShowMessage(IDS_EMPTY_DOCUMENT, plat::ui::Buttons::YesNo) != plat::ui::Answer::Yes)
        return false;
    const bool overOriginal = m_partlyRead && SameFile(path, m_partlyReadPath);
    if (overOriginal &&
        plat::ui::ShowMessage(OverwritePartlyReadQuestion, plat::ui::Buttons::YesNo) != plat::ui::Answer::Yes)
        return false;

    try {
        // The file on disk is replaced only once the new content is complete.
        plat::AtomicFile file(path);
        plat::Archive archive(file, plat::Archive::Mode::Store, this);
        Serialize(archive);
        archive.Close();
        file.Commit();
    } catch (const plat::Exception& failure) {
        ReportSaveLoadException(path, failure.what(), true, IDS_SAVE_FAILED);
        return false;
    } catch (const std::bad_alloc&) {
        ReportSaveLoadException(path, "Mémoire insuffisante.", true, IDS_SAVE_FAILED);
        return false;
    }
    if (overOriginal) {
        m_partlyRead = false;
        m_partlyReadPath.clear();
    }
    SetModified(false);
    return true;
}

void SDoc::OnCloseDocument()
{
    undoLabels.clear();
}

void SDoc::ReportSaveLoadException(const std::string& /*path*/, const std::string& errorText, bool saving,
                                   int32_t defaultPromptId)
{
    std::string prompt = plat::ui::LoadString(defaultPromptId);
    if (prompt.empty())
        prompt = plat::ui::LoadString(saving ? IDS_SAVE_FAILED : IDS_OPEN_FAILED);
    plat::ui::ShowMessage(plat::text::CutUtf8(errorText, MaxErrorTextBytes) + "\n" + prompt,
                          plat::ui::Buttons::Ok);
}

bool SDoc::Save()
{
    return SaveWithDialog(false);
}

bool SDoc::SaveAs()
{
    return SaveWithDialog(true);
}

bool SDoc::SaveWithDialog(bool askName)
{
    if (!CurrentProgramFolders().DocumentFolder.empty())
        EnsureDirectoryExists(CurrentProgramFolders().DocumentFolder);

    std::string path = GetPathName();
    if (askName || path.empty()) {
        plat::ui::FileDialogRequest request;
        request.saving = true;
        request.folder = CurrentProgramFolders().DocumentFolder;
        request.fileName = ProposedFileName(GetTitle());
        request.filter = DocumentFilter;
        request.defaultExtension = "cqx";
        path = plat::ui::AskFileName(request).value_or(std::string());
    }
    bool saved = false;
    if (!path.empty() && OnSaveDocument(path)) {
        SetPathName(path);
        SetTitle(FileNameFromPath(path));
        saved = true;
    }

    // Remembered also when the save did not happen: the folder of whatever path the
    // document has.
    EditProgramFolders().DocumentFolder = FolderOf(GetPathName());
    plat::Profile::Application().WriteString("Settings", "DSave", CurrentProgramFolders().DocumentFolder);
    return saved;
}
