/*
 * Lets the user reorder a list of colours by moving the selected row one place up or down. The
 * working order is colourOrder, which the caller fills before the dialog opens; the list control
 * only mirrors it and is rebuilt from it after a move or a reset. savedOrder_ keeps the opening
 * order, so a reset can be repeated.
 */
#include "colours/window/CColorListDlg.h"

#include "colours/window/CListCouleurCtl.h"
#include "dialoghelpers/CDialog3d.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CColorListDlg::CColorListDlg(QWidget* parent) : Dialog(IDD, "Positionnement des couleurs", 213, 109, parent)
{
}

CListCouleurCtl* CColorListDlg::List() const
{
    return Item<CListCouleurCtl>(IDC_LIST);
}

void CColorListDlg::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    auto* list = new CListCouleurCtl(Content());
    list->setMinimumSize(UnitsX(99), UnitsY(85));
    AddControl(IDC_LIST, list);
    grid->addWidget(list, 0, 0, 5, 1);
    grid->addWidget(MakeLabel("Dessous"), 0, 1);
    grid->addWidget(MakeButton(IDC_UNDER, "▲"), 1, 1);
    grid->addWidget(MakeButton(IDC_OVER, "▼"), 2, 1);
    grid->addWidget(MakeLabel("Dessus"), 3, 1);
    grid->addWidget(MakeButton(IDOK, "&Accepter", true), 0, 2);
    grid->addWidget(MakeButton(IDC_RESET, "&Réinitialiser"), 1, 2);
    grid->addWidget(MakeButton(IDCANCEL, "An&nuler"), 2, 2);
    OnCommand(IDC_UNDER, [this] { MoveUnder(); });
    OnCommand(IDC_OVER, [this] { MoveOver(); });
    OnCommand(IDC_RESET, [this] { Reset(); });
}

void CColorListDlg::Refill(const std::vector<uint32_t>& order)
{
    CListCouleurCtl* list = List();
    if (!list)
        return;
    list->ResetContent();
    for (uint32_t colour : order)
        list->AddColour(colour);
}

bool CColorListDlg::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    Refill(colourOrder);
    savedOrder_ = colourOrder;
    return Dialog::OnInitDialog();
}

// Both indexes must be valid rows. `to` is the final position, so erasing first works in both
// directions: moving row 0 of A B C to 1 leaves B C, then gives B A C. Refilling empties the list,
// so the moved row is selected again and can be moved further.
void CColorListDlg::Move(int from, int to)
{
    const uint32_t colour = colourOrder[static_cast<std::size_t>(from)];
    colourOrder.erase(colourOrder.begin() + from);
    colourOrder.insert(colourOrder.begin() + to, colour);
    Refill(colourOrder);
    List()->SetCurSel(to);
}

void CColorListDlg::MoveUnder()
{
    CListCouleurCtl* list = List();
    const int selected = list ? list->GetCurSel() : -1;
    // Covers both no selection (-1) and the top row (0).
    if (selected < 1)
        return;
    Move(selected, selected - 1);
}

void CColorListDlg::MoveOver()
{
    CListCouleurCtl* list = List();
    const int selected = list ? list->GetCurSel() : -1;
    // The size is cast before the subtraction, so an empty order gives -1 instead of wrapping to a
    // huge number. With three colours, rows 0 and 1 can move and row 2 cannot.
    if (selected < 0 || selected >= static_cast<int>(colourOrder.size()) - 1)
        return;
    Move(selected, selected + 1);
}

void CColorListDlg::Reset()
{
    colourOrder = savedOrder_;
    Refill(savedOrder_);
}

// colourOrder is left as it stands, since it is the result the caller reads.
bool CColorListDlg::OnOK()
{
    savedOrder_.clear();
    if (CListCouleurCtl* list = List())
        list->ResetContent();
    EndDialog(IDOK);
    return true;
}

void CColorListDlg::OnCancel()
{
    colourOrder.clear();
    savedOrder_.clear();
    if (CListCouleurCtl* list = List())
        list->ResetContent();
    EndDialog(IDCANCEL);
}

void CColorListDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 6, 3);
}
