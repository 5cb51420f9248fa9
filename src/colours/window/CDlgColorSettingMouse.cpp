// What the user does in the colour panel and how the chosen colours reach the drawing: the
// panel sets the current pen and brush at once, raises pending flags and lets the active view
// apply them through the document when its timer fires.

#include "colours/window/CDlgColorSetting.h"

#include "colours/elements/ColourConversions.h"
#include "colours/elements/PenBrushSettings.h"
#include "document/FrameBlock.h"
#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"
#include "tools/CDlgGetString.h"
#include "tools/CurrentTool.h"
#include "tools/SToolColGradient.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int ColourToolId = 20;
constexpr int GradientToolId = 41;
// Group given to each palette entry that these handlers add.
constexpr const char* UserGroup = "ARDOVAL";

// The right and bottom edges lie outside, so rectangles that touch never both claim a point: with
// left 10 and right 20, x = 10 is inside and x = 20 is not.
bool Contains(const plat::Rect& rect, plat::Point point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Matches by prefix, so platform plugin names that merely begin with "wayland" count too.
bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

// ---- helpers ------------------------------------------------------------------------------

bool CDlgColorSetting::ColourToolCurrent() const
{
    // While this tool is current, most brush edits below change only the current setting and leave
    // the brush flags unset, so they are not pushed to the selection.
    return CurrentToolId == ColourToolId;
}

void CDlgColorSetting::SetTool(int toolId)
{
    CurrentToolId = toolId;
}

// Anything other than Pen is treated as the brush, here and in the other helpers that take a
// target.
plat::gdi::Color CDlgColorSetting::TargetColour(int which) const
{
    return which == Pen ? CurrentSettings().currentPenColour : CurrentSettings().currentBrushColour;
}

void CDlgColorSetting::SetTargetColour(int which, plat::gdi::Color colour)
{
    if (which == Pen)
        EditSettings().currentPenColour = colour;
    else
        EditSettings().currentBrushColour = colour;
}

// Puts back the style remembered before the pen became transparent. The style and the flag have to
// change together, or the box in the panel would disagree with what is drawn.
void CDlgColorSetting::RestoreVisiblePen()
{
    EditSettings().currentPenStyle = m_savedPenStyle;
    m_penTransparent = false;
}

void CDlgColorSetting::RestoreVisibleBrush()
{
    EditSettings().CurrentBrushStyle = m_savedBrushStyle;
    m_brushTransparent = false;
}

// Drops the ramp held for the target, because it was built for the previous colour. Call it after
// the colour has been set, not while the user drags along the ramp itself.
void CDlgColorSetting::RefreshTarget(int which)
{
    (which == Pen ? m_penRamp : m_brushRamp).reset();
    Repaint();
}

bool CDlgColorSetting::IsApplyTimerRunning() const
{
    return m_timer && m_timer->IsActive();
}

int CDlgColorSetting::ApplyTimerPeriod() const
{
    return m_timer ? m_timer->Period() : 0;
}

// Each call stops a running countdown and begins a new one, so a burst of edits is applied once,
// when the last one has been quiet for the whole period. The timer is created on first use; its
// callback captures this, and the panel owns the timer.
void CDlgColorSetting::ArmTimer(int periodMs)
{
    if (!m_timer)
        m_timer = std::make_unique<plat::ui::Timer>(ApplyTimerId, periodMs, [this](int) { OnTimer(); });
    m_timer->Stop();
    m_timer->SetPeriod(periodMs);
    m_timer->Start();
}

void CDlgColorSetting::StopTimer()
{
    if (m_timer)
        m_timer->Stop();
}

void CDlgColorSetting::AfterPaletteGrew()
{
    UpdatePageButtons();
    CopyPaletteToActiveFrame();
    RepaintSwatchArea();
}

// Sets both the lightness and the colour of the target from a height on its ramp. With top 10 and
// height 100, y = 60 gives lightness 0.5, rowFromBottom 50 and image row 49.
void CDlgColorSetting::PickRampColour(int which, plat::Point point)
{
    const plat::Rect ramp = Region(which == Pen ? IDC_PEN_RAMP : IDC_BRUSH_RAMP);
    plat::gdi::DC* image = RampImage(which);
    double& lightness = which == Pen ? m_penLightness : m_brushLightness;
    // An empty ramp rectangle would divide by zero, so it counts as lightness 0. The lightness is
    // stored even when there is no image to read a colour from.
    lightness = ramp.Height() > 0 ? static_cast<double>(point.y - ramp.top) / ramp.Height() : 0.0;
    if (!image)
        return;
    // Rows count from the bottom of the image; a point on the edge reads the nearest row.
    const int height = ramp.Height();
    // The clamp matters at the top edge: with top 10 and height 100, y = 10 gives 100, which is
    // cut to 99 and so reads image row 0.
    const int rowFromBottom = std::clamp(height + ramp.top - point.y, 0, std::max(height - 1, 0));
    const plat::gdi::Color colour = image->GetPixel(0, height - 1 - rowFromBottom);
    // Keep the ramp: it shows the hue the user is moving along, not the picked shade.
    if (which == Pen)
        EditSettings().currentPenColour = colour;
    else
        EditSettings().currentBrushColour = colour;
}

// Finds the palette entry drawn under the point on the current page. Colour and rect are written
// only on a hit, so callers must look at the result before using them.
bool CDlgColorSetting::HitTestSwatch(plat::Point point, plat::gdi::Color& colour, plat::Rect& rect) const
{
    // Entries from the start of this page to the end of the palette. On page 2 of a palette
    // holding two full pages and 3 more entries this is 3; zero or less means the page is empty.
    int n = static_cast<int>(m_palette.size()) - m_page * PageSize;
    if (n <= 0)
        return false;
    n = std::min(n, PageSize);
    // Runs from the last swatch to the first, so if two rectangles overlap the later entry wins.
    for (int k = n - 1; k >= 0; --k) {
        const plat::Rect swatch = SwatchRect(k);
        if (Contains(swatch, point)) {
            // The swatch index counts within the page, so the entries of the pages before it are
            // added.
            colour = m_palette[static_cast<std::size_t>(m_page * PageSize + k)].colour;
            rect = swatch;
            return true;
        }
    }
    return false;
}

// ---- applying ----------------------------------------------------------------------------

void CDlgColorSetting::ApplyPendingChanges()
{
    // Hands the pending flags to the active view, which takes the colours themselves from the
    // current settings. Without a view or document nothing is applied.
    SView* view = GetActiveView();
    if (view && view->GetDocument()) {
        if (m_penPending) {
            view->pendingPenAppearance = m_penAppearancePending;
            view->pendingPenColour = true;
        }
        // In gradient mode a brush change goes to the gradient tool instead of becoming a plain
        // fill, and only while the view's drawing is not suspended.
        if (m_brushPending && !IsGradientMode()) {
            view->pendingBrushStyle = m_brushStylePending;
            view->pendingBrushColour = true;
        } else if (m_brushPending && !view->drawingSuspended) {
            if (auto* tool = ToolList::FindAs<SToolColGradient>(GradientToolId))
                tool->ApplyToSelection(view);
        }
        view->ApplyPendingStyles();
    }
    // Cleared in every case, even when no view took the changes, so an old edit cannot land later
    // in another document.
    m_penPending = false;
    m_brushPending = false;
    m_penAppearancePending = false;
    m_brushStylePending = false;
}

void CDlgColorSetting::OnTimer()
{
    // Stopped first, so one arming leads to one application rather than a repeating one.
    StopTimer();
    ApplyPendingChanges();
}

void CDlgColorSetting::OnApply()
{
    // Raises all four flags, so pen and brush are applied with their styles even if nothing was
    // edited since the last time. It does not wait for the timer.
    m_penPending = m_brushPending = m_penAppearancePending = m_brushStylePending = true;
    ApplyPendingChanges();
}

// ---- left button -------------------------------------------------------------------------

void CDlgColorSetting::OnLButtonDown(uint32_t flags, plat::Point point)
{
    // During a screen pick the press does nothing; the colour is taken on release.
    if (IsScreenPick())
        return;
    // A press on a swatch selects it as the target, makes it visible again and begins a possible
    // drag. Nothing is marked pending yet, since only the release tells a click from a drop.
    auto swatchPress = [&](int which) {
        m_activeTarget = which;
        if (which == Pen) {
            m_penTransparent = false;
            EditSettings().currentPenStyle = m_savedPenStyle;
        } else {
            m_brushTransparent = false;
            EditSettings().CurrentBrushStyle = m_savedBrushStyle;
        }
        UpdateReadout(m_readoutMode, which);
        m_dragFromPen = which == Pen;
        m_dragFromBrush = which == Brush;
        // The drag frame starts exactly on the swatch and follows the pointer from OnMouseMove.
        if (IsSwatchAreaShown())
            m_dragRect = Region(which == Pen ? IDC_PEN_SWATCH : IDC_BRUSH_SWATCH);
        Repaint();
    };
    // Picks at once and keeps the drag flag up, so later moves go on picking. The pending flags
    // wait for the release, which keeps the document unchanged during the drag.
    auto rampPress = [&](int which) {
        (which == Pen ? m_penRampDrag : m_brushRampDrag) = true;
        PickRampColour(which, point);
        if (which == Pen)
            RestoreVisiblePen();
        else
            RestoreVisibleBrush();
        Repaint();
    };
    if (Contains(Region(IDC_CUBE), point)) {
        // With Ctrl held the press leaves the brush alone, because releasing on the cube then sets
        // the page colour.
        if (!(flags & MK_CONTROL)) {
            EditSettings().currentBrushColour = CubeColourAt(point);
            RestoreVisibleBrush();
            RefreshTarget(Brush);
        }
    } else if (Contains(Region(IDC_PEN_BOX), point)) {
        // The box toggles. Turning the pen off sets the null style but leaves m_savedPenStyle
        // untouched, so the next click brings the same style back.
        m_penTransparent = !m_penTransparent;
        EditSettings().currentPenStyle = m_penTransparent ? plat::gdi::pen::Null : m_savedPenStyle;
        m_penPending = m_penAppearancePending = true;
        Repaint();
        ArmTimer();
    } else if (Contains(Region(IDC_BRUSH_BOX), point)) {
        m_brushTransparent = !m_brushTransparent;
        EditSettings().CurrentBrushStyle = m_brushTransparent ? plat::gdi::brush::Null : m_savedBrushStyle;
        Repaint();
        // With the colour tool current, the toggle affects only the current brush and not the
        // selected objects.
        if (!ColourToolCurrent()) {
            m_brushPending = m_brushStylePending = true;
            ArmTimer();
        }
    } else if (Contains(Region(IDC_PEN_SWATCH), point)) {
        swatchPress(Pen);
    } else if (Contains(Region(IDC_BRUSH_SWATCH), point)) {
        swatchPress(Brush);
    } else if (Contains(Region(IDC_BRUSH_RAMP), point)) {
        rampPress(Brush);
    } else if (Contains(Region(IDC_PEN_RAMP), point)) {
        rampPress(Pen);
    } else if (IsSwatchAreaShown() && Contains(Region(IDC_SWATCH_AREA), point)) {
        Repaint();
    }
}

// Finishes whatever the press began. The cases are tried in a fixed order, screen pick, swatch
// drag, ramp drag, cube and palette swatch, and each of the first four returns before the next is
// looked at.
void CDlgColorSetting::OnLButtonUp(uint32_t flags, plat::Point point, plat::Point screen)
{
    if (IsScreenPick()) {
        QWidget* pickButton = GetDlgItem(IDC_SCREEN_PICK);
        // A release over the pick button itself takes no colour and just ends the mode. The test
        // uses screen coordinates, as the mouse is grabbed and the pointer may be anywhere.
        const bool onButton =
            pickButton && pickButton->rect().contains(pickButton->mapFromGlobal(QPoint(screen.x, screen.y)));
        if (!onButton) {
            plat::gdi::Color colour = 0;
            if (ReadScreenPixel(screen, colour)) {
                const int which = m_activeTarget;
                if (which == Brush) {
                    m_brushPending = m_brushStylePending = true;
                    m_brushTransparent = false;
                    EditSettings().currentBrushColour = colour;
                } else {
                    m_penPending = m_penAppearancePending = true;
                    m_penTransparent = false;
                    EditSettings().currentPenColour = colour;
                }
                RefreshTarget(which);
                UpdateReadout(m_readoutMode, which);
                if (IsNewColor(colour))
                    RunNameDialog(colour);
            }
        }
        // The grab and the mode end together, whether or not a colour could be read; otherwise the
        // panel would keep receiving every mouse event.
        if (HasWindow())
            Window()->releaseMouse();
        m_screenPick = 0;
        if (HasWindow())
            PutData();
        return;
    }
    // Where the drag ends decides its meaning: on the palette area the colour is stored, on the
    // other swatch it is copied there, and on its own swatch it counts as a click that applies the
    // colour. Anywhere else nothing but the drag is ended.
    if (m_dragFromPen || m_dragFromBrush) {
        const bool inPenSwatch = Contains(Region(IDC_PEN_SWATCH), point);
        const bool inBrushSwatch = Contains(Region(IDC_BRUSH_SWATCH), point);
        if (IsSwatchAreaShown() && Contains(Region(IDC_SWATCH_AREA), point)) {
            const plat::gdi::Color colour =
                m_dragFromBrush ? CurrentSettings().currentBrushColour : CurrentSettings().currentPenColour;
            if (IsNewColor(colour))
                RunNameDialog(colour);
            RepaintSwatchArea();
        } else if (inPenSwatch && m_dragFromBrush) {
            // Copying between the swatches changes the current setting only; no flag is raised and
            // no timer started, so the selection keeps its colours.
            EditSettings().currentPenColour = CurrentSettings().currentBrushColour;
            RestoreVisiblePen();
            RefreshTarget(Pen);
        } else if (inBrushSwatch && m_dragFromPen) {
            EditSettings().currentBrushColour = CurrentSettings().currentPenColour;
            RestoreVisibleBrush();
            RefreshTarget(Brush);
        } else if (inBrushSwatch && m_dragFromBrush) {
            // Clicking the brush swatch asks for a plain fill, so gradient mode has to end before
            // the timer fires, or ApplyPendingChanges would send the change to the gradient tool.
            if (IsGradientMode()) {
                m_gradient = 0;
                if (HasWindow())
                    PutData();
                SetTool(SelectionToolId);
            }
            m_activeTarget = Brush;
            m_brushPending = m_brushStylePending = true;
            ArmTimer();
        } else if (inPenSwatch && m_dragFromPen) {
            m_activeTarget = Pen;
            m_penPending = m_penAppearancePending = true;
            ArmTimer();
        }
        m_dragFromPen = m_dragFromBrush = false;
        Repaint();
        return;
    }
    // The colour was already set during the press and the moves; the release marks it for the
    // document and makes this target the active one.
    if (m_brushRampDrag || m_penRampDrag) {
        if (m_brushRampDrag) {
            m_activeTarget = Brush;
            if (!ColourToolCurrent())
                m_brushPending = m_brushStylePending = true;
            UpdateReadout(m_readoutMode, Brush);
        } else {
            m_activeTarget = Pen;
            m_penPending = m_penAppearancePending = true;
            UpdateReadout(m_readoutMode, Pen);
        }
        m_brushRampDrag = m_penRampDrag = false;
        Repaint();
        ArmTimer();
        return;
    }
    if (Contains(Region(IDC_CUBE), point)) {
        // A Ctrl release sets the page colour and returns before any brush flag is raised.
        if (flags & MK_CONTROL) {
            SetPageColor(CubeColourAt(point));
            return;
        }
        UpdateReadout(m_readoutMode, m_activeTarget);
        if (!ColourToolCurrent()) {
            m_brushPending = m_brushStylePending = true;
            ArmTimer();
        }
        return;
    }
    plat::gdi::Color colour = 0;
    plat::Rect swatch;
    // In erase mode a hit removes the entry and leaves the mode, while a miss keeps it on for
    // another try. Otherwise a left click makes the swatch the brush colour.
    if (IsSwatchAreaShown() && HitTestSwatch(point, colour, swatch)) {
        if (IsEraseMode()) {
            if (EraseSwatchAt(point)) {
                UpdatePageButtons();
                RepaintSwatchArea();
                CopyPaletteToActiveFrame();
                m_erase = 0;
                if (HasWindow())
                    PutData();
            }
            return;
        }
        if (!ColourToolCurrent())
            m_brushPending = m_brushStylePending = true;
        EditSettings().currentBrushColour = colour;
        RestoreVisibleBrush();
        RefreshTarget(Brush);
        UpdateReadout(m_readoutMode, Brush);
        ArmTimer();
    }
}

void CDlgColorSetting::OnLButtonDblClk(uint32_t /*flags*/, plat::Point point)
{
    // Ends any swatch drag, so a release after the double click is not taken for a drop.
    m_dragFromPen = m_dragFromBrush = false;
    PalInfo entry;
    entry.group = UserGroup;
    if (Contains(Region(IDC_PEN_SWATCH), point)) {
        entry.colour = CurrentSettings().currentPenColour;
        entry.name = FormatColor(m_readoutMode, entry.colour);
    } else if (Contains(Region(IDC_BRUSH_SWATCH), point)) {
        entry.colour = CurrentSettings().currentBrushColour;
    } else {
        return;
    }
    // A colour that is not new adds nothing, which keeps duplicates out of the palette.
    if (!IsNewColor(entry.colour))
        return;
    m_palette.push_back(std::move(entry));
    AfterPaletteGrew();
}

// ---- right button ------------------------------------------------------------------------

void CDlgColorSetting::OnRButtonDown(uint32_t /*flags*/, plat::Point point)
{
    // The right button works on the pen where the left one works on the brush. The press only
    // previews the cube colour in the panel; OnRButtonUp marks it for the document.
    if (Contains(Region(IDC_CUBE), point)) {
        EditSettings().currentPenColour = CubeColourAt(point);
        EditSettings().currentPenStyle = m_savedPenStyle;
        UpdateReadout(m_readoutMode, m_activeTarget);
        m_penTransparent = false;
        RefreshTarget(Pen);
    } else if (Contains(Region(IDC_BRUSH_SWATCH), point)) {
        if (IsGradientMode()) {
            m_gradient = 0;
            if (HasWindow())
                PutData();
        }
        // A right click on the brush swatch switches between the colour tool and the selection
        // tool. Gradient mode is left beforehand, so its check box does not stay set under another
        // tool.
        SetTool(ColourToolCurrent() ? SelectionToolId : ColourToolId);
    }
    if (Contains(Region(IDC_PEN_BOX), point)) {
        m_penTransparent = !m_penTransparent;
        EditSettings().currentPenStyle = m_penTransparent ? plat::gdi::pen::Null : m_savedPenStyle;
        m_penPending = m_penAppearancePending = true;
        Repaint();
        ArmTimer();
    }
}

// Over the cube the colour is already in place from the press or the moves, so only the flags and
// the style remain. Over a palette swatch the colour itself is set here as well.
void CDlgColorSetting::OnRButtonUp(uint32_t /*flags*/, plat::Point point)
{
    if (Contains(Region(IDC_CUBE), point)) {
        UpdateReadout(m_readoutMode, m_activeTarget);
        m_penPending = m_penAppearancePending = true;
        RestoreVisiblePen();
        Repaint();
        ArmTimer();
        return;
    }
    plat::gdi::Color colour = 0;
    plat::Rect swatch;
    if (IsSwatchAreaShown() && HitTestSwatch(point, colour, swatch)) {
        Repaint();
        // Erasing belongs to the left button; a right click in erase mode picks no colour.
        if (IsEraseMode())
            return;
        m_penPending = m_penAppearancePending = true;
        EditSettings().currentPenColour = colour;
        RestoreVisiblePen();
        RefreshTarget(Pen);
        UpdateReadout(m_readoutMode, Pen);
        ArmTimer();
    }
}

// ---- mouse moves -------------------------------------------------------------------------

void CDlgColorSetting::OnMouseMove(uint32_t flags, plat::Point point, plat::Point screen)
{
    // Held buttons are handled first and return, so the code at the end runs only when neither
    // button is down.
    if (flags & MK_LBUTTON) {
        if (m_dragFromPen || m_dragFromBrush) {
            if (IsSwatchAreaShown()) {
                const plat::Rect source = Region(m_dragFromPen ? IDC_PEN_SWATCH : IDC_BRUSH_SWATCH);
                // The offset from the swatch's centre to the pointer keeps the frame centred on
                // the pointer. A swatch from 10 to 30 with the pointer at x = 50 gives dx = 30 and
                // a frame from 40 to 60.
                const int dx = point.x - (source.left + source.right) / 2;
                const int dy = point.y - (source.top + source.bottom) / 2;
                m_dragRect = {source.left + dx, source.top + dy, source.right + dx, source.bottom + dy};
                Repaint();
            }
            return;
        }
        for (int which : {Brush, Pen}) {
            const bool dragging = which == Brush ? m_brushRampDrag : m_penRampDrag;
            if (!dragging)
                continue;
            const plat::Rect ramp = Region(which == Pen ? IDC_PEN_RAMP : IDC_BRUSH_RAMP);
            double& lightness = which == Pen ? m_penLightness : m_brushLightness;
            // A drag may run past the ends of the ramp. Above it the colour is pure black with
            // lightness 0, below it pure white with lightness 1, so both extremes can be reached
            // without hitting an exact row.
            if (point.y < ramp.top) {
                SetTargetColour(which, 0x000000);
                lightness = 0.0;
            } else if (point.y >= ramp.bottom) {
                SetTargetColour(which, 0xFFFFFF);
                lightness = 1.0;
            } else {
                PickRampColour(which, point);
            }
            if (which == Pen)
                RestoreVisiblePen();
            else
                RestoreVisibleBrush();
            UpdateReadout(m_readoutMode, which);
            Repaint();
            // Only one ramp is handled per move, the brush first.
            return;
        }
        if (Contains(Region(IDC_CUBE), point) && !(flags & MK_CONTROL)) {
            EditSettings().currentBrushColour = CubeColourAt(point);
            RestoreVisibleBrush();
            RefreshTarget(Brush);
            UpdateReadout(m_readoutMode, m_activeTarget);
        }
        return;
    }
    if (flags & MK_RBUTTON) {
        if (Contains(Region(IDC_CUBE), point) && !(flags & MK_CONTROL)) {
            EditSettings().currentPenColour = CubeColourAt(point);
            RestoreVisiblePen();
            RefreshTarget(Pen);
            UpdateReadout(m_readoutMode, m_activeTarget);
        }
        return;
    }
    if (IsScreenPick()) {
        plat::gdi::Color colour = 0;
        if (ReadScreenPixel(screen, colour)) {
            // Shown as the target's colour for the read-out only; the target keeps its own.
            const plat::gdi::Color kept = TargetColour(m_activeTarget);
            // UpdateReadout takes no colour argument, so the pixel is put into the target for the
            // length of the call. The order of the three calls matters: without the last one,
            // merely moving the pointer would change the pen or brush.
            SetTargetColour(m_activeTarget, colour);
            UpdateReadout(m_readoutMode, m_activeTarget);
            SetTargetColour(m_activeTarget, kept);
        }
    } else if (IsGradientMode() && CurrentToolId != GradientToolId) {
        m_gradient = 0;
        if (HasWindow())
            PutData();
    }
    // No button is down here, so a drag flag still set means its release never arrived. Clearing
    // the flags stops the next press from continuing an old drag.
    if (m_dragFromPen || m_dragFromBrush)
        Repaint();
    m_dragFromPen = m_dragFromBrush = false;
    m_brushRampDrag = m_penRampDrag = false;
}

// ---- fields, check boxes, keys -----------------------------------------------------------

void CDlgColorSetting::OnChangeValue()
{
    // Writing the fields from code can raise the same change event, so m_puttingData blocks the
    // re-entry. Input that cannot be read from the fields is ignored.
    if (!HasWindow() || m_puttingData || !UpdateData(true))
        return;
    // A change already counting down must not be applied halfway through typing; the timer is
    // armed again at the end with the delay for typed values.
    StopTimer();
    plat::gdi::Color colour = 0;
    switch (m_readoutMode) {
    case 1:
        colour = InvertColor(m_values[0], m_values[1], m_values[2]);
        break;
    case 2: {
        colour = InvertBrightenedColor(m_values[0], m_values[1], m_values[2], m_values[3]);
        // Different CMYK values can give the same colour, so the result is converted back and the
        // fields show that form. They are rewritten only if they differ, which avoids needless
        // updates while typing.
        uint8_t c, m, y, k;
        RgbToCmyk(colour, c, m, y, k);
        if (std::array<uint8_t, 4>{c, m, y, k} != m_values) {
            m_values = {c, m, y, k};
            PutData();
        }
        break;
    }
    default:
        colour = plat::gdi::MakeColor(m_values[0], m_values[1], m_values[2]);
        break;
    }
    // Only the lightness is used; it keeps the position on the ramp in step with the typed colour.
    double hue, lightness, saturation;
    RgbToHls(colour, hue, lightness, saturation);
    if (m_activeTarget == Brush) {
        EditSettings().currentBrushColour = colour;
        m_brushLightness = lightness;
        // Only the colour is flagged here, not the style, so typing a value does not send a new
        // pen or brush style to the selection.
        if (!ColourToolCurrent())
            m_brushPending = true;
    } else {
        EditSettings().currentPenColour = colour;
        m_penLightness = lightness;
        m_penPending = true;
    }
    RefreshTarget(m_activeTarget);
    ArmTimer(TypedApplyDelayMs);
}

void CDlgColorSetting::OnEraseCheck()
{
    UpdateData(true);
}

void CDlgColorSetting::OnScreenPickCheck()
{
    UpdateData(true);
    if (!IsScreenPick() || !HasWindow())
        return;
    // The message tells the user that only colours from the program's own windows can be taken;
    // ReadScreenPixel refuses the rest under Wayland.
    if (OnWayland())
        plat::ui::ShowMessage(
            "Sur cet écran, seules les couleurs des fenêtres du programme peuvent être prises.",
            plat::ui::Buttons::Ok, plat::ui::Icon::Information);
    // Without the grab, moves and the release outside the panel would go to other windows.
    // OnLButtonUp and OnEscape release it again.
    Window()->grabMouse();
}

void CDlgColorSetting::OnGradientCheck()
{
    UpdateData(true);
    if (!IsGradientMode()) {
        SetTool(SelectionToolId);
        return;
    }
    // Checking the box applies the gradient to the selection at once, without pending flags or the
    // timer.
    SetTool(GradientToolId);
    SView* view = GetActiveView();
    if (view && !view->drawingSuspended)
        if (auto* tool = ToolList::FindAs<SToolColGradient>(GradientToolId))
            tool->ApplyToSelection(view);
}

// Leaves one mode per key press, in the order erase, screen pick, gradient. False means there was
// no mode to leave, so the caller can treat the key in its own way.
bool CDlgColorSetting::OnEscape()
{
    if (IsEraseMode()) {
        m_erase = 0;
    } else if (IsScreenPick()) {
        m_screenPick = 0;
        if (HasWindow())
            Window()->releaseMouse();
        // During the pick the read-out followed the pixel under the pointer; setting the same mode
        // again replaces that preview.
        SetReadoutMode(m_readoutMode);
    } else if (IsGradientMode()) {
        m_gradient = 0;
        SetTool(ColourToolId);
    } else {
        return false;
    }
    if (HasWindow())
        PutData();
    return true;
}

// Reads one pixel at a global position. Colour is written only when the result is true.
bool CDlgColorSetting::ReadScreenPixel(plat::Point screen, plat::gdi::Color& colour)
{
    const QPoint global(screen.x, screen.y);
    // The program's own windows can always be read, whatever the display server allows.
    if (QWidget* widget = QApplication::widgetAt(global)) {
        QWidget* top = widget->window();
        const QPoint local = top->mapFromGlobal(global);
        // Grabs from the top-level window, hence the conversion to its coordinates. On a scaled
        // display the 1 by 1 area can yield a larger image, of which the first pixel is used.
        const QImage image = top->grab(QRect(local, QSize(1, 1))).toImage();
        if (!image.isNull()) {
            const QRgb pixel = image.pixel(0, 0);
            colour = plat::gdi::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
            return true;
        }
    }
    // The rest of the screen only where the display server hands its pixels out (X11).
    if (OnWayland())
        return false;
    // No screen contains the point if it lies in a gap between monitors of different sizes.
    QScreen* display = QGuiApplication::screenAt(global);
    if (!display)
        return false;
    // The grab counts from the screen's own corner: on a monitor that begins at x = 1920, global x
    // = 2000 becomes 80.
    const QPoint onDisplay = global - display->geometry().topLeft();
    const QImage image = display->grabWindow(0, onDisplay.x(), onDisplay.y(), 1, 1).toImage();
    if (image.isNull())
        return false;
    const QRgb pixel = image.pixel(0, 0);
    colour = plat::gdi::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
    return true;
}

// ---- palette edits -----------------------------------------------------------------------

void CDlgColorSetting::RunNameDialog(plat::gdi::Color colour)
{
    PalInfo entry;
    entry.colour = colour;
    entry.group = UserGroup;
    // The palette receives a copy. That is why the typed name is later set twice, on the stored
    // entry and on the local one that goes to the frame.
    m_palette.push_back(entry);
    CDlgGetString dialog("", 0, Window());
    if (dialog.DoModal() == plat::ui::Dialog::IDOK) {
        // The typed name belongs to the new entry of the panel as well as to the frame's copy.
        m_palette.back().name = dialog.text;
        // The check box decides whether the entry also goes into the active frame's palette; the
        // default palette is saved then even if there is no frame.
        if (dialog.checked) {
            if (FrameBlock* frame = ActiveFrame()) {
                entry.name = dialog.text;
                frame->documentPalette.push_back(entry);
            }
            SaveAsDefaultPalette();
        }
    }
    AfterPaletteGrew();
}

// Removes the entry under the point and returns true only if one was hit. It searches in the same
// order as HitTestSwatch, so the swatch erased is the one a click would pick.
bool CDlgColorSetting::EraseSwatchAt(plat::Point point)
{
    int n = static_cast<int>(m_palette.size()) - m_page * PageSize;
    if (n <= 0)
        return false;
    n = std::min(n, PageSize);
    for (int k = n - 1; k >= 0; --k) {
        if (!Contains(SwatchRect(k), point))
            continue;
        m_palette.erase(m_palette.begin() + m_page * PageSize + k);
        // Erasing the only entry of the last page would leave an empty page on show. With one full
        // page plus one entry, removing that entry on page 1 makes the start of the page equal to
        // the size, so the panel steps back to page 0.
        if (m_page > 0 && m_page * PageSize >= static_cast<int>(m_palette.size()))
            --m_page;
        return true;
    }
    return false;
}

void CDlgColorSetting::AddDocumentColors(bool replace)
{
    SView* view = GetActiveView();
    if (!view || !view->GetDocument())
        return;
    // The colours are gathered before the palette is touched, so a selection that yields none
    // leaves it as it was, even when replacing.
    std::vector<uint32_t> colours;
    view->CollectSelectionColors(colours, true, true);
    if (colours.empty())
        return;
    if (replace)
        m_palette.clear();
    for (uint32_t colour : colours) {
        // Tested inside the loop, after the earlier colours have been added, so the check can take
        // them into account.
        if (!IsNewColor(colour))
            continue;
        PalInfo entry;
        entry.colour = colour;
        entry.group = UserGroup;
        m_palette.push_back(std::move(entry));
    }
    AfterPaletteGrew();
}

// The colour is written to the application's settings even when no view is there to show it.
void CDlgColorSetting::SetPageColor(plat::gdi::Color colour)
{
    plat::Profile::Application().WriteUInt("Preference", "PageC", colour);
    if (SView* view = GetActiveView())
        view->SetPageColor(colour);
}

// ---- following the selection -------------------------------------------------------------

void CDlgColorSetting::SyncWithSelection(SView* view)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    int counted = 0;
    plat::gdi::Color penColour = 0;
    plat::gdi::Color fillColour = 0;
    bool penVisible = false;
    bool fillVisible = false;
    for (auto& element : doc->elements) {
        // Objects skipped here do not count, so one shape selected together with a picture is
        // still treated as a single selection.
        if (element->m_deleted || !element->IsSelected() || element->IsPicture() || element->IsBitmap() ||
            element->IsRegistre())
            continue;
        // A text line can hold several colours; its first character stands for the whole.
        if (ETextLine* line = element->GetTextLine()) {
            penColour = line->GetCharacterPenColor(0);
            fillColour = line->GetCharacterBrushColor(0);
        } else {
            penColour = element->GetPenColor();
            fillColour = element->GetBrushColor();
        }
        penVisible = !element->IsPenNull();
        fillVisible = !element->IsBrushNull();
        // Two objects already settle that there is no single answer, so the rest need not be
        // visited.
        if (++counted == 2)
            break;
    }
    if (counted != 1)
        return;
    SetPenVisible(penVisible);
    // The setter above changes only the flag and the display, so the style is set separately. An
    // invisible pen gets the null style while the remembered one stays ready for later.
    EditSettings().currentPenStyle = penVisible ? m_savedPenStyle : plat::gdi::pen::Null;
    SetBrushVisible(fillVisible);
    EditSettings().CurrentBrushStyle = fillVisible ? m_savedBrushStyle : plat::gdi::brush::Null;
    EditSettings().currentPenColour = penColour;
    RefreshTarget(Pen);
    EditSettings().currentBrushColour = fillColour;
    RefreshTarget(Brush);
    UpdateReadout(m_readoutMode, m_activeTarget);
}

void CDlgColorSetting::SetPenVisible(bool visible)
{
    m_penTransparent = !visible;
    Repaint();
}

void CDlgColorSetting::SetBrushVisible(bool visible)
{
    m_brushTransparent = !visible;
    Repaint();
}

// Stores the style that RestoreVisiblePen brings back. A null style is replaced by solid, since
// restoring null would leave the pen invisible while the panel shows it as visible.
void CDlgColorSetting::RememberPenStyle()
{
    m_savedPenStyle = CurrentSettings().currentPenStyle == plat::gdi::pen::Null
                          ? plat::gdi::pen::Solid
                          : CurrentSettings().currentPenStyle;
}

// The same rule for the brush: what is remembered is never the null style, so turning the brush
// back on gives a visible fill.
void CDlgColorSetting::RememberBrushStyle()
{
    m_savedBrushStyle = CurrentSettings().CurrentBrushStyle == plat::gdi::brush::Null
                            ? plat::gdi::brush::Solid
                            : CurrentSettings().CurrentBrushStyle;
}
