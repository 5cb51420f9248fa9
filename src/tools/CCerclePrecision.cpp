/*
 * Adds a typed circle to the document, whole or in pieces. The fields move through DoDataExchange
 * into the members; OnAdd reads them, converts them to document coordinates, puts a circle into
 * the document, and then either replaces it by its pieces or selects and draws it.
 */
#include "tools/CCerclePrecision.h"

#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "view/SView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <memory>

CCerclePrecision::CCerclePrecision() : PrecisionPage(IDD, "Cercle", 289, 79, true)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
}

void CCerclePrecision::BuildControls()
{
    auto* row = new QHBoxLayout(Content());
    row->addWidget(MakePointGroup("Centre", IDC_CENTRE_X, IDC_CENTRE_Y));
    QGroupBox* radius = MakeGroup("Rayon");
    (new QHBoxLayout(radius))->addWidget(MakeEdit(IDC_RADIUS));
    row->addWidget(radius);
    QGroupBox* section = MakeGroup("Section");
    auto* pieces = new QGridLayout(section);
    pieces->addWidget(MakeLabel("Espacement :"), 0, 0);
    pieces->addWidget(MakeEdit(IDC_SPACING), 0, 1);
    pieces->addWidget(MakeLabel("Nombre :"), 1, 0);
    pieces->addWidget(MakeEdit(IDC_COUNT), 1, 1);
    pieces->addWidget(MakeCheck(IDC_CLOSE, "Fermer"), 2, 0, 1, 2);
    row->addWidget(section);
    row->addWidget(MakeButton(IDC_ADD, "Ajouter", true));
}

void CCerclePrecision::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_CENTRE_X, m_centreX);
    dx.Text(IDC_CENTRE_Y, m_centreY);
    dx.Text(IDC_RADIUS, m_radius);
    dx.Text(IDC_SPACING, m_spacing);
    dx.Text(IDC_COUNT, m_count);
    dx.Check(IDC_CLOSE, m_close);
}

void CCerclePrecision::OnAdd()
{
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!UpdateData(true) || !(m_radius > 0.0))
        return;
    SDoc* doc = Document();
    if (!doc)
        return;
    const double r = ToDocument(m_radius);
    // The side is fixed once, and right and top are built from left and bottom, so the box is
    // square. A radius of 10.7 gives a side of 20; rounding the four edges separately could make
    // width and height differ.
    const int32_t diameter = Coordinate(2.0 * std::trunc(r));
    const int32_t left = Coordinate(ToDocument(m_centreX) - r);
    const int32_t bottom = Coordinate(ToDocument(m_centreY) - r);
    const int32_t right = Coordinate(static_cast<double>(left) + diameter);
    const int32_t top = Coordinate(static_cast<double>(bottom) + diameter);
    auto made = std::make_unique<ECircle>(left, top, right, bottom);
    // Ownership passes to the document below; this pointer still reaches the circle.
    ECircle* circle = made.get();
    doc->ClearSelection(m_view);
    doc->SetModified(true);

    // The circle enters the page in a level of its own before it is broken, so that its pieces
    // make up that level and one Undo takes them away, nothing else.
    doc->AddElement(std::move(made), true);
    // A count of 1 means the whole circle. When the break succeeds the pieces stand in for the
    // circle, which is deleted and must not be touched again; when it fails, the whole circle
    // stays and is selected.
    if (m_count != 1 && circle->BreakIntoPieces(m_view, m_count, ToDocument(m_spacing), m_close)) {
        doc->DeleteElement(circle);
        return;
    }
    circle->Select(true);
    doc->AddSelectionKind(circle);
    auto dc = m_view->CreateClientDC();
    circle->Draw(m_view, dc.get(), ToClient(circle->GetBoundRect(true)), plat::gdi::rop::CopyPen);
}
