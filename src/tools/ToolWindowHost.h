#pragma once
// What the mouse tools ask of the window side above them: the guide lines of the view's child
// frame, the status bar panes of the main window, the dialogs a tool opens (filled with the
// tool's values, giving back the user's answer), and the tool windows a tool keeps up to date
// (colour panel, font finder, text on a circle, contour cut, the effect sheet's shadow page).
// app/ registers the program's host as the library loads; before that a silent host answers as a
// program without windows would: no guide lines, no status bar, nothing shown, and every dialog
// cancelled, which the event log records.

#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMyPropertyOmbrage;
class EBitmap;
class EPath;
class EPicture;
class ETextLine;
class SDoc;
class SGradient;
class SView;
struct ShadowPageValues;

namespace plat {
struct PointD;
}
namespace plat::imaging {
struct Bitmap;
}

// The settings a picture dialog was left with on OK, kept until the tool applies them to the
// picture; the kit's status. The dialog's own images go with it.
class PictureChoice {
public:
    virtual ~PictureChoice() = default;
    virtual int ApplyTo(plat::imaging::Bitmap& picture) = 0;
};

// One whole-number field of a picture effect dialog: its label, its range and its value.
struct ToolValueField {
    std::string label;
    int32_t lower = 0;
    int32_t upper = 0;
    int32_t value = 0;
};

class ToolWindowHost {
public:
    virtual ~ToolWindowHost() = default;

    // The host registered, else the silent one.
    static ToolWindowHost& Get();
    // Null puts the silent host back.
    static void Register(ToolWindowHost* host);

    // ---- The guide lines of the view's child frame (document units) --------------------------
    virtual bool HasFrame(const SView&) const { return false; }
    // The positions of the vertical (x) or the horizontal (y) guide lines.
    virtual std::vector<int32_t> GuidePositions(const SView&, bool) const { return {}; }
    // The vertical and horizontal guide lines near the document point at that scale (-1: none).
    virtual std::pair<int32_t, int32_t> FindBaseLineAt(const SView&, IPoint, double, double) const
    {
        return {-1, -1};
    }
    virtual bool IsLeftOfVerticalBaseLine(const SView&, int32_t, int32_t) const { return false; }
    virtual bool IsAboveHorizontalBaseLine(const SView&, int32_t, int32_t) const { return false; }
    // The x of the vertical line i and the y of the horizontal line j.
    virtual std::pair<int32_t, int32_t> BaseLinePositions(const SView&, int32_t, int32_t) const
    {
        return {0, 0};
    }

    // ---- The main window's status bar -------------------------------------------------------
    virtual void SetStatusText(const std::string&) {}
    // Empty without a main window.
    virtual std::string StatusText() const { return {}; }
    virtual void SetSizePaneText(const std::string&) {}

    // ---- Dialogs: false or null when cancelled ----------------------------------------------
    // The gradient editor for the view, on `current` (none: a new one), starting its picture
    // choice in `pictureFolder`, which takes the folder last used on OK.
    virtual std::unique_ptr<SGradient> EditGradient(SView*, const SGradient*, std::string&);
    // The colour table editor on the sample picture, when no picture was clicked.
    virtual void ShowColourTableSample();
    // The colour table editor on the preview and its region outlines; on OK the tables go on the
    // picture in one undo level. True when the picture changed.
    virtual bool EditColourTables(SDoc&, EBitmap&, const plat::imaging::Bitmap&,
                                  std::vector<std::vector<plat::PointD>>);
    // The colour configuration of a picture, previewed with the regions' group (may be null).
    virtual std::unique_ptr<PictureChoice> AskColourConfiguration(const plat::imaging::Bitmap&, EPicture*);
    // The special effects, previewed with the region outlines (null: none).
    virtual std::unique_ptr<PictureChoice> AskSpecialEffects(const plat::imaging::Bitmap&,
                                                             const std::vector<EPath*>*);
    // The oil paint effect, previewed with the region outlines (null: none).
    virtual std::unique_ptr<PictureChoice> AskOilPaint(const plat::imaging::Bitmap&, const std::vector<EPath*>*);
    // The colour resolution of a picture of that depth.
    virtual std::unique_ptr<PictureChoice> AskColourResolution(int32_t);
    // The fields of a picture effect under its caption; on OK they hold the values typed.
    virtual bool AskEffectValues(const std::string&, std::vector<ToolValueField>&);
    // The noise amount and its channel.
    virtual bool AskNoise(int32_t&, int32_t&);
    // The registration mark's kind, starting at the current one.
    virtual bool AskMarkType(int32_t&);

    // ---- The tool windows -------------------------------------------------------------------
    // The colour panel, when open, shows the view's selection.
    virtual void SyncColourPanel(SView*) {}
    virtual bool FontFinderOpen() const { return false; }
    virtual void RepaintFontFinder() {}
    // The text on a circle window shows that layout, made when missing; null hides it.
    virtual void ShowTextOnCircle(const ETextLine*) {}
    // The contour cut window: made (it lives until the main frame closes), shown, its values,
    // and what the take-colour tool tells it (a click in client pixels, the path it made).
    virtual bool ContourCutWindowMade() const { return false; }
    virtual bool ContourCutWindowShown() const { return false; }
    virtual void HideContourCutWindow() {}
    virtual int32_t ContourCutSmoothing() const { return 1; }
    virtual int32_t ContourCutTolerance() const { return 30; }
    // The click is the window's from now on: its re-runs and "Add path" work on the clicked view.
    virtual void ContourCutClick(SView&, IPoint) {}
    virtual void ContourCutResult(EPath*) {}
    // The effect sheet opened on its shadow page; null without a main window.
    virtual CMyPropertyOmbrage* OpenShadowPage() { return nullptr; }
    // The page shows the values while it is still the open sheet's.
    virtual void ShowShadowPageValues(CMyPropertyOmbrage*, const ShadowPageValues&) {}
};
