#include "app/CAfficheContrat.h"

#include <QLabel>
#include <QVBoxLayout>

CAfficheContrat::CAfficheContrat(QWidget* parent)
    : plat::ui::Dialog(IDD, "Calquerix (XP VISTA)", 200, 206, parent)
{
}

CAfficheContrat::~CAfficheContrat() = default;

void CAfficheContrat::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    QLabel* motto = MakeLabel("Calquerix \nLe standard de l'industrie pour les logiciels d'enseignes");
    motto->setAlignment(Qt::AlignCenter);
    layout->addWidget(motto);
    layout->addStretch();
}

bool CAfficheContrat::OnInitDialog()
{
    const bool result = plat::ui::Dialog::OnInitDialog();
    // The timer's end closes the splash as the close box does.
    timer_ = std::make_unique<plat::ui::Timer>(1, DisplaySeconds * 1000, [this](int) { OnCancel(); });
    timer_->Start();
    return result;
}

void CAfficheContrat::OnCancel()
{
    if (timer_)
        timer_->Stop();
    plat::ui::Dialog::OnCancel();
}
