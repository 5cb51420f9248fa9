#include "app/OuvertureLogiciel.h"

#include "app/CAboutDlg.h"
#include "platform/settings/Profile.h"

#include <QDesktopServices>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

OuvertureLogiciel::OuvertureLogiciel(QWidget* parent) : plat::ui::Dialog(IDD, "Calquerix", 375, 254, parent)
{
    OnCommand(IDC_PRODUCT, [this] {
        answer = -1;
        EndDialog(IDOK);
    });
    OnCommand(IDC_LOGOS, [this] {
        answer = 4;
        EndDialog(IDOK);
    });
    OnCommand(IDC_NEW, [this] {
        answer = 1;
        EndDialog(IDOK);
    });
    OnCommand(IDC_OPEN, [this] {
        answer = 2;
        EndDialog(IDOK);
    });
    // The forum opens in the browser and the dialog stays.
    OnCommand(IDC_TRAINING, [] {
        const QUrl url(QString::fromStdString(TrainingAddress()));
        if (url.scheme() == "https")
            QDesktopServices::openUrl(url);
    });
}

std::string OuvertureLogiciel::TrainingAddress()
{
    return std::string(CAboutDlg::HomePage) + "phpbb2/viewforum.php?f=3";
}

bool OuvertureLogiciel::OnInitDialog()
{
    recentFiles.clear();
    const plat::Profile& profile = plat::Profile::Application();
    for (int n = 1; n <= 14; ++n) {
        const std::string entry = profile.GetString("Recent File List", "File" + std::to_string(n), "");
        if (!entry.empty())
            recentFiles.push_back(entry);
    }
    const bool result = plat::ui::Dialog::OnInitDialog();
    if (auto* list = Item<QListWidget>(IDC_RECENT)) {
        list->clear();
        for (const std::string& file : recentFiles)
            list->addItem(QString::fromStdString(file));
    }
    return result;
}

void OuvertureLogiciel::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* spots = new QHBoxLayout;
    spots->addWidget(MakeButton(IDC_NEW, "Créer un nouveau document"));
    spots->addWidget(MakeButton(IDC_OPEN, "Ouvrir un document existant"));
    spots->addWidget(MakeButton(IDC_TRAINING, "Accéder à la formation sur internet"));
    layout->addLayout(spots);
    auto* list = new QListWidget;
    AddControl(IDC_RECENT, list);
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [this, list](QListWidgetItem* item) { OnRecentFile(list->row(item)); });
    layout->addWidget(list);
    layout->addWidget(MakeLabel("", IDC_HOVER));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_PRODUCT, "Calquerix", true));
    buttons->addWidget(
        MakeButton(IDC_LOGOS, "Recherchez votre  logo dans le dictionnaire Ardoval ( 80 000+  logos)"));
    layout->addLayout(buttons);
}

void OuvertureLogiciel::OnHover(int hotSpot)
{
    if (hotSpot == IDC_NEW) {
        SetDlgItemText(IDC_HOVER, "Créer un nouveau document\nNouveau");
        answer = 1;
    } else if (hotSpot == IDC_OPEN) {
        SetDlgItemText(IDC_HOVER, "Ouvrir un document existant\nOuvrir");
        answer = 2;
    } else if (hotSpot == IDC_TRAINING) {
        SetDlgItemText(IDC_HOVER, "Accéder à la formation sur internet");
    } else if (hotSpot == IDC_PRODUCT) {
        SetDlgItemText(IDC_HOVER, "Nouveau document");
    } else {
        SetDlgItemText(IDC_HOVER, "");
    }
}

void OuvertureLogiciel::OnRecentFile(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= recentFiles.size())
        return;
    std::string file = recentFiles[static_cast<std::size_t>(index)];
    if (!file.empty() && (file[0] == '\\' || file[0] == '/'))
        file = documentFolder + file;
    chosenFile = file;
    answer = 3;
    EndDialog(IDOK);
}
