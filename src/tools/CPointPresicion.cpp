/*
 * Keeps a list box in step with the document's drill points. OnInitDialog collects the points into
 * m_points and writes a row for each; OnAdd appends to both, while an erasure removes the row but
 * leaves the pointer in m_points. A row number is therefore no index into m_points: EraseSelected
 * finds the point by counting those not deleted. OnModify builds on EraseSelected, and the
 * corrected point comes back as a new one through OnAdd.
 */
#include "tools/CPointPresicion.h"

#include "cutting/CPointDrille.h"
#include "document/SDoc.h"
#include "geometry/Units.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "tools/PrecisionStrings.h"
#include "view/SView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

CPointPresicion::CPointPresicion() : PrecisionPage(IDD, "Point", 289, 93, false)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_ERASE, [this] { OnErase(); });
    OnCommand(IDC_MODIFY, [this] { OnModify(); });
}

void CPointPresicion::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    grid->addWidget(MakeLabel("X:"), 0, 0);
    grid->addWidget(MakeEdit(IDC_X), 0, 1);
    grid->addWidget(MakeLabel("Y:"), 1, 0);
    grid->addWidget(MakeEdit(IDC_Y), 1, 1);
    grid->addWidget(MakeLabel("Profondeur"), 2, 0);
    grid->addWidget(MakeEdit(IDC_DEPTH), 2, 1);
    grid->addWidget(MakeButton(IDC_ADD, "Ajout", true), 3, 0, 1, 2);
    auto* list = new plat::ui::ListBox(0, Content());
    AddControl(IDC_LIST, list);
    grid->addWidget(list, 0, 2, 5, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(MakeButton(IDC_ERASE, "Efface"));
    buttons->addWidget(MakeButton(IDC_MODIFY, "Modifie"));
    // These two have no work to do; they stay greyed.
    buttons->addWidget(MakeButton(IDC_ERASE_ALL, "Efface Tout"));
    buttons->addWidget(MakeButton(IDC_ALL_DEPTHS, "Changer toute les profondeurs"));
    grid->addLayout(buttons, 0, 3, 5, 1);
}

void CPointPresicion::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_X, m_x);
    dx.Text(IDC_Y, m_y);
    dx.Text(IDC_DEPTH, m_depth);
}

plat::ui::ListBox* CPointPresicion::List() const
{
    return Item<plat::ui::ListBox>(IDC_LIST);
}

// Formats with two decimals, for display only; erasing and modifying work from the point itself,
// so the digits cut here are not lost. snprintf limits the row to 127 characters.
std::string CPointPresicion::RowText(double x, double y, double depth)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.2fx%.2fx%.2f", x, y, depth);
    return text;
}

bool CPointPresicion::OnInitDialog()
{
    const bool result = PrecisionPage::OnInitDialog();
    EnableItem(IDC_ERASE_ALL, false);
    EnableItem(IDC_ALL_DEPTHS, false);
    // The pointers are gathered afresh on each initialization, and the rows are written in the
    // same order, which the row count in EraseSelected depends on.
    m_points.clear();
    if (SDoc* doc = Document())
        doc->CollectDrillPoints(m_points);
    if (plat::ui::ListBox* list = List()) {
        list->ResetContent();
        for (CPointDrille* point : m_points)
            list->AddString(RowText(
                ToDisplay(point->m_position.x), ToDisplay(point->m_position.y),
                InternalToUnit(point->m_machining.engraveDepth, 1.0, CurrentGeometrySettings().MeasureUnit)));
    }
    return result;
}

void CPointPresicion::OnAdd()
{
    if (!UpdateData(true))
        return;
    SDoc* doc = Document();
    if (!doc)
        return;
    auto point = std::make_unique<CPointDrille>();
    // The document takes over the point below, so the plain pointer is kept for the list and for
    // the repaint.
    CPointDrille* raw = point.get();
    // The depth of a drill point is kept in inches.
    raw->Setup(ToCoordinate(m_x), ToCoordinate(m_y),
               UnitToInternal(m_depth, 1.0, CurrentGeometrySettings().MeasureUnit));
    raw->m_machining.passes = 1;
    // The point goes to the end of m_points as its row is added to the list, so both stay in the
    // same order. The row shows the typed numbers; a later OnInitDialog shows those converted back
    // from the stored point.
    m_points.push_back(raw);
    doc->AddElement(std::move(point), true);
    m_view->InvalidateArea(ToClient(raw->GetBoundRect(true)), true);
    if (plat::ui::ListBox* list = List())
        list->AddString(RowText(m_x, m_y, m_depth));
}

CPointDrille* CPointPresicion::EraseSelected()
{
    plat::ui::ListBox* list = List();
    SDoc* doc = Document();
    const int row = list ? list->GetCurSel() : -1;
    if (row < 0 || !doc)
        return nullptr;
    // Counts live points up to the row. With points A, B and C and B deleted, row 1 is C: A makes
    // live 0, B is skipped without counting, and C makes it 1.
    int live = -1;
    for (CPointDrille* point : m_points) {
        if (point->m_deleted || ++live != row)
            continue;
        // Erased as every erasure is, so that Undo brings the point back with its depth and
        // passes.
        doc->SaveUndoState(point, true, IDS_UNDO_PRECISION_TOOL, true);
        list->DeleteString(row);
        // The pointer stays usable after the erasure because the point is kept for Undo; OnModify
        // still reads its position and depth.
        return point;
    }
    return nullptr;
}

void CPointPresicion::OnErase()
{
    EraseSelected();
}

void CPointPresicion::OnModify()
{
    // The point is erased before its values are shown, so leaving the fields without pressing the
    // add button leaves it erased. The values come from the stored point at full precision, not
    // from the row's text.
    CPointDrille* point = EraseSelected();
    if (!point)
        return;
    m_x = ToDisplay(point->m_position.x);
    m_y = ToDisplay(point->m_position.y);
    m_depth = InternalToUnit(point->m_machining.engraveDepth, 1.0, CurrentGeometrySettings().MeasureUnit);
    UpdateData(false);
}
