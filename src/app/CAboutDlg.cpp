/*
 * Builds the about box, fills its notice and colours its link by the hover state. OnInitDialog
 * sets the notice text before it calls the base class, DoDataExchange copies that text into the
 * read-only box, and the link's own text and colour come last. The hover flag alone decides the
 * colour, and a click ends by clearing it.
 */
#include "app/CAboutDlg.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/DataExchange.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : plat::ui::Dialog(IDD, "À propos de Calquerix", 245, 149, parent) {}

void CAboutDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(MakeLabel(VersionText, IDC_VERSION));
    layout->addWidget(MakeLabel("Internet :"));
    layout->addWidget(MakeLabel(HomePage, IDC_LINK));
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus); // the notice scrolls but never holds a caret
    AddControl(IDC_NOTICE, text);
    layout->addWidget(MakeLabel("Avis"));
    layout->addWidget(text);
    layout->addLayout(MakeOkCancel("OK", "Annuler"));
}

void CAboutDlg::DoDataExchange(plat::ui::DataExchange&)
{
    if (auto* text = Item<QPlainTextEdit>(IDC_NOTICE))
        text->setPlainText(QString::fromStdString(notice));
}

bool CAboutDlg::OnInitDialog()
{
    notice = "Calquerix est un logiciel protégé par le droit d'auteur.\r\n"
             "Les noms de produits cités sont des marques de leurs propriétaires respectifs.";
    const bool result = plat::ui::Dialog::OnInitDialog();
    SetDlgItemText(IDC_LINK, HomePage);
    OnHoverLink(false);
    return result;
}

uint32_t CAboutDlg::LinkColour() const
{
    return hover ? plat::gdi::MakeColor(0, 128, 0) : plat::gdi::MakeColor(0, 0, 128);
}

void CAboutDlg::OnHoverLink(bool over)
{
    hover = over ? 1 : 0;
    if (auto* link = Item<QLabel>(IDC_LINK)) {
        const uint32_t c = LinkColour();
        // The colour is packed with red in the low byte: dark blue, MakeColor(0, 0, 128), is
        // 0x800000 and becomes rgb(0, 0, 128).
        link->setStyleSheet(
            QString("color: rgb(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
    }
}

void CAboutDlg::OnClickLink()
{
    const QUrl url(QString::fromUtf8(HomePage));
    // The browser is started for an https address only; with another scheme the click just resets
    // the colour.
    if (url.scheme() == "https")
        QDesktopServices::openUrl(url);
    OnHoverLink(false);
}
