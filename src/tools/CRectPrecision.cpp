/*
 * Turns a typed corner, height and length into a closed path in the document. OnAdd checks the
 * fields, converts them to whole document coordinates, hands the path to the document and then
 * fills and draws it through a plain pointer.
 */
#include "tools/CRectPrecision.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "view/SView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <memory>

CRectPrecision::CRectPrecision() : PrecisionPage(IDD, "Rectangle", 289, 79, true)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
}

void CRectPrecision::BuildControls()
{
    auto* row = new QHBoxLayout(Content());
    row->addWidget(MakePointGroup("Coin inférieur gauche", IDC_X, IDC_Y));
    for (const auto& [title, id] :
         {std::pair{"Hauteur", int(IDC_HEIGHT)}, std::pair{"Longueur", int(IDC_LENGTH)}}) {
        QGroupBox* group = MakeGroup(title);
        (new QHBoxLayout(group))->addWidget(MakeEdit(id));
        row->addWidget(group);
    }
    row->addWidget(MakeButton(IDC_ADD, "Ajouter ", true));
}

void CRectPrecision::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_X, m_x);
    dx.Text(IDC_Y, m_y);
    dx.Text(IDC_HEIGHT, m_height);
    dx.Text(IDC_LENGTH, m_length);
}

void CRectPrecision::OnAdd()
{
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!UpdateData(true) || !(m_height > 0.0 && m_length > 0.0))
        return;
    SDoc* doc = Document();
    if (!doc)
        return;
    const int32_t x = ToCoordinate(m_x);
    const int32_t y = ToCoordinate(m_y);
    const double h = ToDocument(m_height);
    const double w = ToDocument(m_length);
    // The sizes stay fractional until they are added to the corner, so each edge is brought to a
    // whole coordinate once, as a sum.
    const int32_t top = Coordinate(y + h);
    const int32_t right = Coordinate(x + w);
    const int32_t bottom = Coordinate(top - h);

    auto path = std::make_unique<EPath>();
    EPath* raw = path.get();
    doc->AddElement(std::move(path), true);
    // Runs up, right, down and back, one kind for each point. With x 100, y 200, height 50 and
    // length 80 in document units: (100,200), (100,250), (180,250), (180,200), (100,200).
    raw->SetPolyData({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo},
                     {{x, y}, {x, top}, {right, top}, {right, bottom}, {x, y}});
    raw->Recalc(1);
    raw->m_closed = 1;
    auto dc = m_view->CreateClientDC();
    raw->Draw(m_view, dc.get(), ToClient(raw->GetBoundRect(true)), plat::gdi::rop::CopyPen);
}
