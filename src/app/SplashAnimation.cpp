#include "app/SplashAnimation.h"

#include <QLineF>
#include <QPainter>

#include <cmath>

namespace {

constexpr int CycleMs = 4000;    // one cut and weed
constexpr double CutShare = 0.7; // of the cycle, the knife's part
constexpr int FrameMs = 33;

} // namespace

SplashAnimation::SplashAnimation(QWidget* parent) : QWidget(parent)
{
    timer_.setInterval(FrameMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { update(); });
}

void SplashAnimation::Play()
{
    clock_.start();
    timer_.start();
}

void SplashAnimation::Stop()
{
    timer_.stop();
}

double SplashAnimation::Phase() const
{
    if (!clock_.isValid())
        return 0.0;
    return static_cast<double>(clock_.elapsed() % CycleMs) / CycleMs;
}

void SplashAnimation::resizeEvent(QResizeEvent*)
{
    BuildLettering();
}

void SplashAnimation::BuildLettering()
{
    QFont font("DejaVu Sans", 10, QFont::Bold);
    font.setPixelSize(std::max(8, height() / 3));
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Calquerix"));
    const QRectF box = text.boundingRect();
    const double fit = box.width() > 0 ? std::min(1.0, width() * 0.9 / box.width()) : 1.0;
    QTransform place;
    place.translate(width() / 2.0, height() / 2.0);
    place.scale(fit, fit);
    place.translate(-box.center().x(), -box.center().y());
    lettering_ = place.map(text);
    outlines_ = lettering_.toSubpathPolygons();
    length_ = 0.0;
    for (const QPolygonF& outline : outlines_)
        for (qsizetype i = 1; i < outline.size(); ++i)
            length_ += QLineF(outline[i - 1], outline[i]).length();
}

void SplashAnimation::paintEvent(QPaintEvent*)
{
    if (outlines_.isEmpty())
        BuildLettering();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(245, 245, 240));
    const double phase = Phase();
    const QColor vinyl(200, 30, 45);

    if (phase >= CutShare) {
        // Weeding: the cut letters stay on the backing sheet.
        const double weed = (phase - CutShare) / (1.0 - CutShare);
        p.setPen(Qt::NoPen);
        p.setBrush(vinyl);
        p.setOpacity(std::min(1.0, weed * 2.0));
        p.drawPath(lettering_);
        return;
    }

    // The knife follows the outlines; what it has cut shows as a thin line.
    double left = length_ * phase / CutShare;
    QPointF knife;
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    for (const QPolygonF& outline : outlines_) {
        for (qsizetype i = 1; i < outline.size() && left > 0.0; ++i) {
            const QLineF segment(outline[i - 1], outline[i]);
            if (segment.length() <= left) {
                p.drawLine(segment);
                left -= segment.length();
                knife = segment.p2();
            } else {
                knife = segment.pointAt(left / segment.length());
                p.drawLine(QLineF(segment.p1(), knife));
                left = 0.0;
            }
        }
        if (left <= 0.0)
            break;
    }
    // The knife holder over the cut.
    p.setBrush(QColor(90, 90, 100));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(knife.x() - 4, knife.y() - 22, 8, 20), 2, 2);
    p.setBrush(QColor(200, 200, 210));
    QPolygonF blade;
    blade << QPointF(knife.x() - 2, knife.y() - 3) << QPointF(knife.x() + 2, knife.y() - 3) << knife;
    p.drawPolygon(blade);
}
