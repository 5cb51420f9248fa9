#include "cutting/window/ZelkoraTips.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* Section = "PREFERENCE";
constexpr const char* Key = "ZelkoraTips";

} // namespace

ZelkoraTips::ZelkoraTips(QWidget* parent) : Dialog(IDD, "Cutting Tips", 399, 193, parent) {}

void ZelkoraTips::ShowOnPanelOpening(QWidget* parent)
{
    plat::Profile& profile = plat::Profile::Application();
    const int shown = profile.GetInt(Section, Key, 0);
    if (shown == LastAutomaticShowing)
        return;
    ZelkoraTips tips(parent);
    tips.DoModal();
    // A click on the check box during this showing ends the automatic showing at once.
    if (profile.GetInt(Section, Key, 0) == LastAutomaticShowing)
        return;
    profile.WriteInt(Section, Key, shown + 1);
}

void ZelkoraTips::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel("Zelkora Chip Ver 2.04"));
    top->addStretch(1);
    top->addWidget(MakeButton(IDOK, "OK", true));
    layout->addLayout(top);

    QGroupBox* quality = MakeGroup("If low quality cutting");
    (new QVBoxLayout(quality))
        ->addWidget(
            MakeLabel("-Reduce the speed\n-Adjust the blade pressure\n-Check your blade offset (In Cutting "
                      "control pannel use option)\n-Check your blade    "));
    layout->addWidget(quality);
    layout->addWidget(
        MakeLabel("The pressure must be between ( 400 to 2000 )  400 ~ 90 gf.\n If the pressure is "
                  "set too low the blade can't cut properly."));

    auto* groups = new QHBoxLayout;
    const std::pair<const char*, const char*> boxes[] = {
        {"Vinyl pressure", "2 mils (0.05mm)   -  400  + \n3 mils(0.09mm)  -    500  +"},
        {"Sugessted Cutting Speed",
         "( 0 .025 inch - 6 mm)  ----------- 30 and less\n( 1 inch - 25 mm )     ------------- 90 and "
         "less\n( "
         "2-5 inches - 50-125mm--------250 and less\n( 5 inch -125mm) and more ---490 and less       "},
        {"Blade Offset", "Knife 45   --------  ~14\nKnife 60   --------  ~17"},
    };
    // The speed table is the widest text: it has a row of its own below the other two.
    QGroupBox* speed = nullptr;
    for (const auto& [title, text] : boxes) {
        QGroupBox* group = MakeGroup(title);
        (new QVBoxLayout(group))->addWidget(MakeLabel(text));
        if (title == boxes[1].first)
            speed = group;
        else
            groups->addWidget(group);
    }
    layout->addLayout(groups);
    layout->addWidget(speed);
    layout->addWidget(MakeCheck(IDC_SHOW_TIPS, "Show tips on control cutting pannel"));

    // The flag is not read back from the box: it still holds what the dialog opened with.
    OnCommand(IDC_SHOW_TIPS, [this] {
        if (tipsFlag != 0)
            plat::Profile::Application().WriteInt(Section, Key, LastAutomaticShowing);
    });
}

void ZelkoraTips::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_SHOW_TIPS, tipsFlag);
}

void ZelkoraTips::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
