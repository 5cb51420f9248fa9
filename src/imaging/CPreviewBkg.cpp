/*
 * Shows a background effect in a preview window. Create makes the window, SetEffect stores the
 * settings and Invalidate asks for a repaint; each repaint fills the client area with a palette
 * colour and then paints the stored effect over it.
 */
#include "imaging/CPreviewBkg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/BufferView.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>

namespace gdi = plat::gdi;

// The window itself: a back-buffer surface that erases and paints through its owner.
class CPreviewBkg::Pane {
public:
    // The renderer holds on to the owner and to this Pane, so the surface must outlive neither;
    // the destructor deletes it.
    Pane(CPreviewBkg& owner, QWidget* parent, const IRect& rect)
    {
        surface = new plat::ui::BufferView(parent);
        surface->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        surface->SetRenderer([&owner, this](gdi::DC& dc, const plat::Rect&) {
            const IRect client{0, 0, surface->width(), surface->height()};
            owner.OnEraseBkgnd(dc, client);
            owner.OnPaint(dc, client);
        });
        surface->show();
    }
    ~Pane() { delete surface.data(); }

    // Turns null when the parent widget deletes the surface first, so the destructor does not free
    // it a second time.
    QPointer<plat::ui::BufferView> surface;
};

CPreviewBkg::CPreviewBkg() = default;
CPreviewBkg::~CPreviewBkg() = default;

void CPreviewBkg::Create(QWidget* parent, const IRect& rect)
{
    // The old window goes first, and none replaces it when there is neither a parent nor an
    // application object.
    m_pane.reset();
    if (parent || QApplication::instance())
        m_pane = std::make_unique<Pane>(*this, parent, rect);
}

// Only stores the values: a window already showing takes them up at its next repaint.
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
    // The parent's window colour makes unpainted parts match what surrounds the preview; without a
    // window or parent the application's palette serves.
    QPalette palette = QApplication::palette();
    if (QWidget* window = Window(); window && window->parentWidget())
        palette = window->parentWidget()->palette();
    const QColor colour = palette.color(QPalette::Window);
    dc.FillSolidRect({client.left, client.top, client.right, client.bottom},
                     gdi::MakeColor(colour.red(), colour.green(), colour.blue()));
}

void CPreviewBkg::Invalidate()
{
    // Does nothing before Create or once the parent has deleted the surface.
    if (m_pane && m_pane->surface) {
        m_pane->surface->Invalidate();
        m_pane->surface->update();
    }
}

QWidget* CPreviewBkg::Window() const
{
    return m_pane ? m_pane->surface.data() : nullptr;
}
