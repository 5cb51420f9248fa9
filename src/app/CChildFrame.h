#pragma once
// The document window: one view of one document with its two rulers, the guide lines and
// the rest of the frame block (FrameBlock). The rulers show the document coordinates of the
// visible area in the display unit, with major ticks at a power of ten of the inch or the
// centimetre chosen by the zoom, and a mark that follows the mouse; a click on a ruler adds
// a guide line.

#include "document/FrameBlock.h"
#include "geometry/GeoTypes.h"
#include "platform/ui/CommandRouter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class CMyCDialogBar;
class CViewWindow;
class SDoc;
class SView;

namespace plat::gdi {
class DC;
}

// The major step of the rulers (document units) and the decimals of their labels, for the
// display unit and the view's scale (document units per pixel).
struct RulerStep {
    double step = 0.0;
    int decimals = 0;
};
RulerStep ComputeRulerStep(int measureUnit, double scale);

// One tick of a ruler: its document position, its length in pixels, and whether it is a
// major tick with a label.
struct RulerTick {
    int32_t position = 0;
    int length = 0;
    bool major = false;
    friend bool operator==(const RulerTick&, const RulerTick&) = default;
};
// The ticks from the first major position below `from` while it lies below `to`, as the
// rulers draw them (vertical ruler: every tick; horizontal ruler: those right of `from`).
std::vector<RulerTick> RulerTickPlan(int measureUnit, double step, int32_t from, int32_t to, bool horizontal);

class CChildFrame : public FrameBlock, public plat::ui::CommandTarget {
public:
    explicit CChildFrame(SDoc* doc);
    ~CChildFrame() override;

    // The window holding the rulers and the view; made on first use.
    QWidget* Window();
    SView& View() { return *view_; }
    SDoc* Document() const { return doc_; }

    void AttachRulers(SView* view);
    void InitRulersOnce();
    void DrawRulerTicks();
    void TrackRulerMarks(IPoint clientPoint);
    void ResetRulerMarks();
    void ShowRulers();
    void OnViewRulers();
    // Edits the job card; OK keeps the edited card and marks the document modified.
    void OnJobCard();
    // Guide lines on the view's context, both ends through the view's mapping.
    void DrawBaseLines(plat::gdi::DC& dc);
    void AddBaseLine(bool vertical, plat::gdi::Color colour, int32_t position);
    // Vertical line i and horizontal line j (each when its index is in range) across the
    // clip box with the raster operation; the old operation is restored.
    void DrawBaseLinePair(int32_t i, int32_t j, plat::gdi::DC& dc, int rasterOp);
    // The last vertical line within 2.5 pixels of x and the last horizontal one within 2.5
    // pixels of y, for the view's scales (document units per pixel); -1 for none.
    std::pair<int32_t, int32_t> FindBaseLineAt(int32_t x, int32_t y, double scaleX, double scaleY) const;
    // The positions of vertical line i and horizontal line j; -1 for an index out of range.
    std::pair<int32_t, int32_t> GetBaseLinePositions(int32_t i, int32_t j) const;
    // Moves vertical line i to x and horizontal line j to y; an index out of range is ignored.
    void MoveBaseLine(int32_t i, int32_t j, int32_t x, int32_t y);
    bool IsLeftOfVerticalBaseLine(int32_t i, int32_t x) const;
    bool IsAboveHorizontalBaseLine(int32_t j, int32_t y) const;
    // Paints one ruler into a context of its size.
    void PaintRuler(bool horizontal, plat::gdi::DC& dc, int width, int height);
    // A click on a ruler at (x, y) of the ruler: a guide line under it.
    void OnRulerClick(bool horizontal, int x, int y);
    // Prints the document through the print dialog.
    void OnFilePrint();
    // The sheets as they would print, in Qt's preview.
    void OnFilePrintPreview();

    int32_t showRulers = 1;
    int32_t rulersInitialised = 0;
    IPoint verticalMark{-32768, -32768};
    IPoint horizontalMark{-32768, -32768};
    int32_t markFrom = 3;
    int32_t markTo = 15;

private:
    SDoc* doc_ = nullptr;
    std::unique_ptr<SView> view_;
    SView* rulerView_ = nullptr;
    QWidget* window_ = nullptr;
    CViewWindow* viewWindow_ = nullptr;
    CMyCDialogBar* horizontalRuler_ = nullptr;
    CMyCDialogBar* verticalRuler_ = nullptr;
};
