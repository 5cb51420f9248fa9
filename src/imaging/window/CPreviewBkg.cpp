/*
 * Shows a background in a small pane and plays the transition from the old picture to the new one.
 * SetEffect stores the settings; Invalidate then captures the pane, paints the finished background
 * off screen and starts a timer. A tick moves the step on and asks for a repaint, and the pane's
 * renderer composes that step pixel by pixel through IsRevealed. m_transition is the shared state:
 * while it is null, the renderer erases and paints the plain background. SweepOf serves both the
 * step count and the reveal test, which keeps the two in agreement.
 */
#include "imaging/window/CPreviewBkg.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/ui/BufferView.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gdi = plat::gdi;

namespace {

// A code with no case in SweepOf yields an empty sweep, so its background appears without a
// transition.
constexpr int NoEffect = 1000;
constexpr int LeftToRight = 2000, RightToLeft = 2001, TopToBottom = 2002, BottomToTop = 2004;
constexpr int TopLeftToBottomRight = 2005, BottomLeftToTopRight = 2006, TopRightToBottomLeft = 2007,
              BottomRightToTopLeft = 2008;
constexpr int HalfCircleLeftRight = 2011, HalfCircleRightLeft = 6427, CircleInside = 6428, CircleOutside = 19036;
constexpr int Clockwise = 7246, Explode = 7249, Implode = 7250, PushLeft = 7257;
// The clockwise sweep turns in this many steps.
constexpr int ClockwiseSteps = 36;

// Pixel positions are divided by the grain, so it must not fall to 0.
int GrainOf(const plat::imaging::BackgroundEffect& e)
{
    return std::clamp(e.grain, 1, 256);
}

// The passes split the cells: each pass brings in every n-th of them.
int PassesOf(const plat::imaging::BackgroundEffect& e)
{
    // With pass 2 and passes 5 there are 5 - 2 + 1 = 4 passes. The lower limit of 1 keeps the
    // modulo in IsRevealed valid; pushing moves the picture as a whole and has no cells to split.
    return e.effect == PushLeft ? 1 : std::clamp(e.passes - e.pass + 1, 1, 16);
}

// Rounds up so that a partial cell at the edge counts: 100 pixels at grain 16 make 7 cells.
int Cells(int pixels, int grain)
{
    return std::max(1, (pixels + grain - 1) / grain);
}

// Where the cell of the pixel comes in along the effect's sweep, and how long the sweep is, in
// steps; a length of 0 for an effect that shows the background at once.
struct Sweep {
    // Runs from 0 to length - 1; a cell comes in once the front has gone past its position.
    int position = 0;
    int length = 0;
};

// The length depends on the pane's size and the grain but not on x and y, which StepsFor relies
// on.
Sweep SweepOf(int code, int grain, int width, int height, int x, int y)
{
    const int cx = x / grain, cy = y / grain;
    const int cellsX = Cells(width, grain), cellsY = Cells(height, grain);
    const double midX = width / 2.0, midY = height / 2.0;
    // Positions round down and the length rounds up plus one, so the farthest pixel still fits. In
    // a pane of 100 by 100 at grain 10, the largest distance from the centre is 70.7: the length
    // is 9 and the corner's position is 7.
    const auto byDistance = [grain](double distance, double largest) {
        return Sweep{static_cast<int>(distance / grain), static_cast<int>(std::ceil(largest / grain)) + 1};
    };
    switch (code) {
    case LeftToRight:
        return {cx, cellsX};
    case RightToLeft:
    case PushLeft:
        return {cellsX - 1 - cx, cellsX};
    case TopToBottom:
        return {cy, cellsY};
    case BottomToTop:
        return {cellsY - 1 - cy, cellsY};
    case TopLeftToBottomRight:
        // Cells on one diagonal share a sum and come in together. With 10 by 8 cells the sums run
        // from 0 to 16, hence a length of 17.
        return {cx + cy, cellsX + cellsY - 1};
    case BottomLeftToTopRight:
        return {cx + cellsY - 1 - cy, cellsX + cellsY - 1};
    case TopRightToBottomLeft:
        return {cellsX - 1 - cx + cy, cellsX + cellsY - 1};
    case BottomRightToTopLeft:
        return {cellsX - 1 - cx + cellsY - 1 - cy, cellsX + cellsY - 1};
    case HalfCircleLeftRight:
        return byDistance(std::hypot(x, y - midY), std::hypot(width, midY));
    case HalfCircleRightLeft:
        return byDistance(std::hypot(width - x, y - midY), std::hypot(width, midY));
    case CircleInside:
        return byDistance(std::hypot(x - midX, y - midY), std::hypot(midX, midY));
    case CircleOutside: {
        Sweep s = byDistance(std::hypot(x - midX, y - midY), std::hypot(midX, midY));
        // The same distances counted backwards, so that the corners come in first and the centre
        // last.
        s.position = s.length - 1 - s.position;
        return s;
    }
    case Clockwise: {
        // From twelve o'clock round to the right.
        double angle = std::atan2(x - midX, midY - y);
        // atan2 gives negative angles for the left half; adding a full turn puts them after the
        // right half. Nine o'clock goes from -90 to 270 degrees, about step 27 of 36.
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        // The min catches an angle that rounds up to the full turn, which would otherwise give
        // step 36.
        return {std::min(ClockwiseSteps - 1, static_cast<int>(angle / (2 * std::numbers::pi) * ClockwiseSteps)),
                ClockwiseSteps};
    }
    case Explode:
    case Implode: {
        const int length = Cells(std::max(width, height) / 2 + 1, grain) + 1;
        // The larger of the two relative distances from the centre, near 0 in the middle and near
        // 1 at an edge, so the front is a rectangle with the pane's proportions. Halves are added
        // to measure from pixel centres, and the divisors are kept at 1 or more for tiny panes.
        const double reach = std::max(std::abs(x + 0.5 - midX) / std::max(midX, 1.0),
                                      std::abs(y + 0.5 - midY) / std::max(midY, 1.0));
        const int position = std::min(length - 1, static_cast<int>(reach * (length - 1)));
        return {code == Explode ? position : length - 1 - position, length};
    }
    default:
        return {};
    }
}

// IsRevealed places the wand by treating whatever is not one of the first two codes as top to
// bottom. An effect added here needs its own branch there.
bool UsesWand(int code)
{
    return code == LeftToRight || code == RightToLeft || code == TopToBottom;
}

} // namespace

static void ComposeFrame(QImage& buffer, const plat::imaging::BackgroundEffect& effect, const QImage& before,
                         const QImage& after, int step);

// A transition under way: what the pane showed before, the finished background, the step
// shown and the timer that moves it on.
struct CPreviewBkg::Transition {
    QImage before;
    QImage after;
    int step = 0;
    int steps = 0;
    QPointer<QTimer> timer; // owned by the pane's window
    // The pointer is null if the window has already deleted its timer. deleteLater is needed
    // because the last step drops the transition from within the timer's own timeout.
    ~Transition()
    {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
};

// The window itself: a back-buffer surface that erases and paints through its owner.
class CPreviewBkg::Pane {
public:
    // The renderer keeps a reference to the owner and the pane's own address, so the pane must
    // stay where it is and must not outlive the owner.
    Pane(CPreviewBkg& owner, QWidget* parent, const IRect& rect)
    {
        surface = new plat::ui::BufferView(parent);
        surface->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        surface->SetRenderer([&owner, this](gdi::DC& dc, const plat::Rect&) {
            const IRect client{0, 0, surface->width(), surface->height()};
            if (const auto& transition = owner.m_transition) {
                QImage& buffer = surface->Buffer();
                // ComposeFrame writes 4-byte QRgb pixels straight into the scan lines. A buffer in
                // another format gets the plain background instead.
                if (buffer.format() == QImage::Format_RGB32 || buffer.format() == QImage::Format_ARGB32 ||
                    buffer.format() == QImage::Format_ARGB32_Premultiplied) {
                    ComposeFrame(buffer, owner.m_effect, transition->before, transition->after, transition->step);
                    return;
                }
            }
            owner.OnEraseBkgnd(dc, client);
            owner.OnPaint(dc, client);
        });
        surface->show();
    }
    // A Qt parent may have deleted the surface first; the QPointer is then null and the delete
    // does nothing.
    ~Pane() { delete surface.data(); }

    QPointer<plat::ui::BufferView> surface;
};

CPreviewBkg::CPreviewBkg() = default;
CPreviewBkg::~CPreviewBkg() = default;

void CPreviewBkg::Create(QWidget* parent, const IRect& rect)
{
    m_pane.reset();
    // A widget cannot be built without an application object. The pane then stays null, which
    // Window and Invalidate allow for.
    if (parent || QApplication::instance())
        m_pane = std::make_unique<Pane>(*this, parent, rect);
}

void CPreviewBkg::SetEffect(int32_t style, int32_t baseColor, int32_t secondColor, int32_t steps,
                            int32_t effect, int32_t grain, int32_t delay, int32_t pass, int32_t passes,
                            int32_t transparent, int32_t transparentColor, int32_t wandWidth,
                            int32_t wandColor, int32_t rasterOperation)
{
    m_effect.style = style;
    m_effect.baseColor = static_cast<gdi::Color>(baseColor);
    m_effect.secondColor = static_cast<gdi::Color>(secondColor);
    m_effect.steps = steps;
    m_effect.effect = effect;
    m_effect.grain = grain;
    m_effect.delay = delay;
    m_effect.pass = pass;
    m_effect.passes = passes;
    m_effect.transparent = transparent;
    m_effect.transparentColor = static_cast<gdi::Color>(transparentColor);
    m_effect.wandWidth = wandWidth;
    m_effect.wandColor = static_cast<gdi::Color>(wandColor);
    m_effect.rasterOperation = static_cast<uint32_t>(rasterOperation);
}

void CPreviewBkg::OnPaint(gdi::DC& dc, const IRect& client) const
{
    // A style the painter does not know leaves the erased background; the result is not used.
    plat::imaging::PaintBackgroundEffect(dc, m_effect,
                                         {client.left, client.top, client.right, client.bottom});
}

void CPreviewBkg::OnEraseBkgnd(gdi::DC& dc, const IRect& client) const
{
    QPalette palette = QApplication::palette();
    // Takes the parent's window colour so that uncovered parts of the pane match their
    // surroundings; the application palette serves when there is no parent.
    if (QWidget* window = Window(); window && window->parentWidget())
        palette = window->parentWidget()->palette();
    const QColor colour = palette.color(QPalette::Window);
    dc.FillSolidRect({client.left, client.top, client.right, client.bottom},
                     gdi::MakeColor(colour.red(), colour.green(), colour.blue()));
}

void CPreviewBkg::Invalidate()
{
    if (!m_pane || !m_pane->surface)
        return;
    plat::ui::BufferView& surface = *m_pane->surface;
    // Dropping the old transition stops its timer, so two timers do not step the same pane.
    m_transition.reset();
    const int width = surface.width(), height = surface.height();
    const int steps = StepsFor(m_effect, width, height);
    if (steps > 0 && width > 0 && height > 0) {
        auto transition = std::make_shared<Transition>();
        // What the pane shows now, and the background it ends on.
        surface.Render();
        // A deep copy, since the coming frames are written into this same buffer.
        transition->before = surface.Buffer().copy();
        // Both pictures must have the pane's size for the frames to line up, so a buffer of
        // another size is replaced by plain window colour.
        if (transition->before.size() != QSize(width, height)) {
            transition->before = QImage(width, height, QImage::Format_RGB32);
            transition->before.fill(QApplication::palette().color(QPalette::Window));
        }
        auto dc = gdi::DC::CreateRaster(width, height);
        const IRect client{0, 0, width, height};
        OnEraseBkgnd(*dc, client);
        OnPaint(*dc, client);
        // Converted because ComposeFrame reads its pixels as QRgb. Painting the background once
        // here leaves the frames with nothing but pixels to pick.
        transition->after = dc->impl().image->convertToFormat(QImage::Format_RGB32);
        transition->steps = steps;
        transition->timer = new QTimer(&surface);
        // With an interval of 0 the timer fires whenever the event loop has nothing else to do.
        transition->timer->setInterval(std::max(0, m_effect.delay));
        QObject::connect(transition->timer, &QTimer::timeout, &surface, [this] { StepTransition(); });
        transition->timer->start();
        // In place before the repaint is requested, so that the renderer starts from step 0 and
        // not from the finished background.
        m_transition = transition;
    }
    surface.Invalidate();
    surface.update();
}

int CPreviewBkg::StepsFor(const plat::imaging::BackgroundEffect& effect, int width, int height)
{
    if (effect.effect == NoEffect || width <= 0 || height <= 0)
        return 0;
    // Pixel 0, 0 stands for the whole pane. Left to right over 100 pixels at grain 10 gives 10
    // positions, and 3 passes make 30 steps.
    const Sweep sweep = SweepOf(effect.effect, GrainOf(effect), width, height, 0, 0);
    return sweep.length * PassesOf(effect);
}

bool CPreviewBkg::IsRevealed(const plat::imaging::BackgroundEffect& effect, int step, int width, int height, int x,
                             int y, bool* wand)
{
    if (wand)
        *wand = false;
    const int grain = GrainOf(effect);
    const Sweep sweep = SweepOf(effect.effect, grain, width, height, x, y);
    if (sweep.length <= 0)
        return true;
    const int passes = PassesOf(effect);
    // Deals the cells out to the passes along diagonals: with 3 passes, cell (4, 1) belongs to
    // pass 5 % 3 = 2.
    const int cellPass = (x / grain + y / grain) % passes;
    // With a length of 10, step 24 is pass 2 with its front at 4. A cell of that pass at position
    // 4 waits until step 25, because the test below is strict; for the same reason step 0 reveals
    // nothing.
    const int pass = step / sweep.length;
    const int front = step % sweep.length;
    if (cellPass < pass || (cellPass == pass && sweep.position < front))
        return true;
    // Cells of later passes keep the old picture even where the wand runs. At front 4, grain 10
    // and width 3, a left to right wand covers x 40 to 42 in the cells of the current pass.
    if (wand && UsesWand(effect.effect) && cellPass == pass && step < sweep.length * passes) {
        // The wand runs along the front, on the side still to come in.
        const int along = effect.effect == LeftToRight    ? x - front * grain
                          : effect.effect == RightToLeft ? (width - 1 - x) - front * grain
                                                          : y - front * grain;
        *wand = along >= 0 && along < std::max(1, effect.wandWidth);
    }
    return false;
}

int CPreviewBkg::TransitionSteps() const
{
    return m_transition ? m_transition->steps : 0;
}

bool CPreviewBkg::IsPlaying() const
{
    return m_transition != nullptr;
}

int CPreviewBkg::CurrentStep() const
{
    return m_transition ? m_transition->step : 0;
}

int CPreviewBkg::TimerInterval() const
{
    return m_transition && m_transition->timer ? m_transition->timer->interval() : 0;
}

void CPreviewBkg::StepTransition()
{
    if (!m_transition)
        return;
    // The final step is not composed: with the transition gone, the repaint below goes through the
    // ordinary erase and paint, which shows the whole background.
    if (++m_transition->step >= m_transition->steps)
        m_transition.reset();
    if (m_pane && m_pane->surface) {
        m_pane->surface->Invalidate();
        m_pane->surface->update();
    }
}

// The step of the transition on the pane's buffer.
static void ComposeFrame(QImage& buffer, const plat::imaging::BackgroundEffect& effect, const QImage& before,
                         const QImage& after, int step)
{
    // The buffer can have changed size since the pictures were taken; the smallest common area
    // keeps reads and writes inside all three images.
    const int width = std::min({buffer.width(), before.width(), after.width()});
    const int height = std::min({buffer.height(), before.height(), after.height()});
    const QRgb wandColour = qRgb(gdi::RedOf(effect.wandColor), gdi::GreenOf(effect.wandColor),
                                 gdi::BlueOf(effect.wandColor));
    // Pushing: the new background slides in from the right and pushes the old one out.
    const int pushed = effect.effect == PushLeft ? std::min(width, step * GrainOf(effect)) : 0;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(buffer.scanLine(y));
        const auto* old = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* fresh = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (effect.effect == PushLeft) {
                // At width 100 with 30 pushed, columns 70 to 99 show the new columns 0 to 29, and
                // columns 0 to 69 show the old 30 to 99.
                out[x] = x >= width - pushed ? fresh[x - (width - pushed)] : old[x + pushed];
                continue;
            }
            bool wand = false;
            out[x] = CPreviewBkg::IsRevealed(effect, step, width, height, x, y, &wand) ? fresh[x]
                     : wand                                                            ? wandColour
                                                                                       : old[x];
        }
    }
}

// Null before Create has made a pane, and again once Qt has deleted the widget.
QWidget* CPreviewBkg::Window() const
{
    return m_pane ? m_pane->surface.data() : nullptr;
}
