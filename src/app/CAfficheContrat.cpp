/*
 * Lays out the start-up splash and runs its animation and its closing timer side by side.
 * OnInitDialog starts both after the base class has run. The timer's end goes through OnCancel,
 * which stops both before the base class closes the dialog.
 */
#include "app/CAfficheContrat.h"

#include "app/SplashAnimation.h"
#include "dialoghelpers/CDialog3d.h"

#include <QLabel>

CAfficheContrat::CAfficheContrat(QWidget* parent)
    : plat::ui::Dialog(IDD, "Calquerix (XP VISTA)", 200, 206, parent)
{
}

CAfficheContrat::~CAfficheContrat() = default;

void CAfficheContrat::BuildControls()
{
    const auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    QLabel* motto = MakeLabel("Calquerix \nLe standard de l'industrie pour les logiciels d'enseignes");
    motto->setAlignment(Qt::AlignCenter);
    motto->setWordWrap(true);
    place(motto, 10, 10, 180, 30);
    auto* animation = new SplashAnimation(Content());
    AddControl(IDC_ANIMATION, animation);
    place(animation, 15, 44, 164, 120);
    const char* contact[] = {"Calquerix", "Logiciel de lettrage et de découpe", "Linux"};
    const int ids[] = {3245, 3722, 3723};
    // The lines are 11 units apart and 9 high: their tops are 168, 179 and 190, so the last one
    // ends at 199, within the 206 given to the constructor.
    for (int line = 0; line < 3; ++line) {
        QLabel* label = MakeLabel(contact[line], ids[line]);
        label->setAlignment(Qt::AlignCenter);
        place(label, 15, 168 + 11 * line, 164, 9);
    }
}

void CAfficheContrat::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 9, 3);
}

bool CAfficheContrat::OnInitDialog()
{
    const bool result = plat::ui::Dialog::OnInitDialog();
    // The timer's end closes the splash as the close box does.
    timer_ = std::make_unique<plat::ui::Timer>(1, DisplaySeconds * 1000, [this](int) { OnCancel(); });
    timer_->Start();
    if (auto* animation = Item<SplashAnimation>(IDC_ANIMATION))
        animation->Play();
    return result;
}

void CAfficheContrat::OnCancel()
{
    // The timer exists only once OnInitDialog has made it, so an earlier cancel finds it null.
    if (timer_)
        timer_->Stop();
    if (auto* animation = Item<SplashAnimation>(IDC_ANIMATION))
        animation->Stop();
    plat::ui::Dialog::OnCancel();
}
