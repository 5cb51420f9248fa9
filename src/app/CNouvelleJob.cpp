/*
 * Lets the user type a page width and height with a unit, or pick a whole size from a list of
 * recent ones. OnInitDialog loads the stored size, unit and recent text from the application
 * profile, DoDataExchange carries the two numbers between members and edits, and OnOK writes
 * everything back. The recent sizes share one profile string in which a capital F separates the
 * entries, so an entry's own text must not contain that letter. Entries put the width first and
 * the height after the "x".
 */
#include "app/CNouvelleJob.h"

#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/DataExchange.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* Preference = "Preference";

} // namespace

CNouvelleJob::CNouvelleJob(QWidget* parent) : plat::ui::Dialog(IDD, "Page de l'enseigne ", 184, 235, parent)
{
    // The unit ids are consecutive, 4610 to 4612, so the range from IDC_CM to IDC_INCH covers the
    // whole radio group. A new unit needs an id inside that range.
    OnCommand(IDC_CM, [this] { CheckRadioButton(IDC_CM, IDC_INCH, IDC_CM); });
    OnCommand(IDC_MM, [this] { CheckRadioButton(IDC_CM, IDC_INCH, IDC_MM); });
    OnCommand(IDC_INCH, [this] { CheckRadioButton(IDC_CM, IDC_INCH, IDC_INCH); });
}

void CNouvelleJob::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    QGroupBox* recent = MakeGroup("Page récente ");
    auto* recentLayout = new QVBoxLayout(recent);
    auto* list = new QListWidget;
    AddControl(IDC_RECENT, list);
    QObject::connect(list, &QListWidget::currentRowChanged, [this](int row) { OnSelectRecent(row); });
    recentLayout->addWidget(list);
    layout->addWidget(recent);
    QGroupBox* active = MakeGroup("Page active");
    auto* form = new QFormLayout(active);
    form->addRow(MakeLabel("Largeur:"), MakeEdit(IDC_WIDTH));
    form->addRow(MakeLabel("Hauteur:"), MakeEdit(IDC_HEIGHT));
    auto* units = new QHBoxLayout;
    units->addWidget(MakeRadio(IDC_CM, "cm", true));
    units->addWidget(MakeRadio(IDC_MM, "mm"));
    units->addWidget(MakeRadio(IDC_INCH, "\""));
    form->addRow(units);
    layout->addWidget(active);
    layout->addLayout(MakeOkCancel("Ok", "Cancel"));
}

void CNouvelleJob::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_HEIGHT, height, 0.0, 10000000.0);
    dx.Text(IDC_WIDTH, width, 0.0, 10000000.0);
}

std::vector<std::string> CNouvelleJob::SplitRecentPages(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further F, find gives npos and min turns it into the end of the text, so the
        // last piece needs no separator; start then passes the size and the loop ends. "60.0 x
        // 60.0cmF" gives one piece, as the empty rest after the F is dropped.
        const std::size_t end = std::min(text.find('F', start), text.size());
        const std::string piece = text.substr(start, end - start);
        if (piece.size() > 1)
            pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

std::string CNouvelleJob::AddRecentPage(const std::string& text, const std::string& entry)
{
    for (const std::string& existing : SplitRecentPages(text))
        if (plat::text::StartsWithNoCase(existing, entry))
            return text;
    std::string result = entry + "F" + text;
    // The cut removes the oldest entries, which stand at the end, and the F it lands on. A text of
    // 260 characters with separators at 190 and 215 shrinks to 215. With no F from 200 on, the
    // text keeps its length.
    if (result.size() > 250) {
        const std::size_t cut = result.find('F', 200);
        if (cut != std::string::npos)
            result.resize(cut);
    }
    return result;
}

bool CNouvelleJob::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    recentPages = SplitRecentPages(profile.GetString(Preference, "DefaultPage", ""));
    double factor = 1.0;
    int unitButton = 0;
    if (firstRun) {
        unitButton = IDC_INCH;
        recentPages.push_back("24.0 x 24.0 \"");
        recentPages.push_back("60   x 60 cm");
        recentPages.push_back("600  x 600 mm");
    } else {
        // The codes match those OnOK writes. The factor scales the default of 24 inches to the
        // unit: 24 * 2.5 = 60 cm, 24 * 25 = 600 mm. It has an effect where the profile holds no
        // size yet. Any other code leaves unitButton at 0, so no radio button is set below.
        switch (profile.GetInt(Preference, "Measure", 0)) {
        case 0:
            recentPages.push_back("60cm x 60cm");
            unitButton = IDC_CM;
            factor = 2.5;
            break;
        case 1:
            recentPages.push_back("24.0 x 24.0\"");
            unitButton = IDC_INCH;
            break;
        case 5:
            recentPages.push_back("600 mm x 600mm");
            unitButton = IDC_MM;
            factor = 25;
            break;
        default:
            break;
        }
    }
    height = profile.GetInt(Preference, "PageHauteur1", static_cast<int32_t>(24 * factor));
    width = profile.GetInt(Preference, "PageLongueur1", static_cast<int32_t>(24 * factor));
    const bool result = plat::ui::Dialog::OnInitDialog();
    if (auto* list = Item<QListWidget>(IDC_RECENT)) {
        // Without the blocker, a row change during the refill could reach OnSelectRecent and
        // overwrite the width and height just loaded. Rows follow the order of recentPages, which
        // lets OnSelectRecent use the row as an index.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::string& page : recentPages)
            list->addItem(QString::fromStdString(page));
    }
    if (unitButton)
        CheckRadioButton(IDC_CM, IDC_INCH, unitButton);
    return result;
}

void CNouvelleJob::OnSelectRecent(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= recentPages.size())
        return;
    const std::string& entry = recentPages[static_cast<std::size_t>(index)];
    const std::size_t x = entry.find('x');
    if (x == std::string::npos)
        return;
    // strtod skips leading blanks and stops at the first character that is not part of a number,
    // so "60cm " and " 60cm" both give 60.
    width = std::strtod(entry.substr(0, x).c_str(), nullptr);
    height = std::strtod(entry.substr(x + 1).c_str(), nullptr);
    // The "c" must be tested before the "m", since "cm" contains both letters. An entry without a
    // unit leaves the radio buttons as they are.
    if (entry.find('c') != std::string::npos)
        CheckRadioButton(IDC_CM, IDC_INCH, IDC_CM);
    else if (entry.find('m') != std::string::npos)
        CheckRadioButton(IDC_CM, IDC_INCH, IDC_MM);
    else if (entry.find('"') != std::string::npos)
        CheckRadioButton(IDC_CM, IDC_INCH, IDC_INCH);
    UpdateData(false);
}

bool CNouvelleJob::OnOK()
{
    if (!UpdateData(true))
        return false;
    plat::Profile& profile = plat::Profile::Application();
    const int32_t lastHeight = profile.GetInt(Preference, "PageHauteur1", 24);
    const int32_t lastWidth = profile.GetInt(Preference, "PageLongueur1", 24);
    // Stays "mm" when neither of the first two buttons is checked.
    std::string unit = "mm";
    if (IsDlgButtonChecked(IDC_INCH)) {
        profile.WriteInt(Preference, "Measure", 1);
        unit = "\"";
    } else if (IsDlgButtonChecked(IDC_CM)) {
        profile.WriteInt(Preference, "Measure", 0);
        unit = "cm";
    } else if (IsDlgButtonChecked(IDC_MM)) {
        profile.WriteInt(Preference, "Measure", 5);
    }
    // The unit is stored at each accepted OK, but the size and its recent entry only when a number
    // differs from the stored one.
    if (height != lastHeight || width != lastWidth) {
        profile.WriteInt(Preference, "PageHauteur1", static_cast<int32_t>(height));
        profile.WriteInt(Preference, "PageLongueur1", static_cast<int32_t>(width));
        char entry[96];
        // Both numbers are at most 10000000.0 after the exchange, so the text needs 23 characters
        // at most. With the unit added, an entry reads "60.0 x 40.0cm".
        std::snprintf(entry, sizeof(entry), "%.1f x %.1f", width, height);
        profile.WriteString(Preference, "DefaultPage",
                            AddRecentPage(profile.GetString(Preference, "DefaultPage", ""), entry + unit));
    }
    EndDialog(IDOK);
    return true;
}
