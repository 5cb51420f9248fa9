#include "dialogs/CDlgRegistre.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace {

// The picture of mark type `type` (1 to 5), as the mark itself is drawn.
QPixmap MarkPicture(int type)
{
    constexpr int Side = 32;
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    const QPointF centre(Side / 2.0, Side / 2.0);
    const double radius = Side / 2.0 - 3;
    const auto polygon = [&](int corners, double inner, double turn) {
        QPolygonF points;
        const int count = inner > 0 ? 2 * corners : corners;
        for (int i = 0; i < count; ++i) {
            const double r = inner > 0 && i % 2 ? inner : radius;
            const double angle = turn + 2 * std::numbers::pi * i / count;
            points << centre + QPointF(r * std::sin(angle), -r * std::cos(angle));
        }
        painter.drawPolygon(points);
    };
    switch (type) {
    case 1:
        painter.drawEllipse(centre, radius, radius);
        break;
    case 2:
        painter.drawRect(QRectF(3, 3, Side - 6, Side - 6));
        break;
    case 3:
        polygon(8, 0, std::numbers::pi / 8);
        break;
    case 4:
        polygon(5, radius * 0.4, 0);
        break;
    default:
        painter.drawLine(QPointF(3, centre.y()), QPointF(Side - 3, centre.y()));
        painter.drawLine(QPointF(centre.x(), 3), QPointF(centre.x(), Side - 3));
        break;
    }
    return pixmap;
}

} // namespace

CDlgRegistre::CDlgRegistre(int32_t type, QWidget* parent)
    : ShadedDialog(IDD, "Sélection du point de registre.", 160, 60, 8, 3, parent), markType(type)
{
}

void CDlgRegistre::BuildControls()
{
    QBoxLayout* column = MakeMainLayout();
    auto* row = new QHBoxLayout;
    const int ids[] = {IDC_SHAPE1, IDC_SHAPE2, IDC_SHAPE3, IDC_SHAPE4, IDC_SHAPE5};
    for (int i = 0; i < 5; ++i) {
        QRadioButton* button = MakeRadio(ids[i], "", i == 0);
        button->setIcon(QIcon(MarkPicture(i + 1)));
        button->setIconSize(QSize(32, 32));
        row->addWidget(button);
    }
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(IDOK, "Accepter", true));
    column->addLayout(buttons);
}

void CDlgRegistre::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The buttons are numbered from 0; the mark types from 1.
    int index = markType - 1;
    dx.Radio({IDC_SHAPE1, IDC_SHAPE2, IDC_SHAPE3, IDC_SHAPE4, IDC_SHAPE5}, index);
    markType = index + 1;
}
