/*
 * Collects what is needed to share a logo and tells the caller which of two ways was chosen. Both
 * ways close the dialog with IDOK, so the caller must read sendToFriend to tell them apart.
 * Sharing passes through OnOK, which reads the controls and checks them; sending to a friend does
 * not.
 */
#include "logos/window/Dlglogosharing.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Dlglogosharing::Dlglogosharing(QWidget* parent) : Dialog(IDD, "Community logo", 255, 121, parent)
{
    OnCommand(IDC_SEND_TO_FRIEND, [this] { OnSendToFriend(); });
}

void Dlglogosharing::BuildControls()
{
    auto* layout = new QHBoxLayout(Content());
    auto* left = new QVBoxLayout;
    QGroupBox* information = MakeGroup("Information");
    auto* fields = new QGridLayout(information);
    fields->addWidget(MakeLabel("Auteur :"), 0, 0);
    fields->addWidget(MakeEdit(IDC_AUTHOR), 0, 1);
    fields->addWidget(MakeLabel("Email :"), 1, 0);
    fields->addWidget(MakeEdit(IDC_EMAIL), 1, 1);
    left->addWidget(information);
    QGroupBox* messageBox = MakeGroup("Message");
    (new QVBoxLayout(messageBox))->addWidget(MakeEdit(IDC_MESSAGE));
    left->addWidget(messageBox);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    QGroupBox* keywords = MakeGroup("Mot cles");
    auto* keywordLayout = new QVBoxLayout(keywords);
    keywordLayout->addWidget(MakeEdit(IDC_KEYWORD1));
    keywordLayout->addWidget(MakeEdit(IDC_KEYWORD2));
    right->addWidget(keywords);
    right->addWidget(MakeButton(IDOK, "Partage ce logo", true));
    right->addWidget(MakeButton(IDC_SEND_TO_FRIEND, "Envoyer a un ami"));
    right->addWidget(MakeButton(IDCANCEL, "Annuler"), 0, Qt::AlignRight);
    layout->addLayout(right);
}

void Dlglogosharing::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_KEYWORD1, keyword1);
    dx.Text(IDC_KEYWORD2, keyword2);
    dx.Text(IDC_EMAIL, email);
    dx.Text(IDC_AUTHOR, author);
    dx.Text(IDC_MESSAGE, message);
}

bool Dlglogosharing::OnInitDialog()
{
    Dialog::OnInitDialog();
    // Cleared at each opening, so that an earlier send does not mark a later share.
    sendToFriend = 0;
    return true;
}

bool Dlglogosharing::OnOK()
{
    // The checks below look at the fields, so the controls have to be read into them first. Each
    // refusal returns false and keeps the dialog open.
    if (!UpdateData(true))
        return false;
    // Counted in characters, as the user typed them.
    if (QString::fromStdString(email).size() < 2) {
        // A lone "é" is two bytes in UTF-8 but one character, and is refused. Two characters pass,
        // as nothing else about the address is tested.
        plat::ui::ShowMessage("Please write a valide Email");
        return false;
    }
    if (author.empty()) {
        plat::ui::ShowMessage("Please write a valide Author");
        return false;
    }
    EndDialog(IDOK);
    return true;
}

void Dlglogosharing::OnSendToFriend()
{
    // Set before the dialog ends, as its result alone would look like a share.
    sendToFriend = 1;
    EndDialog(IDOK);
}
