#pragma once
// The envelope distortion tool (tool 33). While a distortion runs, the selected elements are
// mapped through a deformable envelope of bicubic patches (boxes) laid over their bounds: one
// patch, or four patches tiling a 7 x 7 control grid. The user drags the envelope's corners and
// edge points in the view or picks a preset in the tool's dialog; "Appliquer" keeps the
// distorted geometry, cancelling or leaving the tool gives the elements back as they were.

#include "generated/ToolIds.h"
#include "geometry/DistortionEnvelope.h"
#include "geometry/GeoTypes.h"
#include "tools/DistortionTarget.h"
#include "tools/STool.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CDistortionDlg;
class SView;

// The envelope and its map are the base class, which the elements take to map their points; the
// tool's window drives it as a DistortionTarget, whose working choices it keeps.
class SToolDistortion : public STool, public DistortionEnvelope, public DistortionTarget {
public:
    static constexpr int32_t Id = tool::Distortion;

    // How a picked point follows the mouse: a corner goes to the mouse, an edge point moves by
    // the mouse's displacement from the anchor.
    enum class DragKind { EdgePoint, Corner };

    // A preset envelope: 24 pairs of (x divisor, y divisor) for the border points.
    using PresetPairs = std::array<IPoint, 24>;

    explicit SToolDistortion(int32_t id = Id);
    ~SToolDistortion() override;

    // ---- Tool interface ------------------------------------------------------------------
    // Leaving the tool ends a distortion under way without applying it.
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    std::string GetClassName() const override { return "SToolDistortion"; }
    // Back to a regular one-patch envelope.
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // ---- A distortion from start to end --------------------------------------------------
    // Saves the selection in one undo level, lets every selected element keep its state and
    // lays the regular envelope over the selection's bounds.
    void BeginDistortion(SView* view);
    // Maps every selected path, ellipse, circle, group and text line through the envelope and
    // repaints; nothing while idle.
    void RemapSelection(SView* view) override;
    // Keeps the distorted geometry and ends the distortion.
    void OnApply(SView* view, plat::gdi::DC* dc) override;
    // Ends the distortion: the elements take back what they were at the start.
    void CancelDistortion(SView* view) override;
    // Regular one-patch envelope, default options, working copies rebuilt.
    void ResetBoxes(SView* view) override;
    // Paths and groups rebuild their working copies with the current line conversion.
    void RestartWorkingCopies(SView* view) override;
    bool IsIdle() const { return m_idle; }
    // The main menu and the toolbars, off while a distortion runs.
    static void EnableFrame(bool enable);

    // ---- Boxes ---------------------------------------------------------------------------
    // The start envelope over the bounds, with integer steps: the last step takes the
    // remainder, so 1000 units give columns 0, 333, 666, 1000.
    void BuildStartGrid(const IRect& bounds);
    // Box 0 regular again over its own rectangle, with rounded real steps.
    void RebuildRegularBox();
    // Inner points of the border edges back at the thirds between their corners, then the
    // interior rebuilt.
    void StraightenEdges() override;
    // Interior points at the thirds (sixths on the split grid) of the border rows and columns.
    void RebuildInteriorPoints();
    // A point of the 7 x 7 control grid (split mode); writing puts it into every box holding it.
    IPoint GridPoint(int32_t row, int32_t column) const;
    void SetGridPoint(int32_t row, int32_t column, IPoint p);

    // ---- Mouse editing and drawing -------------------------------------------------------
    // The row and column of the handle or edge point under the client point, (-1, -1) when
    // none; sets the picked box and the drag kind.
    std::pair<int32_t, int32_t> HitTestBoxes(SView* view, IPoint client);
    // a when it is at most as far from p as b, else b.
    static IPoint NearerPoint(IPoint p, IPoint a, IPoint b);
    // The element previews (unless feedback only), the envelope's edges and its handles.
    void DrawBoxes(SView* view, plat::gdi::DC* dc, bool feedbackOnly);
    void DrawHandles(SView* view, plat::gdi::DC* dc);

    // ---- Mapping, split mode and presets -------------------------------------------------
    // 1 turns one patch into four regular ones, 0 four into one; otherwise nothing.
    bool IsSplit() const override { return m_splitMode; }
    void SetSplitMode(int32_t mode) override;
    // Regular envelope, border points moved by the preset, the rest rebuilt, selection mapped.
    void ApplyPreset(SView* view, const PresetPairs& pairs) override;

    // ---- The dialog ----------------------------------------------------------------------
    // Makes the dialog when there is none and shows it; tells it the view in every case.
    void OpenDialog(SView* view);
    // Has the main window destroy the dialog once the current message is done.
    void CloseDialog();
    // The dialog's options and preset choice back to their defaults.
    void ResetDialogControls();

    // ---- State ---------------------------------------------------------------------------
    CDistortionDlg* m_dialog = nullptr;
    int32_t m_pickedBox = -1;
    bool m_idle = true;
    bool m_dragging = false;
    DragKind m_dragKind = DragKind::EdgePoint;
    int32_t m_pickedRow = -1;
    int32_t m_pickedColumn = -1;
    // An edge point's position at the press, in document units.
    IPoint m_savedPoint{};

private:
    void ClearEditing();
    // The new position of the picked point for a mouse point, Shift constraining it to an axis.
    IPoint DraggedPosition(SView* view, uint32_t flags, int32_t x, int32_t y) const;
    void MovePickedPoint(IPoint p);
};
