/*
 * Gives the effect pages their placing, mouse and drawing helpers. The layout object converts
 * dialog units to pixels, and its hidden and disabled variants place the control first and then
 * change its state. The mouse watcher is an event filter that turns left button events of one
 * window into virtual calls and lets the events travel on. Colours are passed as 0x00BBGGRR, with
 * red in the lowest byte.
 */
#include "imaging/window/EffectPageParts.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogUnits.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr uint32_t Grey = 0x808080;
constexpr uint32_t White = 0xFFFFFF;

} // namespace

void EffectPageLayout::operator()(QWidget* control, int x, int y, int width, int height)
{
    using plat::ui::DialogUnits;
    control->setGeometry(DialogUnits::ToPixelsX(x), DialogUnits::ToPixelsY(y), DialogUnits::ToPixelsX(width),
                         DialogUnits::ToPixelsY(height));
    // The pages' boxes were measured for a narrower face: a button or check box whose text
    // does not fit its box takes a smaller size of the font rather than losing letters.
    if (qobject_cast<QAbstractButton*>(control))
        plat::ui::FitTextToWidth(control);
}

void EffectPageLayout::Hidden(QWidget* control, int x, int y, int width, int height)
{
    (*this)(control, x, y, width, height);
    // The control is disabled as well as hidden, so making it visible later does not by itself
    // make it usable.
    control->setEnabled(false);
    control->setVisible(false);
}

void EffectPageLayout::Disabled(QWidget* control, int x, int y, int width, int height)
{
    (*this)(control, x, y, width, height);
    control->setEnabled(false);
}

plat::Rect EffectPageLayout::ClientRect(QWidget* control)
{
    // geometry() is relative to the control's parent. Right and bottom are computed from the size
    // because QRect::right() is one less than left plus width, while Contains takes these edges as
    // exclusive.
    const QRect area = control->geometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

uint32_t EffectPageLayout::PixelAt(QWidget* window, int x, int y)
{
    if (!window || x < 0 || y < 0 || x >= window->width() || y >= window->height())
        return 0;
    const QRgb pixel = window->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0);
    // QRgb keeps red in the higher byte, so the parts are put together anew: red 0x12, green 0x34
    // and blue 0x56 give 0x563412.
    return static_cast<uint32_t>(qRed(pixel)) | static_cast<uint32_t>(qGreen(pixel)) << 8 |
           static_cast<uint32_t>(qBlue(pixel)) << 16;
}

void EffectPageMouse::Watch(QWidget* window)
{
    // The parent does two jobs: it owns the watcher, and eventFilter compares the watched object
    // with it.
    setParent(window);
    window->installEventFilter(this);
}

bool EffectPageMouse::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != parent() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // A press or release names its button in button(). A move reports no button there, so the held
    // ones are read from buttons().
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        Press(at.x(), at.y());
    else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
        Move(at.x(), at.y());
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        Release(at.x(), at.y());
    // Returning false leaves the event to the window's usual handling.
    return false;
}

void PaintSwatch(plat::gdi::DC& dc, const plat::Rect& swatch, uint32_t colour)
{
    if (swatch.right <= swatch.left || swatch.bottom <= swatch.top)
        return;
    // The two frames lie outside the swatch: one from 10 to 50 gets frames from 9 to 51 and from 8
    // to 52.
    for (int out = 1; out <= 2; ++out)
        dc.Draw3dRect({swatch.left - out, swatch.top - out, swatch.right + out, swatch.bottom + out}, White,
                      Grey);
    const plat::gdi::PenRecord outline{plat::gdi::pen::Solid, 1, 0, Grey};
    const plat::gdi::PenRecord oldPen = dc.SelectPen(outline);
    const plat::gdi::BrushRecord oldBrush = dc.SelectBrush({plat::gdi::brush::Solid, colour, 0});
    dc.Rectangle(swatch);
    // The caller's pen and brush go back, so the context leaves with the tools it came with.
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

QIcon CornerIcon(int type)
{
    QPixmap picture(20, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap,
                        type == 0 ? Qt::MiterJoin : (type == 1 ? Qt::BevelJoin : Qt::RoundJoin)));
    // Only the middle point has a join, and that is where the three pictures differ.
    const QPoint corner[] = {QPoint(3, 14), QPoint(10, 3), QPoint(17, 14)};
    painter.drawPolyline(corner, 3);
    return QIcon(picture);
}
