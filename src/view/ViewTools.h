#pragma once
// The view's side of the mouse tools. The view hands each mouse, key and scroll event of its
// window to the tool in use through `ViewTool`, and finds, selects and asks the tools through the
// `ToolService` that the tools layer registers as the library loads (tools/ViewToolService.cpp).
// Until one is registered a silent service answers: no tool is found, a tool number chosen is
// kept, every tool has the default cursor.

#include "generated/ToolIds.h"
#include "geometry/GeoTypes.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EBitmap;
class ETextLine;
class SDoc;
class SElem;
class SView;
class QWidget;
namespace plat::gdi {
class DC;
}
namespace plat::ui {
class Dialog;
}

// Key flags of a mouse event, as the view hands them on and the tools test them.
namespace MouseFlag {
inline constexpr uint32_t LButton = 0x0001;
inline constexpr uint32_t RButton = 0x0002;
inline constexpr uint32_t Shift = 0x0004;
inline constexpr uint32_t Control = 0x0008;
inline constexpr uint32_t MButton = 0x0010;
} // namespace MouseFlag

// Key numbers the view and the tools compare.
namespace ToolKey {
inline constexpr uint32_t Tab = 9;
inline constexpr uint32_t Return = 13;
inline constexpr uint32_t Shift = 16;
inline constexpr uint32_t Control = 17;
inline constexpr uint32_t Escape = 27;
inline constexpr uint32_t Space = 32;
inline constexpr uint32_t Left = 37;
inline constexpr uint32_t Up = 38;
inline constexpr uint32_t Right = 39;
inline constexpr uint32_t Down = 40;
inline constexpr uint32_t Delete = 46;
inline constexpr uint32_t F10 = 121;
inline constexpr uint32_t ScrollLock = 145;
} // namespace ToolKey

// The cursor of a tool: a cursor resource number of the program, one of the system cursors
// below, or 0 for the window's default arrow.
namespace ToolCursorKind {
inline constexpr int32_t Default = 0;
inline constexpr int32_t Cross = -1;
inline constexpr int32_t IBeam = -2;
inline constexpr int32_t SizeWE = -3;
inline constexpr int32_t SizeNS = -4;
inline constexpr int32_t SizeAll = -5;
// The selection tracker's cursor, a plat::ui::TrackerCursor the view holds.
inline constexpr int32_t Tracker = -6;
} // namespace ToolCursorKind

// The number of the mouse tool in use (generated/ToolIds.h), tool::Selection at start.
extern int32_t CurrentToolId;
// The view the tool in use was chosen on or was last handed an event by: the view whose
// document its work in progress belongs to.
extern ViewLink CurrentToolView;
// Key latches set by the tools when Ctrl or Shift goes down and cleared by the view.
extern int32_t CtrlHeld;
extern int32_t ShiftHeld;

// What the view calls on a tool: its window's events with a device context on the client area,
// the hiding and showing of its feedback around a scroll, its end.
class ViewTool {
public:
    virtual ~ViewTool() = default;

    virtual void Deactivate(SView* view, plat::gdi::DC* dc) = 0;
    virtual void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnChar(SView* view, plat::gdi::DC* dc, uint32_t character, uint32_t repeat,
                        uint32_t keyData) = 0;
    virtual void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) = 0;
    virtual void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) = 0;
    virtual void OnRButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnRButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) = 0;
    virtual void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t amount) = 0;
    virtual void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) = 0;
    virtual void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) = 0;
    // A cursor of the tool's own over the client point while it is current, 0 for the cursor
    // of its number.
    virtual int32_t TrackCursor(SView*, IPoint) { return 0; }
    // The work the tool begins on the view when a command has made it current (the 3-D
    // rotation takes the selection, the shadow tool builds its preview); nothing by default.
    virtual void Start(SView*) {}
};

// The text tool's part in the view's clipboard and text style commands: the characters chosen in
// the line being typed, and the style of the characters typed next.
class ViewTextTool {
public:
    virtual ~ViewTextTool() = default;

    // The line being typed into, or null.
    virtual ETextLine* LiveLine() = 0;
    // Whether characters of the line are chosen; copies of them as text lines.
    virtual bool HasSelection() const = 0;
    virtual void CopySelection(std::vector<std::unique_ptr<SElem>>& list) = 0;
    virtual void DeleteSelection(SView* view, plat::gdi::DC* dc) = 0;
    // The text typed in at the caret.
    virtual void PasteText(SView* view, plat::gdi::DC* dc, const std::string& text) = 0;
    virtual void ApplyItalic(SView* view, plat::gdi::DC* dc, bool on) = 0;
    virtual void ApplyUnderline(SView* view, plat::gdi::DC* dc, bool on) = 0;
    virtual bool IsItalic() const = 0;
    virtual bool IsUnderline() const = 0;
    virtual bool IsExponentMode() const = 0;
    virtual bool IsSubscriptMode() const = 0;
};

// One item of a tool's context menu: an ordinary command of the view's table.
struct ToolMenuItem {
    int32_t command = 0; // 0: separator
    std::string text;    // with the accelerator after a tab
};

// How the view finds and chooses the tools; the tools layer registers the program's.
class ToolService {
public:
    virtual ~ToolService() = default;

    // The tool of that number, or null.
    virtual ViewTool* Find(int32_t id) = 0;
    // Makes the tool current; with a view and `notify` the tool that was current is deactivated
    // first (even when it is the same). Sets the view's context menu. Returns the new number.
    virtual int32_t Select(SView* view, plat::gdi::DC* dc, int32_t id, bool notify) = 0;
    // The text tool, or null.
    virtual ViewTextTool* TextTool() = 0;
    // The colour-taking tool of pictures. Whether it is there; traces the picture into paths
    // (selected with `select`, the colours asked first with `askColours`), its click set to do
    // nothing first with `clickDoesNothing`; false without the tool.
    virtual bool CanTracePictures() = 0;
    virtual bool TracePicture(SView* view, EBitmap* picture, bool select, bool askColours,
                              bool clickDoesNothing) = 0;
    // Its "Coupe" mode (Photo Cut bands), and whether it is current in that mode.
    virtual void StartPhotoCutMode() = 0;
    virtual bool InPhotoCutMode() = 0;
    // The document rectangle the selection tracker is dragged to, when a drag has moved it from
    // where it started; nothing otherwise.
    virtual std::optional<IRect> MovedTrackerRect(const SDoc& doc) = 0;
    // The tools' number prompt: the value it holds when it closes, whichever way it closes.
    virtual double AskNumber(const std::string& caption, double value) = 0;
    // The rounded corner window of the tools, over that window (the main window).
    virtual void OpenRoundCornerWindow(QWidget* owner) = 0;
    // The cursor of a tool number (a ToolCursorKind or a cursor resource number).
    virtual int32_t Cursor(int32_t id) = 0;
    // After a release of the left button: the tools' panels show the selection anew.
    virtual void RefreshPanels() = 0;
    // The items of a tool context menu by its number, empty for an unknown number.
    virtual const std::vector<ToolMenuItem>& MenuItems(int32_t menuId) = 0;
    // How the tools learn whether Ctrl is down at a key press or click; the window answers.
    virtual void SetControlKeyQuery(bool (*controlKeyDown)()) = 0;
    // Enters the tools' commands in a new view's command table: the commands that choose a
    // tool, set its mode or open its dialog.
    virtual void RegisterCommands(SView& view) = 0;
    // The view is going away (its document is still there): the tool in use ends its work on
    // it when it works there, and no tool or tool window keeps it.
    virtual void ForgetView(SView& view) = 0;
    // At the end of a repaint: the feedback of the tool in use drawn again over the drawing (in
    // NOT-XOR), the circular copies' preview forgotten while their tool is not current.
    virtual void DrawFeedback(SView* view, plat::gdi::DC& dc) = 0;
    // The tools' floating windows, null where none is open: the transform panel, then the
    // distortion tool's panel.
    virtual std::pair<plat::ui::Dialog*, plat::ui::Dialog*> Windows() = 0;

    // The registered service, or the silent one.
    static ToolService& Get();
    // Puts the service in force; null gives the silent one back.
    static void Register(ToolService* service);
};

// Shows a tool's option toolbar (a cmd:: bar number) when it is hidden: a tool command that
// comes again while its tool is current does this.
void ShowToolbar(int barId);

// The calls the view's code makes, through the service in force.
namespace ViewTools {
inline ViewTool* Find(int32_t id)
{
    return ToolService::Get().Find(id);
}
inline ViewTool* Current()
{
    return ToolService::Get().Find(CurrentToolId);
}
inline int32_t Select(SView* view, plat::gdi::DC* dc, int32_t id, bool notify)
{
    return ToolService::Get().Select(view, dc, id, notify);
}
} // namespace ViewTools
