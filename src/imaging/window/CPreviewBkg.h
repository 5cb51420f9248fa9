#pragma once
// The small preview window of the presentation background sheet: it paints the background
// chosen on the sheet's pages into its client area, so that the user sees the effect while
// choosing it. The sheet sets the parameters and invalidates the pane itself.

#include "geometry/GeoTypes.h"
#include "platform/imaging/Background.h"

#include <cstdint>
#include <memory>

class QWidget;

namespace plat::gdi {
class DC;
}

class CPreviewBkg {
public:
    // Control id of the pane in the sheet.
    static constexpr int ControlId = 4096;

    // Type 1002 from white to black in 256 steps, effect 8003, grain 150, delay 10, pass and
    // passes 1, opaque, wand 1 pixel wide in dark red, copied onto the window.
    CPreviewBkg();
    ~CPreviewBkg();
    CPreviewBkg(const CPreviewBkg&) = delete;
    CPreviewBkg& operator=(const CPreviewBkg&) = delete;

    // Makes the pane as a visible child of `parent` at `rect` (parent's client pixels); the
    // sheet registers Window() under ControlId. Without a screen, the pane has no window and
    // tests paint it through OnPaint.
    void Create(QWidget* parent, const IRect& rect);

    // Stores the fourteen parameters, in the order of the background record; no repaint.
    void SetEffect(int32_t style, int32_t baseColor, int32_t secondColor, int32_t steps, int32_t effect,
                   int32_t grain, int32_t delay, int32_t pass, int32_t passes, int32_t transparent,
                   int32_t transparentColor, int32_t wandWidth, int32_t wandColor, int32_t rasterOperation);
    const plat::imaging::BackgroundEffect& Effect() const { return m_effect; }

    // Paints the effect over the client rectangle.
    void OnPaint(plat::gdi::DC& dc, const IRect& client) const;
    // Fills the client rectangle with the dialog background of the parent window.
    void OnEraseBkgnd(plat::gdi::DC& dc, const IRect& client) const;
    // Paints the pane again from the parameters now stored: with a transition effect the new
    // background comes in over what the pane showed, one step every `delay` milliseconds.
    void Invalidate();

    // The transition: its steps (grain-sized bands or cells for each pass), whether it plays,
    // the step shown, and one step on (what the timer does). A step past the last shows the
    // finished background and ends the transition.
    int TransitionSteps() const;
    bool IsPlaying() const;
    int CurrentStep() const;
    int TimerInterval() const;
    void StepTransition();
    // Whether the pixel (x, y) of a width x height pane shows the new background at that step
    // of the transition; `wand` is set where the wand is drawn, ahead of what came in.
    static bool IsRevealed(const plat::imaging::BackgroundEffect& effect, int step, int width, int height, int x,
                           int y, bool* wand = nullptr);
    static int StepsFor(const plat::imaging::BackgroundEffect& effect, int width, int height);

    // The window, null before Create or when there is no screen.
    QWidget* Window() const;

private:
    class Pane;
    struct Transition;

    plat::imaging::BackgroundEffect m_effect;
    std::unique_ptr<Pane> m_pane;
    std::shared_ptr<Transition> m_transition;
};
