#include "cutting/window/WarningPenSize.h"

#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The common look of both warnings: the icon, the text, and a row of the first button, the
// box and the second button.
void LayOut(QWidget* content, QLabel* icon, QLabel* text, QWidget* first, QWidget* box, QWidget* second)
{
    icon->setPixmap(content->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    text->setWordWrap(true);
    auto* grid = new QGridLayout(content);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(text, 0, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addStretch();
    row->addWidget(box);
    row->addStretch();
    row->addWidget(second);
    grid->addLayout(row, 1, 0, 1, 2);
}

} // namespace

WarningPenSize::WarningPenSize(QWidget* parent) : Dialog(IDD, "WARNING", 221, 72, parent) {}

void WarningPenSize::BuildControls()
{
    LayOut(Content(), MakeLabel(""),
           MakeLabel("Drawing objects contain pen thicknesses modify by means of you fonction \"Shape -> "
                     "WYSIWYG  conversion for cutter"),
           MakeButton(IDOK, "Continue", true), MakeCheck(IDC_HIDE, "Don't show this warning"),
           MakeButton(IDCANCEL, "Cancel"));
}

void WarningPenSize::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_HIDE, hide);
}

WANINGVECTORIZATION::WANINGVECTORIZATION(QWidget* parent) : Dialog(IDD, "Avertissement", 221, 72, parent) {}

void WANINGVECTORIZATION::BuildControls()
{
    LayOut(Content(), MakeLabel(""),
           MakeLabel("Les images ne peuvent être découpées , Utiliser la fonction vectorisation du menu "
                     "Bitmap--> Vectorisation --> Automatique vectorisation"),
           MakeButton(IDOK, "Continuer", true), MakeCheck(IDC_HIDE, "Ne plus afficher "),
           MakeButton(IDCANCEL, "Annuler"));
}

void WANINGVECTORIZATION::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_HIDE, hide);
}

void WANINGVECTORIZATION::OnCancel()
{
    UpdateData(true);
    Dialog::OnCancel();
}
