#include "colours/window/SSeeDataDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/Controls.h"

#include <QPushButton>
#include <QVBoxLayout>

SSeeDataDlg::SSeeDataDlg(std::vector<std::string> lines, QWidget* parent)
    : Dialog(IDD, "Données du dessin", 283, 152, parent), lines_(std::move(lines))
{
}

void SSeeDataDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* list = new plat::ui::ListBox(0, Content());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setMinimumSize(UnitsX(217), UnitsY(128));
    AddControl(IDC_LIST, list);
    column->addWidget(list);
    auto* ok = MakeButton(IDOK, "OK", true);
    column->addWidget(ok, 0, Qt::AlignRight);
}

bool SSeeDataDlg::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // The lines go into the list once; later paints add nothing.
    if (auto* list = Item<plat::ui::ListBox>(IDC_LIST)) {
        for (const std::string& line : lines_)
            list->AddString(line);
        lines_.clear();
    }
    return Dialog::OnInitDialog();
}

bool SSeeDataDlg::OnOK()
{
    if (auto* list = Item<plat::ui::ListBox>(IDC_LIST))
        list->ResetContent();
    return Dialog::OnOK();
}

void SSeeDataDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 12, 3);
}
