/*
 * Shows the DVD offer with the order address and telephone number taken from the settings, and
 * opens the address in the browser on request. The label and the button both get the address from
 * OrderPage, and OnOrderNow checks it before anything is opened.
 */
#include "logos/window/ID_ORDERDVD.h"

#include "platform/settings/Profile.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

ID_ORDERDVD::ID_ORDERDVD(QWidget* parent) : ShadedDialog(IDD, "Brandvault DVD", 364, 159, 8, 3, parent) {}

// Reads the setting at each call, so a change made while the dialog is open reaches the button but
// not the label already built.
std::string ID_ORDERDVD::OrderPage()
{
    return plat::Profile::Application().GetString("Internet", "OrderPage", DefaultOrderPage);
}

void ID_ORDERDVD::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* top = new QHBoxLayout;
    top->addWidget(MakePicture(-1, ""));
    auto* right = new QVBoxLayout;
    right->addWidget(MakeLabel("Pour seulemnt  $99 US  60,000 +  logos de compagnies avec classification."));
    QGroupBox* order = MakeGroup("Commande");
    auto* grid = new QGridLayout(order);
    grid->addWidget(MakeLabel(OrderPage()), 0, 0);
    grid->addWidget(MakeLabel(plat::Profile::Application().GetString("Internet", "OrderTelephone", "")), 1, 0);
    grid->addWidget(MakeButton(IDC_ORDER_NOW, "Commander maintenant"), 0, 1, 2, 1);
    right->addWidget(order);
    top->addLayout(right);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    buttons->addStretch();
    buttons->addWidget(MakeButton(IDCANCEL, "Cancel"));
    layout->addLayout(buttons);
    OnCommand(IDC_ORDER_NOW, [this] { OnOrderNow(); });
}

bool ID_ORDERDVD::OnOrderNow()
{
    const QUrl url(QString::fromStdString(OrderPage()), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != "https" || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
