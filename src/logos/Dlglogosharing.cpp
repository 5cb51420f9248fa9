#include "logos/Dlglogosharing.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

Dlglogosharing::Dlglogosharing(QWidget* parent) : ShadedDialog(IDD, "Community logo", 255, 121, 8, 3, parent) {}

void Dlglogosharing::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    QGroupBox* information = MakeGroup("Information");
    auto* grid = new QGridLayout(information);
    grid->addWidget(MakeLabel("Auteur :"), 0, 0);
    grid->addWidget(MakeEdit(IDC_AUTHOR), 0, 1);
    grid->addWidget(MakeLabel("Email :"), 1, 0);
    grid->addWidget(MakeEdit(IDC_EMAIL), 1, 1);
    left->addWidget(information);
    QGroupBox* message = MakeGroup("Message");
    (new QVBoxLayout(message))->addWidget(MakeEdit(IDC_MESSAGE));
    left->addWidget(message);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    QGroupBox* keywords = MakeGroup("Mot cles");
    auto* keywordRows = new QVBoxLayout(keywords);
    keywordRows->addWidget(MakeEdit(IDC_KEYWORD1));
    keywordRows->addWidget(MakeEdit(IDC_KEYWORD2));
    right->addWidget(keywords);
    right->addWidget(MakeButton(IDOK, "Partage ce logo", true));
    right->addWidget(MakeButton(IDC_SEND_TO_FRIEND, "Envoyer a un ami"));
    right->addWidget(MakeButton(IDCANCEL, "Annuler"), 0, Qt::AlignRight);
    columns->addLayout(right);
    layout->addLayout(columns);
    OnCommand(IDC_SEND_TO_FRIEND, [this] { OnSendToFriend(); });
}

void Dlglogosharing::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_KEYWORD1, m_keyword1);
    dx.Text(IDC_KEYWORD2, m_keyword2);
    dx.Text(IDC_EMAIL, m_email);
    dx.Text(IDC_AUTHOR, m_author);
    dx.Text(IDC_MESSAGE, m_message);
}

bool Dlglogosharing::OnInitDialog()
{
    ShadedDialog::OnInitDialog();
    m_sendToFriend = 0;
    return true;
}

bool Dlglogosharing::OnOK()
{
    if (!UpdateData(true))
        return false;
    const auto characters = std::count_if(m_email.begin(), m_email.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    if (characters < 2) {
        plat::ui::ShowMessage("Please write a valide Email");
        return false;
    }
    if (m_author.empty()) {
        plat::ui::ShowMessage("Please write a valide Author");
        return false;
    }
    EndDialog(IDOK);
    return true;
}

void Dlglogosharing::OnSendToFriend()
{
    m_sendToFriend = 1;
    EndDialog(IDOK);
}
