#include "app/StartPicture.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

const QColor Vinyl(250, 204, 21);
const QColor Ink(236, 240, 245);
const QColor Night(14, 24, 44);

// A sheet with a folded corner, its top-left at the origin, w x h.
QPainterPath Sheet(qreal w, qreal h)
{
    const qreal fold = w * 0.28;
    QPainterPath sheet;
    sheet.moveTo(0, 0);
    sheet.lineTo(w - fold, 0);
    sheet.lineTo(w, fold);
    sheet.lineTo(w, h);
    sheet.lineTo(0, h);
    sheet.closeSubpath();
    return sheet;
}

void DrawNewPage(QPainter& p, const QRectF& box)
{
    const qreal h = box.height() * 0.62;
    const qreal w = h * 0.75;
    p.save();
    p.translate(box.center().x() - w / 2, box.top() + box.height() * 0.12);
    p.setPen(QPen(Night, 1.5));
    p.setBrush(Ink);
    p.drawPath(Sheet(w, h));
    // The plus of a new page, in vinyl.
    p.setPen(QPen(Vinyl.darker(120), w * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w / 2, h * 0.35), QPointF(w / 2, h * 0.75));
    p.drawLine(QPointF(w * 0.3, h * 0.55), QPointF(w * 0.7, h * 0.55));
    p.restore();
}

void DrawOpenDocument(QPainter& p, const QRectF& box)
{
    const qreal h = box.height() * 0.55;
    const qreal w = h * 1.35;
    p.save();
    p.translate(box.center().x() - w / 2, box.top() + box.height() * 0.16);
    // The folder's back, a sheet standing in it with a line of lettering, the front.
    QPainterPath back;
    back.moveTo(0, h * 0.12);
    back.lineTo(w * 0.36, h * 0.12);
    back.lineTo(w * 0.44, h * 0.24);
    back.lineTo(w, h * 0.24);
    back.lineTo(w, h);
    back.lineTo(0, h);
    back.closeSubpath();
    p.setPen(QPen(Night, 1.5));
    p.setBrush(Vinyl.darker(135));
    p.drawPath(back);
    p.save();
    p.translate(w * 0.2, 0);
    p.setBrush(Ink);
    p.drawPath(Sheet(w * 0.55, h * 0.8));
    p.setPen(QPen(Night, h * 0.05, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(w * 0.08, h * (0.3 + 0.13 * line)), QPointF(w * 0.4, h * (0.3 + 0.13 * line)));
    p.restore();
    QPainterPath front;
    front.moveTo(0, h);
    front.lineTo(w * 0.1, h * 0.45);
    front.lineTo(w * 1.05, h * 0.45);
    front.lineTo(w, h);
    front.closeSubpath();
    p.setPen(QPen(Night, 1.5));
    p.setBrush(Vinyl);
    p.drawPath(front);
    p.restore();
}

void DrawTraining(QPainter& p, const QRectF& box)
{
    const qreal r = std::min(box.width(), box.height()) * 0.3;
    const QPointF c(box.center().x(), box.top() + box.height() * 0.16 + r);
    p.save();
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(40, 110, 190));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x() - r * 0.87, c.y() - r * 0.5), QPointF(c.x() + r * 0.87, c.y() - r * 0.5));
    p.drawLine(QPointF(c.x() - r * 0.87, c.y() + r * 0.5), QPointF(c.x() + r * 0.87, c.y() + r * 0.5));
    p.restore();
}

} // namespace

StartPicture::StartPicture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

void StartPicture::SetPlaces(std::vector<Place> places)
{
    places_ = std::move(places);
    update();
}

int StartPicture::PlaceAt(QPoint point) const
{
    for (const Place& place : places_)
        if (place.rect.contains(point))
            return place.id;
    return 0;
}

void StartPicture::Highlight(int id)
{
    if (id == highlighted_)
        return;
    highlighted_ = id;
    setCursor(id != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void StartPicture::mouseMoveEvent(QMouseEvent* event)
{
    const int id = PlaceAt(event->position().toPoint());
    Highlight(id);
    if (onHover)
        onHover(id);
}

void StartPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int id = PlaceAt(event->position().toPoint());
    if (id != 0 && onClick)
        onClick(id);
}

void StartPicture::leaveEvent(QEvent*)
{
    Highlight(0);
}

void StartPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(28, 52, 92));
    sky.setColorAt(1.0, Night);
    p.fillRect(area, sky);

    // The name, weeded out of a sheet of vinyl: the letters, their cut contour dashed around
    // them, as on a cutter's preview.
    QFont font("DejaVu Sans", 10, QFont::Bold);
    font.setPixelSize(static_cast<int>(area.height() * 0.2));
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Calquerix"));
    const QRectF nameBox = name.boundingRect();
    name.translate(area.center().x() - nameBox.center().x(), area.height() * 0.08 - nameBox.top());
    QPainterPathStroker stroker;
    stroker.setWidth(area.height() * 0.035);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath contour = (stroker.createStroke(name) + name).simplified();
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contour);
    p.setPen(Qt::NoPen);
    p.setBrush(Vinyl);
    p.drawPath(name);

    QFont small("DejaVu Sans");
    small.setPixelSize(std::max(9, static_cast<int>(area.height() * 0.045)));
    p.setFont(small);
    p.setPen(Ink);
    const qreal taglineTop = area.height() * 0.08 + nameBox.height() + area.height() * 0.04;
    p.drawText(QRectF(0, taglineTop, area.width(), small.pixelSize() * 1.6), Qt::AlignCenter,
               QStringLiteral("Lettrage, découpe, impression"));

    for (const Place& place : places_) {
        const QRectF box = QRectF(place.rect).adjusted(2, 2, -2, -2);
        const bool lit = place.id == highlighted_;
        p.setPen(QPen(lit ? Vinyl : QColor(255, 255, 255, 60), lit ? 2.0 : 1.0));
        p.setBrush(lit ? QColor(255, 255, 255, 40) : QColor(255, 255, 255, 14));
        p.drawRoundedRect(box, 8, 8);
        switch (place.drawing) {
        case Drawing::NewPage:
            DrawNewPage(p, box);
            break;
        case Drawing::OpenDocument:
            DrawOpenDocument(p, box);
            break;
        case Drawing::Training:
            DrawTraining(p, box);
            break;
        }
        p.setPen(lit ? Vinyl : Ink);
        p.setFont(small);
        p.drawText(
            QRectF(box.left(), box.bottom() - small.pixelSize() * 2.0, box.width(), small.pixelSize() * 1.6),
            Qt::AlignCenter, place.caption);
    }
}
