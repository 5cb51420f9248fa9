#include "app/CErrorMessage.h"

#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>

CErrorMessage::CErrorMessage(QWidget* parent) : plat::ui::Dialog(IDD, "Error Message", 200, 80, parent)
{
    OnCommand(IDC_SEE_REPORT, [this] { OnSeeReport(); });
}

void CErrorMessage::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(MakeLabel("Le programme s'est mal terminé lors de la dernière exécution.\n"
                                "Un rapport d'erreur a été écrit."));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "OK", true));
    buttons->addWidget(MakeButton(IDCANCEL, "Cancel"));
    buttons->addWidget(MakeButton(IDC_SEE_REPORT, "See Report"));
    layout->addLayout(buttons);
}

std::string CErrorMessage::ReportHead() const
{
    std::ifstream in(reportFolder + "/ERRORLOG.TXT", std::ios::binary);
    if (!in)
        return {};
    std::string head, line;
    for (int i = 0; i < 10 && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        head += line + "\n";
    }
    return head;
}

void CErrorMessage::OnSeeReport()
{
    const std::string head = ReportHead();
    if (!head.empty())
        plat::ui::ShowMessage(head);
}
