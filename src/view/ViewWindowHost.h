#pragma once
// What the view asks of the window side above it: its child frame (the rulers, the guide lines,
// the frame's own commands, the document's palette), the main window (toolbars, status bar
// panes, the menu bar), the application (the command router, help, the installed fonts) and the
// few windows it waits on or asks through. app/ registers the program's host as the library
// loads; before that a silent host answers as a view without frames did: nothing drawn, nothing
// found, nothing shown, every question cancelled.

#include "colours/ColourMatchingChoices.h"
#include "colours/elements/PalInfo.h"
#include "geometry/GeoTypes.h"
#include "platform/fontservice/FontService.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CCutInfo;
class EPicture;
class QMenuBar;
class QWidget;
class RecherchePolice;
class SView;

namespace plat::gdi {
class DC;
}
namespace plat::imaging {
struct Bitmap;
}
namespace plat::ui {
class Dialog;
}

class ViewWindowHost {
public:
    virtual ~ViewWindowHost() = default;

    // The host registered, else the silent one.
    static ViewWindowHost& Get();
    // Null puts the silent host back.
    static void Register(ViewWindowHost* host);

    // ---- The view's child frame --------------------------------------------------------------
    virtual bool HasFrame(const SView&) const { return false; }
    virtual void AttachRulers(SView&) {}
    virtual void InitRulersOnce(SView&) {}
    virtual void DrawRulerTicks(SView&) {}
    virtual void TrackRulerMarks(SView&, IPoint) {}
    virtual void DrawBaseLines(SView&, plat::gdi::DC&) {}
    // The vertical and horizontal guide lines i and j (-1: none) in the raster operation.
    virtual void DrawBaseLinePair(SView&, int32_t, int32_t, plat::gdi::DC&, int) {}
    // The guide lines i and j (-1: none) moved to the document point.
    virtual void MoveBaseLine(SView&, int32_t, int32_t, int32_t, int32_t) {}
    // The vertical and horizontal guide lines at the document point (-1 where none is).
    virtual std::pair<int32_t, int32_t> FindBaseLineAt(const SView&, IPoint) const { return {-1, -1}; }
    virtual bool HasBaseLines(const SView&) const { return false; }
    // The frame's rulers switch (-1 without a frame), and the rulers shown or hidden by it.
    virtual int32_t RulersShown(const SView&) const { return -1; }
    virtual void SetRulersShown(SView&, int32_t) {}
    // Runs a command of the child frame (printing, ...); false when it has none or there is no
    // frame.
    virtual bool RunFrameCommand(SView&, int) { return false; }
    // The palette of the view's document window; null without a frame.
    virtual const std::vector<PalInfo>* DocumentPalette(const SView&) const { return nullptr; }

    // ---- The main window ---------------------------------------------------------------------
    // The main window, the owner of the tool windows and dialogs; null when there is none.
    virtual QWidget* MainWindow() { return nullptr; }
    virtual QMenuBar* MenuBar() { return nullptr; }
    virtual bool ToolbarShown(int) const { return false; }
    virtual void ShowToolbar(int, bool) {}
    // The toolbars enabled or disabled around a long command such as the cut.
    virtual void EnableToolbars(bool) {}
    virtual void PrimeRegistrationBar() {}
    virtual void EnablePane(int, bool) {}
    // Records which bars are shown, so that they come back after printing.
    virtual void RecordVisibleBars() {}
    // The status bar and toolbars shown again as last recorded.
    virtual void RestoreVisibleBars() {}
    // The tool windows of the window side (colour, pen and brush, colour read-out, shadow,
    // contour cut, text on a circle, font finder), those that exist; a preview hides them.
    virtual std::vector<plat::ui::Dialog*> ToolWindows() const { return {}; }
    // True while the effect sheet's frame exists.
    virtual bool EffectSheetOpen() const { return false; }
    // Waits, with the wait window up, until a cut transfer still going out has reached the port.
    virtual void WaitForCutTransfer() {}

    // The resolution, in dots per inch, at which the selection is drawn into a picture to be
    // traced, starting from `dpi`; false when cancelled.
    virtual bool AskTracingResolution(int32_t&) { return false; }
    // The cut's warnings: the selection has pens too wide to cut, or pictures, which are not cut.
    // True to go on; `hideNext` true when the user asked not to be warned again.
    virtual bool AskPenWidthWarning(bool&) { return false; }
    virtual bool AskPictureCutWarning(bool&) { return false; }
    // Whether a PostScript file or a metafile comes in as vectors (true) rather than as a
    // picture; `note`, when not empty, is shown under the question.
    virtual bool AskVectorImport(const std::string&) { return false; }
    // The scanner source chosen among the scanners found, `chosen` starting at the current one;
    // false when the choice was cancelled.
    virtual bool AskScannerSource(const std::vector<std::string>&, int&) { return false; }

    // The view is ending: the tool windows that work on a view let go of it.
    virtual void ForgetView(SView&) {}
    // The cut panel's drawing over the view, while the panel works on this view.
    virtual void DrawCutOverlay(SView&, plat::gdi::DC&) {}
    // The colour read-out window, while it is open, samples the view's colour at the client point.
    virtual void SampleColourAt(const plat::gdi::DC&, IPoint) {}
    // True while the text on a circle window is open.
    virtual bool TextOnCircleWindowOpen() const { return false; }
    // The font finder window while it is open, else null.
    virtual RecherchePolice* FontFinder() const { return nullptr; }

    // ---- The application ---------------------------------------------------------------------
    // The command through the program's command router; false when it did not run.
    virtual bool RunCommand(int) { return false; }
    virtual void ShowHelp() {}
    // The installed fonts: the styles of a family (their count), one font by its index (false
    // past the last).
    virtual int EnumerateFontFamily(const std::string&, std::vector<plat::fontservice::EnumRecord>&) const
    {
        return 0;
    }
    virtual bool GetFontEntry(int, plat::fontservice::EnumRecord&) const { return false; }

    // ---- The colour setup, the logo library, the font finder and the rescued work -------------
    // The colour management dialog on the choices, the system's monitor profile shown fixed
    // when there is one; true when accepted (the choices changed then only).
    virtual bool AskColourMatching(ColourMatchingChoices&, const std::string&) { return false; }
    // The logo library on a collection folder with a group file chosen first (none: as the user
    // left it); a logo picked there lands beside the view's drawing.
    virtual void OpenLogoLibrary(SView&, const std::string&, const std::string&) {}
    // The logo file of the folder shown alone in the logo library.
    virtual void ShowLogoFile(SView&, const std::string&, const std::string&) {}
    // The font finder window shown, or closed when it is open.
    virtual void ToggleFontFinder() {}
    // At the view's first update: the work rescued after a crash offered, then forgotten.
    virtual void OfferRescuedWork(SView&) {}
    // ---- The picture, export, page, preference, effect sheet, contour and cut windows --------
    // A picture made of the drawing, as its settings window gives it.
    struct PictureSettings {
        // The file format the window starts on.
        enum : int32_t { Bmp = 0, Jpg = 1, Png = 3, Tif = 4 };
        int32_t format = Bmp;
        uint32_t resolutionX = 0; // pixels per inch
        uint32_t resolutionY = 0;
        int32_t borderX = 0; // pixels added on each side
        int32_t borderY = 0;
        int32_t bitsPerPixel = 24;
        int32_t compression = 0; // JPG quality
        bool alpha = false;      // PNG: chosen colours become transparent
        std::string title, author, description, copyright;
    };
    // The picture's settings, `format` set by the caller; false when cancelled.
    virtual bool AskPictureSettings(PictureSettings&) { return false; }
    // The colours of the picture that become transparent, the page colour offered first; false
    // when cancelled.
    virtual bool AskTransparentColours(const plat::imaging::Bitmap&, uint32_t, std::vector<uint32_t>&)
    {
        return false;
    }
    // The web image of the selection: its borders, and whether it goes to a file (with an HTML
    // page) rather than to the clipboard.
    struct WebImageSettings {
        int32_t borderX = 0;
        int32_t borderY = 0;
        bool toFile = false;
        bool createHtml = false;
        std::string htmlPath;     // the page's file
        std::string imagePath;    // the picture's path, as the page names it
        std::string outputFolder; // the folder the picture's path starts from
    };
    virtual bool AskWebImage(WebImageSettings&) { return false; }
    // Writes the HTML page that shows the picture of that size at that place on the page colour.
    virtual void WriteWebPage(const std::string&, const std::string&, int32_t, int32_t, int32_t, int32_t,
                              uint32_t)
    {
    }
    // The program and version written into the files the program makes.
    virtual std::string ProgramVersionText() const { return {}; }
    // Pictures shown on screen, each with the rectangle shown (pixels) and its outline's region.
    struct ShownPicture {
        const plat::imaging::Bitmap* bitmap = nullptr;
        IRect shown{};
        EPicture* region = nullptr;
    };
    virtual void ShowPictures(const std::vector<ShownPicture>&) {}
    // The contour cut window hidden while it is shown.
    virtual void HideContourCutWindow() {}

    // The page's size (display unit), colour and format through the preference sheet opened on
    // `startPage`; false when cancelled.
    static constexpr int PreferenceDocumentPage = 0;
    static constexpr int PreferenceUnitPage = 2;
    static constexpr int PreferenceSnapPage = 4;
    struct PageSettings {
        double width = 0.0;
        double height = 0.0;
        uint32_t colour = 0; // 0x00BBGGRR
        int32_t format = 0;
    };
    virtual bool AskPreferences(int, PageSettings&) { return false; }

    // The effect sheet opened (or brought up) on one of its pages, and let go of.
    enum class EffectPage { Contour, Rotation3d };
    virtual void ShowEffectSheet(EffectPage) {}
    virtual void ForgetEffectSheet() {}
    // The settings of the contour page while the effect sheet shows it; the page works with this
    // view from then on. False when no contour page is shown.
    struct ContourSettings {
        double thickness = 0.0; // display unit
        int32_t count = 1;
        bool inside = false;
        bool outside = false;
        bool contourOnly = false; // a contour without inside
        double cornerLimit = 0.0; // display unit
        int32_t cornerType = 0;   // 0 sharp, 1 bevelled, 2 round
        uint32_t colour = 0;
        bool splitText = false;
        bool sort = false;
    };
    virtual bool ContourPageSettings(SView&, ContourSettings&) { return false; }
    // The contour run is over: the page keeps the bounds (document units) it covered.
    virtual void ContourRunDone(const IRect&) {}
    // The inside-to-outside sort that follows is asked for by the contour.
    virtual void ContourSortRequested() {}

    // The drill points' distance (display unit), passes and depth; false when cancelled.
    virtual bool AskEqualDistancePoints(double&, int32_t&, double&) { return false; }
    // The round corner window of the main window opened.
    virtual void OpenRoundCornerWindow() {}

    // The cut panel: a new one in place of any other, prepared with the job and the document's
    // colours (false when the job cannot be cut: no cutter set up), shown on the view, and
    // closed. `EndCutPanel` puts back the drawing a panel still open holds, then closes it.
    virtual bool PrepareCutPanel(SView&, CCutInfo&, const std::vector<uint32_t>&) { return false; }
    virtual void ShowCutPanel(SView&) {}
    virtual void CloseCutPanel() {}
    virtual bool HasCutPanel() const { return false; }
    virtual void EndCutPanel() {}
};
