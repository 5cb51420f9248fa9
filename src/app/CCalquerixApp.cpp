// The application object: start-up, shutdown, the documents and their windows, and the
// commands that need no document.

#include "app/CCalquerixApp.h"

#include "app/AppSettings.h"
#include "app/CAboutDlg.h"
#include "app/CAfficheContrat.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CNouvelleJob.h"
#include "app/CrashRescue.h"
#include "app/EventLog.h"
#include "app/OuvertureLogiciel.h"
#include "app/ProgramFolders.h"
#include "colours/window/CTipDlg.h"
#include "cutting/window/CColorCut.h"
#include "cutting/NDecoupe.h"
#include "dialogs/CDlgSetupLignesCotes.h"
#include "dialogs/DMesureData.h"
#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "fonts/window/CFontMissing.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/system/SystemClipboard.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// The close box of a document window closes its document through the application (which asks
// to save it first), after the window's own event: the window is deleted with the document.
class DocumentWindowCloser final : public QObject {
public:
    DocumentWindowCloser(QObject* parent, std::function<void()> close) : QObject(parent), close_(std::move(close)) {}

protected:
    // Holds back the close event: ignore() tells Qt that the window stays open, and returning true
    // keeps the event from reaching the window. Other events go to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        // Queued on the application: the window and this filter go with the document.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window = QPointer<QObject>(watched), close = close_] {
                // The window may have gone between the close event and this queued call, for
                // instance through Close All. The QPointer is then null, and the closure, which
                // holds a plain document pointer, is not run.
                if (window)
                    close();
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    std::function<void()> close_;
};

// Returns the last extension in lower case with its dot, ".cqx" for "A.B.CQX", and an empty string
// for a name without one. The characters pass through unsigned char because tolower is undefined
// for other negative values.
std::string LowerExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Document y grows upward, so top and bottom can come out swapped in window coordinates; the
// corners are put in order before the rectangle is used to invalidate.
IRect ClientArea(SView& view, const IRect& document)
{
    const IRect client = view.DocRectToClient(document);
    return NormalizedRect(client.left, client.top, client.right, client.bottom);
}

constexpr int RecentFileCount = 5;
constexpr const char* RecentFileSection = "Recent File List";

// The help pages and the maker's sites: only addresses under this https base are opened.
constexpr const char* HelpBase = "https://www.calquerix.example/";
constexpr const char* NoHomeFolderText =
    "Aucun dossier personnel n'est défini (variable HOME absente et aucun dossier dans la base des "
    "utilisateurs) : Calquerix ne peut pas garder ses réglages et ne démarre pas.";

// The main window and the document windows reach the open documents through ProgramDocuments:
// those of the application TheApp() makes on first use.
ProgramDocuments& ApplicationDocuments()
{
    return TheApp();
}
// The variable exists for the side effect of its initialiser: the comma operator drops the result
// of Register and leaves true. Only the address of the accessor is handed over, so the application
// object is not built here.
const bool documentsRegistered = (ProgramDocuments::Register(&ApplicationDocuments), true);

} // namespace

// Binds the commands and gives the router its chain. The handlers capture this, so the object must
// stay at one address as long as commands can arrive.
CCalquerixApp::CCalquerixApp()
{
    On(cmd::FileNew, [this] { OnFileNew(); });
    On(cmd::FileOpen, [this] { OnFileOpen(); });
    On(cmd::CloseAll, [this] { OnCloseAll(); });
    On(cmd::FilePrintSetup, [this] { OnFilePrintSetup(); });
    On(cmd::About, [this] { OnAppAbout(); });
    On(cmd::HelpContents, [this] { ShowHelp(); });
    On(cmd::Help, [this] { ShowHelp(); });
    On(cmd::ContextHelp, [this] { ShowHelp(); });
    On(cmd::DefaultHelp, [this] { ShowHelp(); });
    On(cmd::TipOfTheDay, [this] { OnTipOfTheDay(); });
    On(cmd::ShowTipAtStart, [this] { OnTipOfTheDay(); });
    // The recent files of the File menu, named by their path; the first greyed while the list
    // is empty.
    OnRange(cmd::RecentFile1, cmd::RecentFile1 + RecentFileCount - 1, [this](int id) {
        const std::vector<std::string> files = RecentFiles();
        // The position in the list is the distance from the first id: RecentFile1 + 2 opens the
        // third path. The list is read again at each click, and an id past its end does nothing.
        const auto index = static_cast<std::size_t>(id - cmd::RecentFile1);
        if (index < files.size())
            OpenDocumentFile(files[index]);
    });
    OnUpdateRange(cmd::RecentFile1, cmd::RecentFile1 + RecentFileCount - 1, [](plat::ui::CommandUI& ui) {
        const std::vector<std::string> files = RecentFiles();
        const auto index = static_cast<std::size_t>(ui.id - cmd::RecentFile1);
        if (index < files.size())
            ui.SetText("&" + std::to_string(index + 1) + " " + files[index]);
        else
            ui.Enable(false);
    });
    On(cmd::Exit, [this] {
        if (mainFrame_)
            mainFrame_->close();
    });
    // The chain is built anew at each call, so it follows the active view. The view comes first,
    // then its frame, the main window and the application; with no active view only the last two
    // remain, and before the main window exists only the application.
    router.SetChain([this] {
        std::vector<plat::ui::CommandTarget*> chain;
        if (SView* view = GetActiveView()) {
            chain.push_back(view);
            if (CChildFrame* frame = view->GetParentFrame())
                chain.push_back(frame);
        }
        if (mainFrame_)
            chain.push_back(mainFrame_.get());
        chain.push_back(this);
        return chain;
    });
}

// After ExitInstance both are already empty. On another way out, the documents and their frames
// still go before the main window that hosts them.
CCalquerixApp::~CCalquerixApp()
{
    documents_.clear();
    mainFrame_.reset();
}

bool CCalquerixApp::IsDocumentPath(const std::string& path)
{
    // The extension decides, not the letters anywhere in the path: a folder "CQXWORK" or a
    // file "Ozuna.dxf" is a file to import.
    const std::string extension = LowerExtension(path);
    return extension == ".cqx" || extension == ".ozu";
}

// Returns false when the profile has no path or the main window cannot be created. The order of
// the steps counts: the program folders are read before the default font is looked up in them, and
// the main window exists before a document is opened, since AddDocumentWindow makes a child window
// only when there is one to hold it.
bool CCalquerixApp::InitInstance(const std::vector<std::string>& arguments)
{
    plat::Profile& profile = plat::Profile::Application();
    // Without a folder of the user's own the settings (and the FTP password) would land in a
    // folder others can reach: the program does not start.
    if (profile.GetPath().empty()) {
        plat::ui::ShowMessage(NoHomeFolderText, plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    // Under a file-size limit a write past it would end the program mid-save: it fails
    // instead (EFBIG), the save reports it and the file on disk stays as it was.
    if (!fileSizeSignalIgnored_) {
        // The handler found here is kept for ExitInstance to put back. The flag stops a second
        // call from storing SIG_IGN as the earlier handler.
        previousFileSizeSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        fileSizeSignalIgnored_ = true;
    }
    profileKeyText = "ARDOVAL\\2007F";
    const std::string startFolder = DefaultProgramFolder();
    for (const std::string& dataFolder : ProgramDataFolders())
        FillProgramFolder(startFolder, dataFolder);
    ReadProgramFolders(profile, startFolder);
    InstallEventLogWriter(WriteEventLogEntry);
    InstallCrashHandling();
    ChooseDefaultTextFont();
    CFontMissing::Install();
    CDlgSetupLignesCotes::Install();
    InstallMeasurementDialog();
    {
        // DoModal returns only when the splash has closed, so the rest of the start waits for it.
        // The block destroys the splash before the next step.
        CAfficheContrat splash;
        splash.DoModal();
    }
    // The flag stays set from run to run until one reaches ExitInstance, where
    // WritePreferencesBack stores 0. It is passed to the main window here and to the new page
    // dialog in OnFileNew.
    firstRun = WriteFirstRunKeys(profile, CurrentRecordCodes().SaveAsCode) ? 1 : 0;
    ReadPreferences(profile);
    ToolOptions = ReadStartToolOptions(profile);
    UpdateInfoPictureCounter(profile);
    EnumerateFonts(1);

    mainFrame_ = std::make_unique<CMainFrame>(router);
    if (!mainFrame_->OnCreate(firstRun != 0)) {
        // The settings stay: the user is told, and nothing is deleted.
        plat::ui::ShowMessage("La fenêtre principale ne peut pas être créée.", plat::ui::Buttons::Ok,
                              plat::ui::Icon::Error);
        mainFrame_.reset();
        return false;
    }
    mainFrame_->SetActivationHandler([this](QMdiSubWindow* window) { OnDocumentWindowActivated(window); });
    mainFrame_->resize(1280, 900);
    mainFrame_->showMaximized();
    RemoveTemporaryFonts();
    startWithLogoLibrary = 0;
    OfferPendingCrashReport();

    // Files named on the command line open at once; otherwise the start dialog asks.
    std::vector<std::string> files;
    // By convention the first argument is the program itself, so the files start at index 1.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        files.push_back(arguments[i]);
    if (!files.empty()) {
        // The order on the command line counts: "a.cqx b.dxf" opens the drawing and imports b.dxf
        // into it, while an import named first finds no active view to go into.
        for (const std::string& file : files)
            OpenDocumentFile(file);
        ShowStartupTip();
        return true;
    }
    OuvertureLogiciel start;
    start.documentFolder = CurrentProgramFolders().ProgramFolder + "/Calquerix";
    EditProgramFolders().LogoDiscDrive.clear();
    if (start.DoModal() == plat::ui::Dialog::IDOK) {
        // Answer 2 asks for a file, 3 opens the chosen one, and the others make a new document.
        // Answer -1 makes OnFileNew skip the page dialog; 4 does so too, through
        // startWithLogoLibrary.
        skipNewPageDialog = start.answer == -1 ? 1 : 0;
        if (start.answer == 2)
            OnFileOpen();
        else if (start.answer == 3)
            OpenDocumentFile(start.chosenFile);
        else {
            if (start.answer == 4)
                startWithLogoLibrary = 1;
            OnFileNew();
        }
    }
    // A start into the logo library goes straight there, without the tip.
    if (startWithLogoLibrary)
        return true;
    ShowStartupTip();
    return true;
}

// Tries three sources in turn: the stroke font in the program's folder (kind 0), the first style
// of the Arial family, then font entry 0 (both kind 1). When none is found a message is shown and
// the Arial record filled in at the top stays in force.
void CCalquerixApp::ChooseDefaultTextFont()
{
    EditTextSettings().CurrentTextFont = TextFontChoice{};
    // The reference points into the settings themselves, so writing through it changes the font in
    // force. The reset above has to come first, or it would wipe these values.
    plat::gdi::FontRecord& record = EditTextSettings().CurrentTextFont.record;
    record.height = 10000;
    record.weight = 400;
    record.outPrecision = 2;
    record.clipPrecision = 1;
    record.quality = 2;
    record.pitchAndFamily = 0x12;
    std::snprintf(record.faceName, sizeof(record.faceName), "%s", "Arial");

    const std::string font = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, "HELVE.VEX");
    const std::string index = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, "HELVEIND.VEX");
    // The stroke font is taken only when both the font and its index file are found; one alone
    // falls through to the outline fonts.
    if (!font.empty() && !index.empty()) {
        EditTextSettings().CurrentTextFont.kind = 0;
        EditTextSettings().CurrentTextFont.name = font;
        return;
    }
    EditTextSettings().CurrentTextFont.kind = 1;
    std::vector<FontEntry> styles;
    FontEntry entry;
    if (EnumerateFontFamily("ARIAL", styles) > 0)
        entry = styles.front();
    else if (!GetFontEntry(0, entry)) {
        plat::ui::ShowMessage(plat::ui::LoadString(2014));
        return;
    }
    record = entry.logFont;
    EditTextSettings().CurrentTextFont.name = entry.fullName;
}

void CCalquerixApp::ShowStartupTip()
{
    // The dialog object is built even when no tip is shown, because its startUp member holds the
    // answer.
    CTipDlg tip(CurrentProgramFolders().ProgramFolder);
    if (tip.startUp)
        tip.DoModal();
}

// Undoes what InitInstance set up and stores the preferences before the windows go. Nothing here
// asks about unsaved work: CloseAllDocuments drops modified documents, so that question must be
// settled before this call.
int CCalquerixApp::ExitInstance()
{
    if (fileSizeSignalIgnored_) {
        std::signal(SIGXFSZ, previousFileSizeSignal_);
        fileSizeSignalIgnored_ = false;
    }
    fontChanges.clear();
    installedFonts.clear();
    RemoveTemporaryFonts();
    HeldClipboard.reset();
    // Only what the program itself put on the clipboard goes.
    plat::system::ClearOwnClipboard();
    RemoveExchangeFile();
    plat::Profile& profile = plat::Profile::Application();
    WritePreferencesBack(profile);
    // The windows go while the Qt application still exists.
    CloseAllDocuments();
    mainFrame_.reset();
    return 0;
}

// Takes ownership of the document and returns a plain pointer that is good until CloseDocument.
// The document and its frame are held by pointer, so both addresses survive the move into the list
// and its later growth. Without a main window the document is still kept, but it gets no child
// window and does not become the active view.
SDoc* CCalquerixApp::AddDocumentWindow(std::unique_ptr<SDoc> doc)
{
    OpenDocument entry;
    entry.doc = std::move(doc);
    entry.frame = std::make_unique<CChildFrame>(entry.doc.get());
    SDoc* result = entry.doc.get();
    CChildFrame* frame = entry.frame.get();
    documents_.push_back(std::move(entry));
    if (mainFrame_) {
        QMdiSubWindow* child = mainFrame_->AddChild(frame->Window(), result->GetTitle());
        // The size the window comes back to when the user un-maximises it: most of the
        // document area, each new window a little below and right of the one before.
        const QSize area = mainFrame_->MdiArea()->size();
        // The list already holds the new document, hence the minus one. The first window sits at
        // 0, the eighth at 7 * 24 = 168, and the ninth starts again at 0.
        const int offset = 24 * static_cast<int>((documents_.size() - 1) % 8);
        // The area maximises a new window when the active one is maximised: the size is set on
        // the window in its normal state, then it is maximised like the others.
        child->showNormal();
        // Three quarters of the area, with a floor: an area 1200 wide gives 900, while one 800
        // wide gives 640 rather than 600.
        child->setGeometry(offset, offset, std::max(640, area.width() * 3 / 4),
                           std::max(480, area.height() * 3 / 4));
        child->showMaximized();
        // The filter is a child of the window it watches, so Qt deletes it with that window.
        child->installEventFilter(new DocumentWindowCloser(child, [this, result] { CloseDocumentWindow(result); }));
        SetActiveView(&frame->View());
    }
    frame->View().OnInitialUpdate();
    ScheduleRescueSnapshot(*result);
    return result;
}

SDoc* CCalquerixApp::NewDocument()
{
    auto doc = std::make_unique<SDoc>();
    doc->OnNewDocument();
    // The number comes from the documents open now: with two open, the next is "Calqux3". It is a
    // title only; documents are told apart by address.
    doc->SetTitle("Calqux" + std::to_string(documents_.size() + 1));
    return AddDocumentWindow(std::move(doc));
}

// Returns true when no panel is left, also when none was open. While a job runs, the panel stays,
// the user is told, and false makes the opening commands give up before they change anything.
bool CCalquerixApp::CloseCutPanel()
{
    if (!CutPanel)
        return true;
    if (CutPanel->currentJob) {
        plat::ui::ShowMessage("Une découpe est en cours : arrêtez-la avant d'ouvrir ou de fermer un dessin.",
                              plat::ui::Buttons::Ok);
        return false;
    }
    DestroyPanelWindow(CutPanel);
    ViewWindowHost::Get().EndCutPanel();
    return true;
}

// Returns the new document for a .cqx or .ozu file only. An import returns nullptr even when it
// worked, so a null result does not by itself mean failure.
SDoc* CCalquerixApp::OpenDocumentFile(const std::string& path)
{
    // Every road to a file (the Open dialog, the recent files, the command line, the start
    // dialog) comes here: an import, too, must not land in the cutting panel's preview.
    if (!CloseCutPanel())
        return nullptr;
    if (IsDocumentPath(path)) {
        auto doc = std::make_unique<SDoc>();
        // The file is read before the document gets a window, so a failed load leaves no window
        // and no recent file entry behind.
        if (!doc->OnOpenDocument(path))
            return nullptr;
        doc->SetPathName(path);
        doc->SetTitle(std::filesystem::path(path).filename().string());
        AddToRecentFileList(path);
        return AddDocumentWindow(std::move(doc));
    }
    // Any other file goes into the active document; without one nothing happens.
    SView* view = GetActiveView();
    if (view == nullptr)
        return nullptr;
    bool vectorChosen = false;
    bool askVector = true;
    view->ImportFile(path, std::string(), vectorChosen, askVector);
    return nullptr;
}

// Empty slots are skipped, so the result has no gaps: with only File1 and File3 set it holds two
// paths, and the second one is File3.
std::vector<std::string> CCalquerixApp::RecentFiles()
{
    const plat::Profile& profile = plat::Profile::Application();
    std::vector<std::string> files;
    for (int n = 1; n <= RecentFileCount; ++n) {
        std::string entry = profile.GetString(RecentFileSection, "File" + std::to_string(n), "");
        if (!entry.empty())
            files.push_back(std::move(entry));
    }
    return files;
}

void CCalquerixApp::OnDocumentSaved(SDoc& doc)
{
    if (!doc.GetPathName().empty())
        AddToRecentFileList(doc.GetPathName());
    // FrameOf gives nullptr for an unknown document and WindowOf accepts that, so the two can be
    // chained without a check between them.
    if (QMdiSubWindow* window = WindowOf(FrameOf(&doc)))
        window->setWindowTitle(QString::fromStdString(doc.GetTitle()));
}

void CCalquerixApp::OnTipOfTheDay()
{
    CTipDlg tip(CurrentProgramFolders().ProgramFolder, mainFrame_.get());
    tip.DoModal();
}

QMdiSubWindow* CCalquerixApp::WindowOf(const CChildFrame* frame) const
{
    if (!mainFrame_ || !frame)
        return nullptr;
    // The frame is not the child window itself but supplies the widget inside it, so the two are
    // matched through that widget.
    for (QMdiSubWindow* window : mainFrame_->MdiArea()->subWindowList())
        for (const auto& entry : documents_)
            if (entry.frame.get() == frame && window->widget() == entry.frame->Window())
                return window;
    return nullptr;
}

void CCalquerixApp::OnDocumentWindowActivated(QMdiSubWindow* window)
{
    // With no window activated the active view stays as it was; CloseDocument clears it when the
    // document of that view goes.
    if (!window)
        return;
    for (auto& entry : documents_)
        if (window->widget() == entry.frame->Window()) {
            SetActiveView(&entry.frame->View());
            break;
        }
}

void CCalquerixApp::AddToRecentFileList(const std::string& path)
{
    // The newest first, at most five, each file once.
    plat::Profile& profile = plat::Profile::Application();
    // The new order is collected in full before a key is written, since the keys read are the ones
    // overwritten. With a, b, c stored, adding b gives b, a, c. Paths are compared letter for
    // letter.
    std::vector<std::string> files{path};
    for (int n = 1; n <= RecentFileCount; ++n) {
        const std::string entry = profile.GetString("Recent File List", "File" + std::to_string(n), "");
        if (!entry.empty() && entry != path)
            files.push_back(entry);
    }
    for (int n = 1; n <= RecentFileCount; ++n) {
        const std::string key = "File" + std::to_string(n);
        // When five other files were stored, six paths are collected and the sixth is left out
        // here. Slots past the end of a shorter list lose their key.
        if (static_cast<std::size_t>(n) <= files.size())
            profile.WriteString("Recent File List", key, files[static_cast<std::size_t>(n - 1)]);
        else
            profile.DeleteKey("Recent File List", key);
    }
}

void CCalquerixApp::AutosaveForRescue()
{
    // Only the active document is scheduled; without an active view nothing happens.
    if (SView* view = GetActiveView())
        if (SDoc* doc = view->GetDocument())
            ScheduleRescueSnapshot(*doc);
}

void CCalquerixApp::OnFileNew()
{
    EnsureFolder(CurrentProgramFolders().ProgramFolder + "/Calquerix");
    if (!CloseCutPanel())
        return;
    if (startWithLogoLibrary)
        skipNewPageDialog = 1;
    // The flag serves one new document: the ways out below put it back to 0, a cancelled dialog
    // included. While startWithLogoLibrary is set, the test above raises it again each time.
    if (!skipNewPageDialog) {
        CNouvelleJob dialog(mainFrame_.get());
        dialog.firstRun = firstRun;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK) {
            skipNewPageDialog = 0;
            return;
        }
        plat::Profile& profile = plat::Profile::Application();
        // The unit is put in force first, because both sizes below are converted from it into
        // document units.
        SetMeasureUnit(profile.GetInt("Preference", "Measure", 1));
        profile.WriteInt("Preference", "PageH",
                         static_cast<int32_t>(UnitToInternal(dialog.height, DocUnitsPerInch,
                                                             CurrentGeometrySettings().MeasureUnit)));
        profile.WriteInt("Preference", "PageW",
                         static_cast<int32_t>(UnitToInternal(dialog.width, DocUnitsPerInch,
                                                             CurrentGeometrySettings().MeasureUnit)));
    }
    skipNewPageDialog = 0;
    NewDocument();
}

void CCalquerixApp::OnFileOpen()
{
    EnsureFolder(CurrentProgramFolders().ProgramFolder + "/Calquerix");
    // The panel is dealt with before a name is asked for, so the user does not choose a file that
    // would then be refused. OpenDocumentFile makes the same check for its other callers.
    if (!CloseCutPanel())
        return;
    plat::ui::FileDialogRequest request;
    request.folder = CurrentProgramFolders().DocumentFolder;
    request.filter = "Fichier Calquerix (*.cqx *.CQX *.ozu);;Tous les fichiers (*)";
    if (const auto path = plat::ui::AskFileName(request))
        OpenDocumentFile(*path);
}

// Returns false on Cancel or at the first save that fails, and the caller must then close nothing;
// documents saved before that point stay saved. No counts as settled, though the document remains
// modified.
bool CCalquerixApp::SaveAllModified()
{
    for (auto& entry : documents_) {
        if (!entry.doc->IsModified())
            continue;
        const plat::ui::Answer answer =
            plat::ui::ShowMessage("Enregistrer les modifications de " + entry.doc->GetTitle() + " ?",
                                  plat::ui::Buttons::YesNoCancel, plat::ui::Icon::Question);
        if (answer == plat::ui::Answer::Cancel)
            return false;
        if (answer == plat::ui::Answer::Yes) {
            if (!entry.doc->Save())
                return false;
            OnDocumentSaved(*entry.doc);
        }
    }
    return true;
}

// Closes without asking, so callers settle unsaved work first. The index must be in range, and the
// entry reference is dead once the list is erased at the end.
void CCalquerixApp::CloseDocument(std::size_t index)
{
    OpenDocument& entry = documents_[index];
    // The panel works on this document's view: it goes first, or it would keep a view that
    // is gone.
    if (CutPanel && CutPanel->view == &entry.frame->View()) {
        if (CutPanel->currentJob)
            CutPanel->currentJob->aborted = 1;
        else
            CloseCutPanel();
    }
    if (mainFrame_) {
        for (QMdiSubWindow* child : mainFrame_->MdiArea()->subWindowList())
            if (child->widget() == entry.frame->Window()) {
                // Qt deletes the children of a deleted window. Taking the widget out first keeps
                // it alive until the frame is released further down.
                child->setWidget(nullptr);
                delete child;
                break;
            }
    }
    // The view goes with its frame, so it must stop being the active one before the frame is
    // released; otherwise the command chain would still reach it.
    if (GetActiveView() == &entry.frame->View())
        SetActiveView(nullptr);
    entry.frame.reset();
    // The rescue code is handed the document itself, so this has to come before the document is
    // released.
    ForgetRescueDocument(*entry.doc);
    entry.doc.reset();
    documents_.erase(documents_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Returns true once the document is closed, and false when the user cancels, the save fails or the
// document is not in the list. The argument is only compared by address, never followed.
bool CCalquerixApp::CloseDocumentWindow(SDoc* doc)
{
    for (std::size_t index = 0; index < documents_.size(); ++index) {
        SDoc& entry = *documents_[index].doc;
        if (&entry != doc)
            continue;
        if (entry.IsModified()) {
            const plat::ui::Answer answer =
                plat::ui::ShowMessage("Enregistrer les modifications de " + entry.GetTitle() + " ?",
                                      plat::ui::Buttons::YesNoCancel, plat::ui::Icon::Question);
            if (answer == plat::ui::Answer::Cancel)
                return false;
            if (answer == plat::ui::Answer::Yes) {
                if (!entry.Save())
                    return false;
                OnDocumentSaved(entry);
            }
        }
        // The loop must end here: the document that entry refers to is gone, and the later indexes
        // have moved down by one.
        CloseDocument(index);
        return true;
    }
    return false;
}

void CCalquerixApp::CloseAllDocuments()
{
    // Taking the last one each time means no other entry shifts: three documents go as 2, 1, 0.
    while (!documents_.empty())
        CloseDocument(documents_.size() - 1);
    ClearRescueSnapshot();
}

void CCalquerixApp::OnCloseAll()
{
    // Unsaved work is never dropped without asking.
    if (!SaveAllModified())
        return;
    CloseAllDocuments();
}

void CCalquerixApp::OnAppAbout()
{
    CAboutDlg dialog(mainFrame_.get());
    dialog.DoModal();
}

void CCalquerixApp::ShowHelp()
{
    const std::filesystem::path page =
        std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "Hlp" / "Calquerix.htm";
    std::error_code ignored;
    // This overload reports trouble through the error code instead of throwing, so a page that is
    // missing or cannot be examined leads to the web address.
    if (std::filesystem::is_regular_file(page, ignored))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    else
        QDesktopServices::openUrl(QUrl(QString::fromUtf8(HelpBase)));
}

void CCalquerixApp::FreeUndoMemory()
{
    for (auto& entry : documents_)
        entry.doc->ClearUndoHistory();
}

SDoc* CCalquerixApp::Document(std::size_t index) const
{
    // An index past the end gives nullptr, so callers can count up until they meet it.
    return index < documents_.size() ? documents_[index].doc.get() : nullptr;
}

CChildFrame* CCalquerixApp::FrameOf(const SDoc* doc) const
{
    for (const auto& entry : documents_)
        if (entry.doc.get() == doc)
            return entry.frame.get();
    return nullptr;
}

CChildFrame* CCalquerixApp::ActiveFrame() const
{
    SView* view = GetActiveView();
    return view ? view->GetParentFrame() : nullptr;
}

std::optional<std::chrono::system_clock::time_point> CCalquerixApp::ActiveJobStartTime() const
{
    if (const CChildFrame* frame = ActiveFrame())
        return frame->jobStartTime;
    return std::nullopt;
}

void CCalquerixApp::OnFilePrintSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled setup, or a printer that yields no context, leaves the page and the printable
    // area as they were.
    if (!plat::ui::RunPrinterSetup(printer))
        return;
    auto context = plat::gdi::PrinterDC::ForPrinter(printer);
    if (!context)
        return;
    if (SView* view = GetActiveView())
        ApplyPrinterSheet(*view, context->Sheet());
}

// Turns the printer's dots and millimetres into document units. The document takes the paper size
// only when usePrinterPage is set, while the view gets the new printable rectangle in either case.
void CCalquerixApp::ApplyPrinterSheet(SView& view, const plat::gdi::PrinterDC::SheetMetrics& sheet)
{
    // Document units are 1/10000 inch; a resolution below 4 dots is not believed.
    auto toUnits = [](int dots, int& dotsPerInch) {
        // For example, 2480 dots at 300 per inch give about 82667 units. With a resolution of 0
        // the size becomes 1 unit, and the resolution, passed by reference, becomes 72, so the
        // offset divisions below do not divide by zero.
        if (dotsPerInch < 4) {
            dotsPerInch = 72;
            return 1.0;
        }
        return static_cast<double>(dots) / dotsPerInch * 10000.0;
    };
    int dpiX = sheet.dotsPerInchX;
    int dpiY = sheet.dotsPerInchY;
    const double paperWidth = toUnits(sheet.physicalWidth, dpiX);
    const double paperHeight = toUnits(sheet.physicalHeight, dpiY);
    const double offsetX = static_cast<double>(sheet.offsetX) / dpiX * 10000.0;
    const double offsetY = static_cast<double>(sheet.offsetY) / dpiY * 10000.0;
    // Millimetres need no resolution: 190.5 mm is 7.5 inches, or 75000 units.
    const double printableWidth = sheet.printableWidthMm / 25.4 * 10000.0;
    const double printableHeight = sheet.printableHeightMm / 25.4 * 10000.0;

    SDoc* doc = view.GetDocument();
    if (CurrentSettings().usePrinterPage && doc) {
        // The page area is invalidated at its old size and again at its new one, so that a page
        // that shrinks also has its former edge redrawn.
        view.InvalidateArea(ClientArea(view, {0, 0, doc->pageWidth, doc->pageHeight}), true);
        doc->pageHeight = static_cast<int32_t>(paperHeight);
        doc->pageWidth = static_cast<int32_t>(paperWidth);
        doc->pageFormat = 0;
        view.InvalidateArea(ClientArea(view, {0, 0, doc->pageWidth, doc->pageHeight}), true);
    }
    // The offset counts down from the top edge of the sheet, so it is subtracted from the height.
    // A sheet 110000 high with an offset of 2000 and a printable height of 106000 has its top at
    // 108000 and its bottom at 2000.
    IRect printable{static_cast<int32_t>(offsetX), static_cast<int32_t>(paperHeight - offsetY),
                    static_cast<int32_t>(offsetX + printableWidth),
                    static_cast<int32_t>(paperHeight - (offsetY + printableHeight))};
    // y grows upward: top is the larger.
    NormalizeCorners(printable.left, printable.bottom, printable.right, printable.top);
    // The former rectangle is kept because the outline must also be redrawn where it used to be.
    const IRect old = view.printableRect;
    view.printableRect = printable;
    // The dashed outline of the printer sheet moves with it.
    if (view.showPrintPage) {
        view.InvalidateArea(ClientArea(view, old), true);
        view.InvalidateArea(ClientArea(view, printable), true);
    }
}
