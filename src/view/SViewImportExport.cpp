// Import of foreign files into the document and export of the drawing or the selection into
// other formats and older versions of the document format.

#include "view/SView.h"

#include "document/MetafileImport.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "geometry/FileUtil.h"
#include "geometry/Rects.h"
#include "io/CDxf.h"
#include "io/CPrn.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/ImageFile.h"
#include "platform/metafile/MetafileDC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/ViewTools.h"
#include "view/ImportRollback.h"
#include "view/PostScriptImport.h"
#include "view/StashedDrawing.h"
#include "view/VectorFileCommands.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

constexpr int IDS_IMPORT_TITLE = 2489;     // "Importer un fichier"
constexpr int IDS_OPERATION_FAILED = 2715; // "Opération non-réussie."
constexpr int IDS_BAD_FORMAT = 2467; // "Mauvais format de fichier."
// Beside the vector-or-picture question when the file is an enhanced metafile.
constexpr const char* EnhancedMetafileNote =
    "Un fichier EMF ne peut pas être ouvert en mode bitmap : il sera importé comme dessin.";
void ExportMetafile(SView& view, const std::string& path, bool windowsMetafile);

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The import dialog's kinds of file, in the dialog's order.
const char* const ImportFilters[] = {
    "(*.*) (*.ai *.cal *.tif *.dpf *.dxf *.eps *.ps *.pdf *.gem *.jff *.jpg *.jtf *.cmp *.pic *.mac *.pct *.msp "
    "*.bmp "
    "*.pcx *.plt *.prn *.ras *.tga *.png *.txt *.wmf *.wpg *.cqx *.ozu *.emf)",
    "CALS (*.cal)",
    "CCITT 1,G3 1D,G3 2D,G4 (*.tif)",
    "DPF (*.dpf)",
    "DXF (*.dxf)",
    "AI, EPS, PS, PDF (*.ai *.eps *.ps *.pdf)",
    "GEM (*.img)",
    "JFIF 4:1:1 (*.jff)",
    "JFIF 4:4:4 (*.jpg)",
    "JTIF 4:1:1 (*.jtf)",
    "LEAD,LEAD 1 bit (*.cmp)",
    "PIC (*.pic)",
    "Mac paint (*.mac)",
    "Mac picture 1,4,8,24 (*.pct)",
    "Microsoft paint (*.msp)",
    "OS/2 BMP 1,4,8,24 (*.bmp)",
    "PCX 1,4,8,24 (*.pcx)",
    "PLT (HPGL) (*.plt)",
    "PRN (*.prn)",
    "Sun rater 1,4,8,24,32 (*.ras)",
    "TGA 8,16,24,32 (*.tga)",
    "TIF 1,4,8,16,24;LZW 1,4,8,16,24 (*.tif)",
    "Txt (*.txt)",
    "Windows BMP 1,4,8,16,24,32 (*.bmp)",
    "WMF 8,24 (*.wmf)",
    "WordPerfect 1,4,8 (*.wpg)",
    "CQX, OZU (*.cqx *.ozu)",
    "CQX, OZU 9.0 (*.cqx *.ozu)",
    "PNG (*.png)",
    "CQX12.0 (*.CQX)",
    "(x,y) (*.*)",
};

// The export dialog's kinds of file and the save-as code a document export under each uses
// (0: the current one). The metafile kind is named for what its writer makes, an enhanced
// metafile.
struct ExportFilter {
    const char* text;
    int32_t code;
};
const ExportFilter ExportFilters[] = {
    {"AI (*.ai)", 0},          {"BMP (*.bmp)", 0},        {"DXF (*.dxf)", 0},
    {"EPS (*.eps)", 0},        {"JPG (*.jpg)", 0},        {"PIC (*.pic)", 0},
    {"PLT (*.plt)", 0},        {"PNG (*.png)", 0},        {"TIF RGB (*.tif)", 0},
    {"EMF (*.emf)", 0},        {"OZU 7.1 (*.ozu)", 71},   {"CQX 7.1 (*.cqx)", 71},
    {"OZU 7.2 (*.ozu)", 72},   {"CQX 7.2 (*.cqx)", 72},   {"OZU 8.0 (*.ozu)", 80},
    {"CQX 8.0 (*.cqx)", 80},   {"OZU 9.0 (*.ozu)", 90},   {"CQX 9.0 (*.cqx)", 90},
    {"OZU 10.0 (*.ozu)", 100}, {"CQX 10.0 (*.cqx)", 100}, {"CQX 11.0 (*.cqx)", 103},
    {"CQX 12.0 (*.cqx)", 103}, {"CQX 14.0 (*.cqx)", 104},
};

template <typename Texts> std::string JoinFilters(const Texts& texts)
{
    std::string joined;
    for (const auto& text : texts) {
        if (!joined.empty())
            joined += ";;";
        joined += text;
    }
    return joined;
}

struct ImportKind {
    const char* kind;
    int filterIndex;
    std::string* folder;
};

// Whether an export writes the selection only: a live element is selected.
bool AnyLiveSelected(const SDoc& doc)
{
    return std::any_of(doc.elements.begin(), doc.elements.end(),
                       [](const auto& element) { return element->IsSelected() && element->m_deleted == 0; });
}

void SelectionToolAfresh(SView& view)
{
    view.SelectTool(tool::Point);
    view.Handle(cmd::Selection);
}

// Restores the save-as code, the element schemas, the user's element list and the modified
// flag after a document export, whatever way the export ends.
class ExportScope {
public:
    ExportScope(SDoc& doc, int32_t code, bool selectedOnly)
        : doc_(doc), savedCode_(CurrentRecordCodes().SaveAsCode), modified_(doc.IsModified())
    {
        EditRecordCodes().SaveAsCode = code;
        doc.BuildExportList(code, selectedOnly);
        doc.SetElementSchemas();
    }
    ~ExportScope()
    {
        EditRecordCodes().SaveAsCode = savedCode_;
        // Classes met only in the export list (the parts of a text on a path) get their
        // schema back as well.
        doc_.SetElementSchemas();
        doc_.RestoreOutputList();
        doc_.SetElementSchemas();
        doc_.SetModifiedFlag(modified_);
    }
    ExportScope(const ExportScope&) = delete;
    ExportScope& operator=(const ExportScope&) = delete;

private:
    SDoc& doc_;
    int32_t savedCode_;
    bool modified_;
};

} // namespace

void SView::RegisterFileCommands()
{
    const std::pair<int, const char*> imports[] = {
        {cmd::ImportDxf, "DXF"},       {cmd::ImportPrn, "PRN"},     {cmd::ImportText, "TXT"},
        {cmd::ImportCqx, "CALQUERIX"}, {cmd::ImportImage, "Image"}, {cmd::Import, "ALL"},
    };
    for (const auto& [id, kind] : imports) {
        const std::string word = kind;
        On(id, [this, word] { ImportFiles(word); });
    }
    On(cmd::ImportEps, [this] {
        ImportFiles("EPS");
        OnZoomAllWithPage();
        InvalidateAll(true);
    });
    On(cmd::ImportHpgl, [this] {
        ImportFiles("PLT");
        OnZoomAllWithPage();
        InvalidateAll(true);
    });
    On(cmd::OleObject, [this] { ImportFiles("CALQUERIX"); });
    On(cmd::Export, [this] { ExportDocument(); });
    On(cmd::PointList, [this] { ImportPointListFile(*this); });
    OnUpdate(cmd::Export, [this](plat::ui::CommandUI& ui) { OnUpdateExport(ui); });
}

bool SView::ImportFiles(const std::string& kind)
{
    const ImportKind kinds[] = {
        {"DXF", 5, &EditProgramFolders().DxfFolder},
        {"PIC", 12, &EditProgramFolders().DxfFolder},
        {"EPS", 6, &EditProgramFolders().EpsFolder},
        {"AI", 6, &EditProgramFolders().EpsFolder},
        {"PLT", 18, &EditProgramFolders().PltFolder},
        {"PRN", 19, &EditProgramFolders().PrnFolder},
        {"TXT", 23, &EditProgramFolders().ProgramFolder},
        {"CALQUERIX", 27, &EditProgramFolders().ProgramFolder},
        {"OZU", 27, &EditProgramFolders().ProgramFolder},
        {"Image", 0, &EditProgramFolders().ImageFolder},
        {"ALL", 0, &EditProgramFolders().ProgramFolder},
    };
    const ImportKind* chosen = nullptr;
    for (const ImportKind& candidate : kinds)
        if (kind == candidate.kind)
            chosen = &candidate;
    if (!chosen)
        return false;

    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(IDS_IMPORT_TITLE);
    request.multiple = true;
    request.folder = *chosen->folder;
    if (!request.folder.empty())
        EnsureDirectoryExists(request.folder);
    if (chosen->filterIndex != 0) {
        request.filter = JoinFilters(ImportFilters);
        request.filterIndex = chosen->filterIndex;
    }
    const std::optional<plat::ui::FileDialogAnswer> answer = plat::ui::AskFiles(request);
    if (!answer || answer->paths.empty())
        return false;

    bool vectorChosen = false;
    bool askVector = true;
    for (const std::string& path : answer->paths) {
        ImportFile(path, path.size() >= 3 ? path.substr(path.size() - 3) : path, vectorChosen, askVector);
        if (m_doc && !m_doc->elements.empty())
            m_doc->elements.back()->Select(true);
    }
    if (m_doc)
        m_doc->RecomputeSelectionKinds(m_doc->elements);
    return true;
}

void SView::ImportFile(const std::string& path, std::string extension, bool& vectorChosen, bool& askVector)
{
    if (!m_doc)
        return;
    SDoc& doc = *m_doc;
    const bool imported = RunGuardedImport(
        doc, path, [&] { ImportFileContent(path, std::move(extension), vectorChosen, askVector); });
    if (!imported) {
        SelectionToolAfresh(*this);
        InvalidateAll(true);
    }
}

void SView::ImportFileContent(const std::string& path, std::string extension, bool& vectorChosen,
                              bool& askVector)
{
    SDoc& doc = *m_doc;
    doc.InvalidateTrackedRects(this);
    if (extension.empty()) {
        const auto dot = path.rfind('.');
        extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    }
    extension = Lower(extension);
    const std::string folder = std::filesystem::path(path).parent_path().string();

    // A picture file becomes one picture element placed beside the drawing; false when no
    // picture reader takes it.
    const auto addPicture = [&] {
        auto picture = std::make_unique<EBitmap>();
        if (picture->LoadFromFile(this, path) == 0)
            return false;
        // A file of several pictures brings in its first: the others are told.
        const int32_t pictures = plat::imaging::PictureCount(path);
        EditProgramFolders().ImageFolder = folder;
        doc.ClearSelection(this);
        StashedDrawing stash(doc);
        doc.AddElement(std::move(picture), true);
        doc.SetModified(true);
        const IRect added = stash.Restore(true, {});
        SelectionToolAfresh(*this);
        InvalidateArea(DocRectToClient(added), true);
        if (pictures > 1)
            plat::ui::ShowMessage("Le fichier " + std::filesystem::path(path).filename().string() +
                                      " n'a pas été lu en entier : " + std::to_string(pictures - 1) +
                                      (pictures > 2 ? " images non lues" : " image non lue") +
                                      " (seule la première est importée).",
                                  plat::ui::Buttons::Ok);
        return true;
    };

    // A picture that no reader takes is told: too large for the program or for the memory left,
    // with its size and the memory it needs, or of a bad format.
    const auto tellPictureRefused = [&] {
        namespace imaging = plat::imaging;
        const std::string name = std::filesystem::path(path).filename().string();
        const std::optional<imaging::DeclaredPicture> declared = imaging::DeclaredPictureSize(path);
        const auto size = [&] {
            return std::to_string(declared->width) + " x " + std::to_string(declared->height) + " pixels";
        };
        if (declared && imaging::OversizedPicture(path))
            plat::ui::ShowMessage("L'image " + name + " est trop grande : " + size() + ", il faudrait " +
                                      imaging::MemoryInWords(declared->bytesNeeded) + " de mémoire pour la lire.",
                                  plat::ui::Buttons::Ok);
        else if (declared && declared->bytesNeeded > imaging::MemoryAvailableForPictures())
            plat::ui::ShowMessage("Mémoire insuffisante pour l'image " + name + " : " + size() + ", il faudrait " +
                                      imaging::MemoryInWords(declared->bytesNeeded) + " de mémoire pour la lire.",
                                  plat::ui::Buttons::Ok);
        else
            plat::ui::ShowMessage(IDS_BAD_FORMAT, plat::ui::Buttons::Ok);
    };

    if (extension == "wmf" || extension == "emf") {
        // No library of the system draws an enhanced metafile into pixels: it comes in as a
        // drawing whatever the answer, and the question says so.
        const bool drawingOnly = extension == "emf";
        if (askVector) {
            vectorChosen = ViewWindowHost::Get().AskVectorImport(drawingOnly ? EnhancedMetafileNote : "");
            askVector = false;
        }
        if (!vectorChosen && !drawingOnly) {
            if (!addPicture()) {
                tellPictureRefused();
                return;
            }
        } else {
            EditProgramFolders().ImageFolder = folder;
            doc.ClearSelection(this);
            {
                StashedDrawing stash(doc);
                ImportMetafileFile(this, path);
                doc.SetModified(true);
                stash.Restore(true, {});
            }
            SelectionToolAfresh(*this);
            doc.RedrawSelection(this);
        }
    } else if (extension == "cqx" || extension == "ozu") {
        doc.ClearSelection(this);
        plat::ui::WaitCursor wait;
        IRect inserted;
        {
            StashedDrawing stash(doc);
            // An unreadable file is told to the user there and inserts nothing.
            inserted = doc.InsertFromFile(path);
            doc.SetModified(true);
            stash.Restore(true, {});
        }
        SelectionToolAfresh(*this);
        if (inserted != IRect{})
            InvalidateAll(true);
    } else if (extension == "prn") {
        EditProgramFolders().PrnFolder = folder;
        const IRect added = ImportPostScriptIntoView(*this, doc, path, true);
        SelectionToolAfresh(*this);
        if (added != IRect{})
            InvalidateArea(DocRectToClient(added), true);
    } else if (extension == "eps" || extension == ".ai" || extension == ".ps" || extension == "ai" ||
               extension == "ps" || extension == "pdf") {
        if (askVector) {
            vectorChosen = ViewWindowHost::Get().AskVectorImport("");
            askVector = false;
        }
        // A file that no picture reader takes comes in as vectors whatever was answered, and
        // one that brings no drawing is tried as a picture after all.
        if (vectorChosen || !addPicture()) {
            EditProgramFolders().EpsFolder = folder;
            plat::Profile::Application().WriteString("Preference", "ImportEps", folder);
            std::string reason;
            // A file of several pages: all of them side by side, or the first; cancel reads none.
            const std::optional<std::vector<int32_t>> pages = AskPages(path);
            if (!pages)
                return;
            const IRect added = ImportPostScriptIntoView(*this, doc, path, false, &reason, *pages);
            if (added != IRect{}) {
                SelectionToolAfresh(*this);
                InvalidateArea(DocRectToClient(added), true);
                const std::string name = std::filesystem::path(path).filename().string();
                if (pages->size() > 1)
                    plat::ui::ShowMessage("Les " + std::to_string(pages->size()) + " pages du fichier " + name +
                                              " sont importées côte à côte, de gauche à droite.",
                                          plat::ui::Buttons::Ok);
                else if (pages->size() == 1)
                    plat::ui::ShowMessage("La page 1 du fichier " + name + " est importée.", plat::ui::Buttons::Ok);
            } else if (!vectorChosen || !addPicture()) {
                // Neither a drawing nor a picture: the user learns why.
                SelectionToolAfresh(*this);
                plat::ui::ShowMessage(NothingImportedText(path, reason), plat::ui::Buttons::Ok);
            }
        }
    } else if (extension == "pic") {
        // A logo group file opens the logo library on it.
        EditProgramFolders().DxfFolder = folder;
        ImportLogoGroupFile(path);
    } else if (extension == "dxf") {
        EditProgramFolders().DxfFolder = folder;
        doc.ClearSelection(this);
        const std::size_t before = doc.elements.size();
        std::string budget;
        {
            plat::ui::WaitCursor wait;
            CDxf reader(path, 1);
            reader.Import(doc);
            budget = reader.budgetNote;
            // What the file holds that did not come in is told with the budget's cuts.
            if (const std::string leftOut = reader.LeftOutNote(); !leftOut.empty())
                budget += (budget.empty() ? "" : " ; ") + leftOut;
        }
        SelectionToolAfresh(*this);
        InvalidateAll(true);
        const std::string name = std::filesystem::path(path).filename().string();
        if (doc.elements.size() == before)
            plat::ui::ShowMessage(NothingImportedText(path, budget.empty() ? "aucune entité lisible" : budget),
                                  plat::ui::Buttons::Ok);
        else if (!budget.empty())
            plat::ui::ShowMessage("Le fichier " + name + " n'a pas été lu en entier : " + budget + ".",
                                  plat::ui::Buttons::Ok);
    } else if (extension == "txt") {
        ImportTextFile(*this, path);
    } else if (extension == "plt" || extension == "dpf") {
        ImportPlotFile(*this, path);
    } else if (!addPicture()) {
        tellPictureRefused();
        return;
    }
    doc.RefreshSelection(this);
    auto dc = CreateClientDC();
    doc.DrawTrackerXor(dc.get());
}

void SView::OnUpdateExport(plat::ui::CommandUI& ui)
{
    ui.Enable(m_doc && !m_doc->elements.empty());
}

void SView::ExportDocument()
{
    if (!m_doc)
        return;
    SDoc& doc = *m_doc;
    plat::Profile& profile = plat::Profile::Application();
    if (!CurrentProgramFolders().DocumentFolder.empty())
        EnsureDirectoryExists(CurrentProgramFolders().DocumentFolder);

    std::vector<std::string> texts;
    for (const ExportFilter& filter : ExportFilters)
        texts.emplace_back(filter.text);
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.caption = plat::ui::LoadString(cmd::Export);
    request.folder = CurrentProgramFolders().DocumentFolder;
    request.fileName = "Import";
    request.filter = JoinFilters(texts);
    const std::string remembered = Lower(profile.GetString("Preference", "Export", "bmp"));
    request.defaultExtension = remembered;
    const std::pair<const char*, int> preselected[] = {
        {"ai", 1},  {"bmp", 2}, {"dxf", 3},  {"eps", 4},  {"jpg", 5},  {"pic", 6}, {"plt", 7},
        {"png", 8}, {"tif", 9}, {"emf", 10}, {"wmf", 10}, {"ozu", 19}, {"cqx", 20}};
    for (const auto& [extension, index] : preselected)
        if (remembered == extension)
            request.filterIndex = index;

    const std::optional<plat::ui::FileDialogAnswer> answer = plat::ui::AskFiles(request);
    if (!answer || answer->paths.empty())
        return;
    const std::string& path = answer->paths.front();
    const auto dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : Lower(path.substr(dot + 1));
    profile.WriteString("Preference", "Export", extension);
    // The folder is remembered for the next export only where it is one: a folder typed that
    // does not exist is not made by the next export's dialog.
    std::error_code folderError;
    if (const std::filesystem::path chosenFolder = std::filesystem::path(path).parent_path();
        std::filesystem::is_directory(chosenFolder, folderError))
        EditProgramFolders().DocumentFolder = chosenFolder.string();

    if (extension == "cqx" || extension == "ozu") {
        int32_t code = CurrentRecordCodes().SaveAsCode;
        if (answer->filterIndex >= 1 && answer->filterIndex <= static_cast<int>(std::size(ExportFilters)) &&
            ExportFilters[answer->filterIndex - 1].code != 0)
            code = ExportFilters[answer->filterIndex - 1].code;
        const bool selectedOnly = AnyLiveSelected(doc);
        ExportScope scope(doc, code, selectedOnly);
        doc.OnSaveDocument(path);
        return;
    }
    if (extension == "emf") {
        ExportEnhancedMetafile(path);
        return;
    }
    if (extension == "plt" || extension == "lun") {
        const bool selectedOnly = AnyLiveSelected(doc);
        ExportScope scope(doc, 90, selectedOnly);
        ExportPlotterFile(*this, path, extension == "lun", selectedOnly);
        return;
    }
    if (extension == "dxf") {
        const bool selectedOnly = AnyLiveSelected(doc);
        ExportScope scope(doc, 90, selectedOnly);
        try {
            CDxf writer(path, 0);
            writer.Export(this, doc, selectedOnly);
        } catch (const plat::FileException& error) {
            // The file it would have replaced is left as it was.
            LogEvent("Erreur lors de l'exportation DXF du fichier " + path + ". Code " +
                     std::to_string(error.systemError()));
            plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED), plat::ui::Buttons::Ok);
        }
        return;
    }
    if (extension == "jpg" || extension == "bmp" || extension == "png" || extension == "tif") {
        ExportPicture(path);
        return;
    }
    if (extension == "eps") {
        ExportPostScriptFile(this, doc, path, false, AnyLiveSelected(doc));
        return;
    }
    if (extension == "ai") {
        ExportScope scope(doc, 90, AnyLiveSelected(doc));
        // The output list holds only what is to be written, as unselected copies: all of it goes.
        ExportPostScriptFile(this, doc, path, true, false);
        return;
    }
    if (extension == "wmf")
        ExportMetafile(*this, path, true);
}

void SView::ExportEnhancedMetafile(const std::string& path)
{
    ExportMetafile(*this, path, false);
}

namespace {

// The selection (everything when nothing is selected) as an enhanced metafile, or as a
// placeable Windows metafile of the same drawing.
void ExportMetafile(SView& view, const std::string& path, bool windowsMetafile)
{
    if (!view.GetDocument())
        return;
    SDoc& doc = *view.GetDocument();
    if (doc.GetSelectionBounds(false, 0, false) == IRect{}) {
        doc.SelectAll();
        if (doc.GetSelectionBounds(false, 0, false) == IRect{})
            return;
    }
    // The frame holds all the ink, pens and mitres included: a player that crops to it loses
    // nothing.
    const IRect bounds = doc.GetInkBounds(true);
    // The elements draw in thousandths of an inch, y up, onto a device of a thousand dots per
    // inch, y down: a document point (x, y) lands on the device point (x / 10, -y / 10). The
    // frame is measured on that device, so that it surrounds the drawing where the records
    // put it.
    const auto hundredthsOfMillimeter = [](int64_t v) { return static_cast<int32_t>(v * 2540 / 10000); };
    const IRect frame =
        NormalizedRect(hundredthsOfMillimeter(bounds.left), hundredthsOfMillimeter(-int64_t{bounds.top}),
                       hundredthsOfMillimeter(bounds.right), hundredthsOfMillimeter(-int64_t{bounds.bottom}));

    plat::metafile::MetafileDC dc("Fichier CALQUERIX ");
    dc.SetMapMode(plat::gdi::mapmode::HiEnglish);
    const IRect everywhere{-1000000000, -1000000000, 1000000000, 1000000000};
    for (const auto& element : doc.elements)
        if (element->m_deleted == 0 && element->IsSelected())
            element->DrawForExport(&view, &dc, everywhere, plat::gdi::rop::CopyPen);
    const plat::Rect saved{frame.left, frame.top, frame.right, frame.bottom};
    try {
        if (windowsMetafile)
            dc.SaveWindows(path, saved);
        else
            dc.Save(path, saved);
    } catch (const plat::FileException& error) {
        LogEvent(std::string("Erreur lors de l'exportation ") + (windowsMetafile ? "WMF" : "EMF") +
                 " du fichier " + path + ". Code " + std::to_string(error.systemError()));
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED), plat::ui::Buttons::Ok);
    }
}

} // namespace
