#include "cutting/window/IDPATHTOPOINT.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogUnits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A curved path with drill points at an equal distance along it and that distance marked
// between the first two: what the dialog's values make of a selected path.
QPixmap DrillPointsPicture()
{
    const QSize size(plat::ui::DialogUnits::ToPixelsX(170), plat::ui::DialogUnits::ToPixelsY(86));
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath path(QPointF(0.08 * w, 0.7 * h));
    path.cubicTo(QPointF(0.3 * w, 0.05 * h), QPointF(0.6 * w, 1.0 * h), QPointF(0.92 * w, 0.3 * h));
    painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    painter.drawPath(path);
    constexpr int Points = 9;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double radius = std::max(2.0, h / 40.0);
    for (int k = 0; k < Points; ++k)
        painter.drawEllipse(path.pointAtPercent(path.percentAtLength(path.length() * k / (Points - 1))),
                            radius, radius);
    const QPointF a = path.pointAtPercent(0.0);
    const QPointF b = path.pointAtPercent(path.percentAtLength(path.length() / (Points - 1)));
    painter.setPen(QPen(Qt::darkRed, 1));
    // The distance as a dimension line above the two points.
    const double level = std::min(a.y(), b.y()) - h / 8.0;
    painter.drawLine(QPointF(a.x(), level), QPointF(b.x(), level));
    painter.drawLine(a, QPointF(a.x(), level - 3.0));
    painter.drawLine(b, QPointF(b.x(), level - 3.0));
    return picture;
}

} // namespace

IDPATHTOPOINT::IDPATHTOPOINT(QWidget* parent) : Dialog(IDD, "Convertir chemin en point.", 365, 105, parent) {}

void IDPATHTOPOINT::BuildControls()
{
    auto* row = new QHBoxLayout(Content());
    auto* column = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(MakeLabel("Distance entre chaque point :"), MakeEdit(IDC_DISTANCE));
    form->addRow(MakeLabel("Nombre de passe:"), MakeEdit(IDC_PASSES));
    form->addRow(MakeLabel("Profondeur:"), MakeEdit(IDC_DEPTH));
    column->addLayout(form);
    column->addStretch(1);
    column->addLayout(MakeOkCancel("OK", "Cancel"));
    row->addLayout(column);
    QLabel* picture = MakePicture(IDC_PICTURE, "");
    picture->setPixmap(DrillPointsPicture());
    row->addWidget(picture);
}

void IDPATHTOPOINT::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_DISTANCE, distance);
    dx.Text(IDC_PASSES, passes);
    dx.Text(IDC_DEPTH, depth);
}

void IDPATHTOPOINT::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 7, 3);
}
