/*
 * Edits the caller's colour-matching record through a set of check boxes and lists. On opening,
 * two bits of the flags become the check values; the data exchange then carries names and intents
 * between the record and the controls. On OK the flags are rebuilt from what was entered, so they
 * agree with the names and checks. A profile supplied by the system is shown in the monitor field
 * but is not stored as the user's choice.
 */
#include "colours/window/CColorMatchingDlg.h"

#include "colours/ColourMatching.h"
#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The row number is itself the stored intent value, so the order of these names must not change.
const char* const IntentNames[] = {"Perceptif (photographies)", "Colorimétrique relatif",
                                   "Saturation (graphiques)", "Colorimétrique absolu"};

void FillIntents(QComboBox* combo)
{
    for (const char* name : IntentNames)
        combo->addItem(QString::fromUtf8(name));
}

// The field is editable, so a profile that is not among the installed ones can still be typed. The
// blank row comes first and stands for the built-in profile that the placeholder names.
void FillProfiles(QComboBox* combo)
{
    combo->setEditable(true);
    // An empty name is the built-in sRGB.
    combo->addItem(QString());
    combo->lineEdit()->setPlaceholderText(QString::fromUtf8("sRGB intégré"));
    for (const std::string& name : colour_matching::InstalledProfiles())
        combo->addItem(QString::fromStdString(name));
}

} // namespace

CColorMatchingDlg::CColorMatchingDlg(Choices& choices, std::string systemMonitorProfile, QWidget* parent)
    : Dialog(IDD, "Gestion des couleurs", 260, 150, parent), choices_(choices),
      systemMonitorProfile_(std::move(systemMonitorProfile))
{
}

void CColorMatchingDlg::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    grid->addWidget(MakeCheck(IDC_ENABLE, "&Activer la gestion des couleurs"), 0, 0, 1, 2);
    grid->addWidget(MakeLabel("Profil du moniteur :"), 1, 0);
    QComboBox* monitor = MakeCombo(IDC_MONITOR);
    FillProfiles(monitor);
    grid->addWidget(monitor, 1, 1);
    grid->addWidget(MakeLabel("", IDC_MONITOR_NOTE), 2, 1);
    grid->addWidget(MakeLabel("Profil de l'imprimante :"), 3, 0);
    QComboBox* printer = MakeCombo(IDC_PRINTER);
    FillProfiles(printer);
    grid->addWidget(printer, 3, 1);
    grid->addWidget(MakeLabel("Rendu :"), 4, 0);
    QComboBox* render = MakeCombo(IDC_RENDER);
    FillIntents(render);
    grid->addWidget(render, 4, 1);
    grid->addWidget(MakeCheck(IDC_PROOF, "É&preuve à l'écran"), 5, 0, 1, 2);
    grid->addWidget(MakeLabel("Périphérique simulé :"), 6, 0);
    QComboBox* target = MakeCombo(IDC_TARGET);
    FillProfiles(target);
    grid->addWidget(target, 6, 1);
    grid->addWidget(MakeLabel("Rendu de l'épreuve :"), 7, 0);
    QComboBox* proofIntent = MakeCombo(IDC_PROOF_INTENT);
    FillIntents(proofIntent);
    grid->addWidget(proofIntent, 7, 1);
    grid->addLayout(MakeOkCancel(), 8, 0, 1, 2);
    OnCommand(IDC_ENABLE, [this] { UpdateEnabling(); });
    OnCommand(IDC_PROOF, [this] { UpdateEnabling(); });
}

bool CColorMatchingDlg::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // The flag is a negative one: matching counts as on when DisableMatching is absent. Both check
    // values are set before the base class initialises, so that an exchange done there finds them
    // ready. The system's profile name goes into the field afterwards, over the stored one.
    enabled_ = (choices_.flags & colour_matching::DisableMatching) ? 0 : 1;
    proofing_ = (choices_.flags & colour_matching::EnableProofing) ? 1 : 0;
    const bool ok = Dialog::OnInitDialog();
    if (!systemMonitorProfile_.empty()) {
        SetDlgItemText(IDC_MONITOR, systemMonitorProfile_);
        SetDlgItemText(IDC_MONITOR_NOTE, "Profil donné par le système pour cet écran.");
    }
    UpdateEnabling();
    return ok;
}

// Runs in both directions. The texts and checks go through the exchange object, while the two
// intents are handled by hand because the row index is the value.
void CColorMatchingDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_ENABLE, enabled_);
    dx.Check(IDC_PROOF, proofing_);
    dx.Text(IDC_MONITOR, choices_.monitorProfile, 259);
    dx.Text(IDC_PRINTER, choices_.printerProfile, 259);
    dx.Text(IDC_TARGET, choices_.targetProfile, 259);
    const std::pair<int, uint32_t*> intents[] = {{IDC_RENDER, &choices_.renderIntent},
                                                 {IDC_PROOF_INTENT, &choices_.proofingIntent}};
    for (const auto& [id, intent] : intents) {
        auto* combo = Item<QComboBox>(id);
        if (!combo)
            continue;
        // A list without a selection reports -1, which is saved as 0. In the other direction, a
        // stored value beyond the last intent shows row 0.
        if (dx.Saving())
            *intent = static_cast<uint32_t>(std::max(combo->currentIndex(), 0));
        else
            combo->setCurrentIndex(*intent <= colour_matching::AbsoluteColorimetric ? static_cast<int>(*intent) : 0);
    }
}

// The proof fields need both checks: with matching off they are greyed even if the proof box is
// still ticked. The monitor field is also locked whenever the system supplies its profile.
void CColorMatchingDlg::UpdateEnabling()
{
    const bool on = IsDlgButtonChecked(IDC_ENABLE);
    const bool proof = on && IsDlgButtonChecked(IDC_PROOF);
    EnableItem(IDC_MONITOR, on && systemMonitorProfile_.empty());
    for (int id : {IDC_PRINTER, IDC_RENDER, IDC_PROOF})
        EnableItem(id, on);
    EnableItem(IDC_TARGET, proof);
    EnableItem(IDC_PROOF_INTENT, proof);
}

bool CColorMatchingDlg::OnOK()
{
    // The copy must be taken before UpdateData, which writes the controls' contents straight into
    // choices_. It supplies the old flags and the stored monitor name below.
    const Choices before = choices_;
    if (!UpdateData(true))
        return false;
    // The name the system gives is not the user's choice: the stored one stays.
    if (!systemMonitorProfile_.empty())
        choices_.monitorProfile = before.monitorProfile;
    // Only the two check bits are cleared, so other bits already in the flags survive while
    // matching stays on.
    uint32_t flags = before.flags & ~(colour_matching::DisableMatching | colour_matching::EnableProofing);
    if (!enabled_)
        flags |= colour_matching::DisableMatching;
    if (proofing_)
        flags |= colour_matching::EnableProofing;
    flags |= colour_matching::SetRenderIntent | colour_matching::SetProofIntent;
    const std::pair<const std::string*, uint32_t> names[] = {
        {&choices_.monitorProfile, colour_matching::SetMonitorProfile},
        {&choices_.printerProfile, colour_matching::SetPrinterProfile},
        {&choices_.targetProfile, colour_matching::SetTargetProfile}};
    // A name's bit is set exactly when the name is not empty. With matching on, proofing off and
    // just a printer profile entered, the bits added are the two intent bits and
    // SetPrinterProfile, and those of the monitor and target are cleared.
    for (const auto& [name, bit] : names)
        flags = name->empty() ? flags & ~bit : flags | bit;
    // Switching matching off replaces the whole word, including the proofing bit, so the proof box
    // comes up unticked the next time. The names and intents remain in the record.
    if (!enabled_)
        flags = colour_matching::DisableMatching;
    choices_.flags = flags;
    EndDialog(IDOK);
    return true;
}

void CColorMatchingDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 6, 3);
}
