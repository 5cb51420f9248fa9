#pragma once
// The application object: what the whole program shares while it runs. This part holds the
// list of installed TrueType fonts, the font lookups that text needs, and the substitutions
// made for fonts that documents ask for and this machine lacks, so that the user is told
// once per missing name.

#include "app/ProgramDocuments.h"
#include "platform/fontservice/FontService.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PrinterDC.h"

#include "platform/ui/CommandRouter.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CChildFrame;
class QMdiSubWindow;
class CMainFrame;
class SDoc;
class SView;

// A font as the font lists keep it: the 60-byte font record followed by the full name, the
// style and the script (188 bytes, copied whole).
using FontEntry = plat::fontservice::EnumRecord;

class CCalquerixApp : public plat::ui::CommandTarget, public ProgramDocuments {
public:
    CCalquerixApp();
    ~CCalquerixApp() override;

    // ---- Start-up and shutdown ----------------------------------------------------------
    // Reads the folders and preferences, makes the main frame, shows the start dialog and acts
    // on its answer (or opens the files of the command line). False ends the program.
    bool InitInstance(const std::vector<std::string>& arguments);
    // Writes the preferences back and removes the program's temporary files.
    int ExitInstance();
    // Every file the program is asked to open: documents (by their extension) in a new
    // window, anything else imported into the active document. Null when no document opened.
    SDoc* OpenDocumentFile(const std::string& path);
    // The framework's recent-file list in the profile: the path first, at most five.
    static void AddToRecentFileList(const std::string& path);
    // The recent files, newest first (section "Recent File List", keys File1 to File5).
    static std::vector<std::string> RecentFiles();
    // After a save: the document's window and the main window take its new name, and its
    // file goes to the top of the recent-file list.
    void OnDocumentSaved(SDoc& doc) override;
    // "Conseil du jour": the tip dialog on the program folder.
    void OnTipOfTheDay();
    // Serialises the active document for the crash handler's rescue copy.
    void AutosaveForRescue() override;
    // Whether a path names a document of the program rather than a file to import.
    static bool IsDocumentPath(const std::string& path);
    // The cutting panel goes before another drawing opens or its document closes: the drawing
    // it holds aside comes back and the menus with it. False, the user told, while a cut is
    // being sent (the panel then stays).
    bool CloseCutPanel();

    // ---- Commands -------------------------------------------------------------------------
    void OnFileNew();
    void OnFileOpen();
    // Closes every document, asking first for each modified one; stops at a Cancel.
    void OnCloseAll();
    void OnAppAbout();
    // Lets the user choose the printer; the active view's printable area, and with
    // CurrentSettings().usePrinterPage its page, follow the chosen paper.
    void OnFilePrintSetup();
    // The active view's printable area and page after a printer setup with these measures.
    static void ApplyPrinterSheet(SView& view, const plat::gdi::PrinterDC::SheetMetrics& sheet);
    void ShowHelp();
    // A new, empty document in its own window.
    SDoc* NewDocument();
    // Asks each modified document whether to save it; false when the user cancelled.
    bool SaveAllModified() override;
    void CloseAllDocuments() override;
    // The close box of the document's window: asks to save a modified document (Cancel, or a
    // save that fails, keeps it open), then closes its window and the document. False when it
    // stays open.
    bool CloseDocumentWindow(SDoc* doc);
    void FreeUndoMemory() override;
    // When the active document window started its job, or nothing without one.
    std::optional<std::chrono::system_clock::time_point> ActiveJobStartTime() const override;
    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    std::size_t DocumentCount() const { return documents_.size(); }
    SDoc* Document(std::size_t index) const;
    CChildFrame* FrameOf(const SDoc* doc) const;

    int32_t startWithLogoLibrary = 0;
    int32_t skipNewPageDialog = 0;
    uint8_t firstRun = 0;
    std::string profileKeyText;
    plat::ui::CommandRouter router;

    // One remembered substitution: the font name a document asked for and the installed font
    // that replaces it for the rest of the run.
    struct SPoliceChange {
        std::string name; // UTF-8
        FontEntry font;
    };

    // The installed fonts, one entry per full name, sorted by full name (byte order).
    std::vector<FontEntry> installedFonts;
    // Substitutions in the order of first use; never written to a file.
    std::vector<SPoliceChange> fontChanges;
    // While set (a logo group is being read), FindMatchingFont reports a match at once.
    int32_t suppressFontMatching = 0;

    // Refills installedFonts and returns its count: mode 0 lists each family once (its regular
    // face), any other mode every face of every family in the Western character set.
    int EnumerateFonts(int mode);
    // Empties target and fills it with the faces of the family (UTF-8, cut to 31 characters),
    // sorted by style name, or, for an empty name, with every face of every family in the
    // Western character set, sorted by full name. Returns the count.
    int EnumerateFontFamily(const std::string& family, std::vector<FontEntry>& target) const;
    void CopyInstalledFonts(std::vector<FontEntry>& target) const;
    // 1 and a copy of entry `index` of installedFonts, or 0 when there is no such entry.
    int GetFontEntry(int index, FontEntry& entry) const;
    // The installed face that a stored font record names: 1 and the face when one of the
    // installed families has a style equal to the record (see the source for the fields
    // compared); otherwise 0 and the face that stands in for it: the one the font service
    // substitutes (a metric-compatible face where there is one), else entry 0. With an empty
    // list: 0 and `entry` untouched. While suppressFontMatching is set: 1 and `entry` untouched.
    int FindMatchingFont(const plat::gdi::FontRecord& font, FontEntry& entry);
    // 1 and the installed face of that full name (case ignored); otherwise 0 and entry 0 of
    // installedFonts, or `entry` untouched when the list is empty.
    int FindFontByFullName(const std::string& fullName, FontEntry& entry);
    // The substitution of a missing font name (case ignored): 0 and the remembered face copied
    // into `font` when the name was replaced before; otherwise 1, and `font` is remembered as
    // the name's replacement.
    int ResolveFontChange(const std::string& name, FontEntry& font);
    // Removes the leftover files of embedded fonts ("wvex*.ttf" and their "wvex*.fot") from the
    // stroke-font folder, creating that folder when it is missing. Files that cannot be removed
    // stay.
    void RemoveTemporaryFonts();

    // The font of new text at start-up: the stroke font HELVE.VEX when it and its index are in
    // the stroke-font folder, otherwise the first Arial face, else the first installed face,
    // else the built-in record after a message.
    void ChooseDefaultTextFont();
    // The tip of the day after the start dialog, when its setting asks for it.
    void ShowStartupTip();

private:
    struct OpenDocument {
        std::unique_ptr<SDoc> doc;
        std::unique_ptr<CChildFrame> frame;
    };
    SDoc* AddDocumentWindow(std::unique_ptr<SDoc> doc);
    void CloseDocument(std::size_t index);
    CChildFrame* ActiveFrame() const;
    QMdiSubWindow* WindowOf(const CChildFrame* frame) const;
    // The view of the document window the user made active becomes the active view.
    void OnDocumentWindowActivated(QMdiSubWindow* window);

    std::unique_ptr<CMainFrame> mainFrame_;
    std::vector<OpenDocument> documents_;
    // The file-size signal is ignored from the start to the end of the run.
    bool fileSizeSignalIgnored_ = false;
    void (*previousFileSizeSignal_)(int) = nullptr;

    // The styles of each entry of installedFonts, in order, kept while installedFonts is
    // unchanged: the two lookups walk them for every text line a document holds.
    const std::vector<std::vector<FontEntry>>& StylesOfInstalledFonts();

    std::vector<FontEntry> indexedFonts_;
    std::vector<std::vector<FontEntry>> stylesOfInstalledFonts_;
};

// The program's application object.
CCalquerixApp& TheApp();
