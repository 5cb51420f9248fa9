// "Classification de plusieurs logos en PIC": every file of one kind in a folder is loaded,
// traced when asked, wrapped into one group with its title, rights line and keywords, and
// appended as a logo to numbered logo group files that never grow much past a size limit.

#include "logos/window/ClassifyLogosCommand.h"

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "generated/CommandIds.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/window/LogoProduction.h"
#include "logos/LogoRecord.h"
#include "platform/imaging/ImageOps.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "settings/ProgramFolders.h"
#include "view/ClassifyParams.h"
#include "view/PostScriptImport.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"
#include "view/ViewTools.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The profile section shared by the dialog, NextImportFile and the run: "Dir" holds the folder,
// "Filtre" the kind and "Name" the last file.
constexpr const char* ImportSection = "LastImport";
// The information text of a logo record that carries the rights line: its last line, which
// copies of the logo keep.
constexpr int RightsText = 7;

plat::Profile& Settings()
{
    return plat::Profile::Application();
}

std::string Upper(std::string text)
{
    // The unsigned char matters: std::toupper is undefined for the negative values that bytes
    // above 127 can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string BaseName(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The import folder as kept in the profile, with its trailing separator.
std::string ImportFolder()
{
    std::string folder = Settings().GetString(ImportSection, "Dir", "");
    // Without a stored folder the home directory serves, or else the root.
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = home && *home ? home : "/";
    }
    // Callers append a file name directly, so "/home/art" has to become "/home/art/".
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

std::string ImportKind()
{
    const std::string kind = Settings().GetString(ImportSection, "Filtre", "EPS");
    // A kind stored as empty text also counts as EPS; the default above covers only a missing
    // entry.
    return kind.empty() ? std::string("EPS") : kind;
}

// The files of the folder whose extension is the kind, without regard to case, by name.
std::vector<std::string> ListImportFiles(const std::string& folder, const std::string& kind)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error code forms do not throw for file system errors: a folder that cannot be read gives
    // an empty list, and a failure on the way ends the listing with what was found.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string name = it->path().filename().string();
        const auto dot = name.find_last_of('.');
        // Only the part after the last dot counts, so "sun.v2.eps" is of kind EPS. A name without
        // a dot is never listed.
        if (dot != std::string::npos && Upper(name.substr(dot + 1)) == Upper(kind))
            names.push_back(name);
    }
    // Directory order is unspecified; NextImportFile needs the same order on each call to find the
    // successor of a name.
    std::sort(names.begin(), names.end());
    return names;
}

// The kind must already be in capitals. Longer spellings such as "JPEG" or "TIFF" do not match.
bool IsPictureKind(const std::string& kind)
{
    return kind == "BMP" || kind == "JPG" || kind == "TIF";
}

void OnClassifyLogos(SView& view)
{
    LogoProduction dialog;
    dialog.sourcePath = ImportFolder();
    dialog.fileType = ImportKind();
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    // These entries must be written before the run starts, since the run takes its folder and kind
    // from the profile and not from params.
    Settings().WriteString(ImportSection, "Name", dialog.sourcePath);
    Settings().WriteString(ImportSection, "Filtre", Upper(dialog.fileType));
    const auto separator = dialog.sourcePath.find_last_of("/\\");
    // Keeps everything up to the last separator: "/art/eps/sun.eps" gives "/art/eps/".
    Settings().WriteString(ImportSection, "Dir",
                           separator == std::string::npos ? dialog.sourcePath
                                                          : dialog.sourcePath.substr(0, separator + 1));

    ClassifyParams params;
    params.convertToBlackAndWhite = dialog.blackAndWhite != 0;
    params.interpolation = dialog.interpolation;
    params.startGroupName = dialog.startGroupName;
    params.vectorize = dialog.vectorize != 0;
    params.keyword1 = dialog.keyword1;
    params.keyword2 = dialog.keyword2;
    params.copyright = dialog.rightsLine;
    params.namesAsTitles = dialog.useNamesAsTitles != 0;
    int32_t size = dialog.maxGroupSize;
    // The dialog's size is in thousands of bytes; a value outside 1000 to 10000 becomes 2000, for
    // a limit of 2,000,000 bytes. The upper bound also keeps the product well inside 32 bits.
    if (size > 10000 || size < 1000)
        size = 2000;
    params.groupSizeLimit = size * 1000;
    ClassifyLogosIntoGroups(view, params);
}

void RegisterClassifyLogosCommand(SView& view)
{
    // A handler already present on this view stays in place.
    if (view.HasHandler(cmd::ClassifyLogos))
        return;
    view.On(cmd::ClassifyLogos, [&view] { OnClassifyLogos(view); });
    view.OnUpdate(cmd::ClassifyLogos, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

// Exists for its initialiser, which registers the command during static initialisation, before any
// view asks for it.
const bool ClassifyLogosCommandRegistered = AddViewCommands(RegisterClassifyLogosCommand);

} // namespace

// Keeps no place of its own: each call lists the folder again and looks up the name it is given.
// With a.eps, b.eps and c.eps, "b.eps" becomes "c.eps", and the next call returns false and leaves
// the name as it is.
bool NextImportFile(std::string& name, bool first)
{
    const std::vector<std::string> files = ListImportFiles(ImportFolder(), ImportKind());
    if (files.empty())
        return false;
    std::size_t next = 0;
    if (!first) {
        const auto current = std::find(files.begin(), files.end(), BaseName(name));
        // A current file that has gone from the folder ends the walk just as the last one does,
        // because its successor cannot be found.
        if (current == files.end() || current + 1 == files.end())
            return false;
        next = static_cast<std::size_t>(current - files.begin()) + 1;
        Settings().WriteString(ImportSection, "Name", files[next]);
    }
    name = files[next];
    return true;
}

namespace {

// Traces every live picture of the document into paths and marks the picture deleted: the
// picture itself, or a copy resampled by the interpolation factor, in black and white when
// asked.
void TracePictures(SView& view, SDoc& doc, const ClassifyParams& params)
{
    ToolService& tools = ToolService::Get();
    // Without a tracing tool the pictures stay live and go into the group as they are.
    if (!tools.CanTracePictures())
        return;
    // Gathered before any tracing, so that the loop below does not walk doc.elements while tracing
    // may be adding to it.
    std::vector<EBitmap*> pictures;
    for (const auto& element : doc.elements)
        if (element->m_deleted == 0 && element->IsBitmap())
            if (auto* picture = dynamic_cast<EBitmap*>(element.get()))
                pictures.push_back(picture);
    namespace imaging = plat::imaging;
    for (EBitmap* picture : pictures) {
        imaging::Bitmap& image = picture->m_imageData->bitmap;
        // A factor below 2 means no resampling. The picture's own pixels may then be reduced,
        // since it is marked deleted right after the trace.
        if (params.interpolation < 2) {
            if (params.convertToBlackAndWhite)
                imaging::ChangeDepth(image, 1, 0, 2);
            tools.TracePicture(&view, picture, false, false, true);
        } else {
            // Resampling works on a clone, so a picture that turns out too large is still whole
            // when it is left untraced.
            std::unique_ptr<SElem> clone = picture->Clone();
            auto* copy = dynamic_cast<EBitmap*>(clone.get());
            if (!copy)
                continue;
            imaging::Bitmap& resampled = copy->m_imageData->bitmap;
            // Multiplied in 64 bits, so that an oversized product reaches SizeAllowed intact. That
            // test must come before the casts to 32 bits.
            const int64_t width = static_cast<int64_t>(resampled.width) * params.interpolation;
            const int64_t height = static_cast<int64_t>(resampled.height) * params.interpolation;
            // A factor the picture kit cannot hold leaves the picture untraced.
            if (!imaging::SizeAllowed(width, height, resampled.bitsPerPixel) ||
                imaging::Resample(resampled, static_cast<int32_t>(width), static_cast<int32_t>(height)) !=
                    imaging::status::Success)
                continue;
            // The recorded pixel size has to follow the enlarged bitmap before the copy is traced.
            copy->m_imageData->imagePixelSize = {resampled.width, resampled.height};
            if (params.convertToBlackAndWhite)
                imaging::ChangeDepth(resampled, 1, 0, 2);
            tools.TracePicture(&view, copy, false, false, true);
        }
        // The group takes only elements that are not deleted, so the traced picture stays out of
        // it. The paths that continue above skip this mark and keep their picture.
        picture->m_deleted = 1;
    }
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void SetLogoRights(EPicture& group, const std::string& rights)
{
    group.InfoText(RightsText) = rights;
}

// Every element leaves the document for good, with the undo and redo states that name it.
void DeleteEveryElement(SDoc& doc)
{
    // Taken from the back until none is left; the loop ends only because DeleteElement removes the
    // element from the list.
    while (!doc.elements.empty())
        doc.DeleteElement(doc.elements.back().get());
}

} // namespace

// Each file passes through the view's document: it is imported there, its live elements are copied
// into a group, the document is emptied, and the group goes back in alone for the library to file.
// Files already filed stay so when the run is cancelled.
void ClassifyLogosIntoGroups(SView& view, const ClassifyParams& params)
{
    SDoc* document = view.GetDocument();
    if (!document)
        return;
    SDoc& doc = *document;
    // The groups are filed in the logo folder through a library that is never shown.
    EditProgramFolders().LogoFolder = (fs::path(CurrentProgramFolders().ProgramFolder) / "PIC").string();
    // Built after LogoFolder is set, because the folder is handed over here.
    CDlgNewLogo library(nullptr, &view, CurrentProgramFolders().LogoFolder);
    // A new group from the start name, free of the names taken (Name.pic, Name2.pic, ...); the
    // library records the name it chose.
    const auto startGroup = [&] {
        std::string name = params.startGroupName;
        if (!library.CreateGroup(name, 1, false))
            return false;
        // The name asked for may be taken, so the file really chosen is read back from the
        // profile.
        library.currentGroupFile = Settings().GetString("NomGroupePic", "Dir", "");
        return true;
    };
    const std::string folder = ImportFolder();

    if (!startGroup())
        return;
    doc.SelectAll();
    doc.HideAllElements();
    view.InvalidateAll(true);

    int32_t count = 0;
    {
        // A first walk only counts the files, to give the progress window its range.
        std::string name;
        for (bool first = true; NextImportFile(name, first); first = false)
            ++count;
    }

    ProgressWindow progress;
    progress.Create();
    progress.SetRange(0, count);
    // Lives outside the loop and never returns to 1 once it is 0. That suits a run, whose files
    // share one kind and one set of options.
    int32_t groupKind = 1;
    int64_t lastLength = 0;
    int32_t fileNumber = 0;
    std::string name;
    for (bool first = true; NextImportFile(name, first); first = false) {
        ++fileNumber;
        progress.StepIt();
        char status[64];
        std::snprintf(status, sizeof status, " %d/%d -->", fileNumber, count);
        progress.SetStatus(name + status + params.startGroupName + ".Pic");
        // The length compared was taken before the previous logo was added, so a group can pass
        // the limit by about two logos. With a limit of 2,000,000, a logo added at 1,900,000
        // brings 2,100,000; the next still goes in, and the one after it starts a new group.
        if (lastLength > params.groupSizeLimit && !startGroup())
            break;

        const auto dot = name.find_last_of('.');
        const std::string kind = Upper(dot == std::string::npos ? std::string() : name.substr(dot + 1));
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        std::vector<std::string> keywords;
        std::string title = stem;
        const std::string path = folder + name;
        if (kind == "EPS" || kind == "AI") {
            groupKind = 0;
            // An empty rectangle means that nothing was imported. The file is passed over, but the
            // cancel button is still polled.
            if (ImportPostScriptIntoView(view, doc, path, false) == IRect{}) {
                if (progress.CheckCancelButton())
                    break;
                continue;
            }
            const std::string word = Trimmed(Upper(stem));
            if (params.namesAsTitles && !word.empty())
                keywords.push_back(word);
        } else {
            bool vectorChosen = false;
            bool askVector = false;
            view.ImportFile(path, kind, vectorChosen, askVector);
            // Files other than EPS and AI take folder and name without extension as title, and get
            // no keyword from their name.
            title = folder + stem;
            if (IsPictureKind(kind)) {
                if (params.vectorize)
                    TracePictures(view, doc, params);
                else
                    groupKind = 0;
            }
        }

        doc.SelectAll();
        auto group = std::make_unique<EPicture>(groupKind);
        logo::SetName(*group, title);
        SetLogoRights(*group, params.copyright);
        if (!params.keyword1.empty())
            keywords.push_back(params.keyword1);
        if (!params.keyword2.empty())
            keywords.push_back(params.keyword2);
        for (const auto& element : doc.elements)
            if (element->m_deleted == 0)
                group->AddChildCopy(*element, &view);
        if (IsPictureKind(kind)) {
            group->SetBrushColor(0, 0);
            group->SetBrushStyle(plat::gdi::brush::Solid, 0);
        }

        // Comes after the copying, as the children were made from these elements.
        DeleteEveryElement(doc);
        if (group->GetChildCount() > 0) {
            group->Recalc(0);
            group->GetBoundRect(false);
            // The document receives a clone, and the working group is released just below.
            doc.AddElement(group->Clone(), true);
        }
        group.reset();
        doc.SelectAll();
        // The group's length before this logo decides when the next logo starts a new group.
        std::error_code sizeError;
        const auto length = fs::file_size(library.GetGroupFilePath(), sizeError);
        // A length that cannot be read counts as 0 and so never starts a new group.
        lastLength = sizeError ? 0 : static_cast<int64_t>(length);
        // Only the keywords are passed; the logo itself has to be in the document at this point,
        // so the document is emptied afterwards.
        library.AddToGroup(keywords);
        DeleteEveryElement(doc);
        doc.HideAllElements();
        view.InvalidateAll(true);
        if (progress.CheckCancelButton())
            break;
    }
    progress.DestroyWindow();
}
