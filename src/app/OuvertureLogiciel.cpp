#include "app/OuvertureLogiciel.h"

#include "app/CAboutDlg.h"
#include "app/StartPicture.h"
#include "dialoghelpers/CDialog3d.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"

#include <QDesktopServices>
#include <QEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Tells when the pointer comes over a control and leaves it.
class HoverWatcher : public QObject {
public:
    HoverWatcher(QObject* parent, std::function<void(bool)> changed)
        : QObject(parent), changed_(std::move(changed))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter)
            changed_(true);
        else if (event->type() == QEvent::HoverLeave)
            changed_(false);
        return false;
    }

private:
    std::function<void(bool)> changed_;
};

} // namespace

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
    std::string address(CAboutDlg::HomePage);
    address.append("phpbb2/viewforum.php?f=3");
    return address;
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
    const auto place = [](QWidget* widget, int x, int y, int width, int height) {
        widget->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    // The picture fills its frame; the three places to point at lie on it where the hidden
    // hot spots of the dialog lie.
    constexpr int FrameX = 7, FrameY = 7;
    auto* picture = new StartPicture(Content());
    AddControl(IDC_PICTURE, picture);
    place(picture, FrameX, FrameY, 361, 191);
    struct Spot {
        int id, x, y, width, height;
        StartPicture::Drawing drawing;
        const char* caption;
    };
    const Spot spots[] = {
        {IDC_NEW, 26, 91, 68, 91, StartPicture::Drawing::NewPage, "Nouveau"},
        {IDC_OPEN, 115, 90, 161, 93, StartPicture::Drawing::OpenDocument, "Ouvrir"},
        {IDC_TRAINING, 290, 103, 71, 69, StartPicture::Drawing::Training, "Formation"},
    };
    std::vector<StartPicture::Place> places;
    for (const Spot& spot : spots) {
        auto* hotSpot = new QWidget(Content());
        place(hotSpot, spot.x, spot.y, spot.width, spot.height);
        hotSpot->hide();
        hotSpot->setEnabled(false);
        AddControl(spot.id, hotSpot);
        places.push_back(
            {spot.id, spot.drawing,
             QRect(UnitsX(spot.x - FrameX), UnitsY(spot.y - FrameY), UnitsX(spot.width), UnitsY(spot.height)),
             QString::fromUtf8(spot.caption)});
    }
    picture->SetPlaces(std::move(places));
    picture->onHover = [this](int id) { OnHover(id); };
    picture->onClick = [this](int id) { ClickButton(id); };

    auto* list = new QListWidget(Content());
    AddControl(IDC_RECENT, list);
    place(list, 216, 201, 151, 26);
    list->setStyleSheet("QListWidget { background: black; color: rgb(145, 131, 86); }");
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [this, list](QListWidgetItem* item) { OnRecentFile(list->row(item)); });

    QLabel* hover = MakeLabel("", IDC_HOVER);
    hover->setAlignment(Qt::AlignCenter);
    place(hover, 36, 217, 176, 8);
    QPushButton* product = MakeButton(IDC_PRODUCT, "Calquerix", true);
    place(product, 10, 202, 107, 14);
    product->setAttribute(Qt::WA_Hover);
    product->installEventFilter(
        new HoverWatcher(product, [this](bool over) { OnHover(over ? IDC_PRODUCT : 0); }));
    QPushButton* logos =
        MakeButton(IDC_LOGOS, "Recherchez votre  logo dans le dictionnaire Ardoval ( 80 000+  logos)");
    place(logos, 23, 238, 245, 14);
    plat::ui::FitTextToWidth(logos);
}

void OuvertureLogiciel::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 13, 2);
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
    // A name rooted without a drive, as the Windows edition kept them, lies in the document
    // folder; a full path of this system (the list holds those) is taken as it is.
    if (!file.empty() && file[0] == '\\')
        file = documentFolder + file;
    chosenFile = file;
    answer = 3;
    EndDialog(IDOK);
}
