/*
 * Runs the vehicle pattern dialog on top of its own pattern database. The year and make boxes feed
 * the model list, and a chosen model loads the stored remark and type. Handlers read the boxes
 * through Chosen, which tells a picked entry from typed text: Select, Erase and the list updates
 * need picked entries, while Add / Replace also accepts typed ones. Select and Add / Replace both
 * copy the vehicle into the public fields, close the database and end with IDOK, so the caller
 * reads selectFlag to tell them apart. The last picked year and make are kept in the application
 * profile for the next opening.
 */
#include "logos/window/GlazoroData.h"

#include "logos/window/CDlgListLogo.h"
#include "platform/db/Database.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int StringNothingSelected = 2442; // "Aucun élément en sélection!"
// Profile section shared by OnInitDialog, which reads the last make and year, OnOK, which writes
// them, and OnErase, which blanks them.
const char* const Section = "Glazoro";

// Chosen allows for a null result; Fill and SelectByPrefix use the box directly, so they may only
// be called with the id of a box that BuildControls made.
plat::ui::ComboBox* Combo(const GlazoroData& dialog, int id)
{
    return dialog.Item<plat::ui::ComboBox>(id);
}

} // namespace

GlazoroData::GlazoroData(std::string folder, QWidget* parent)
    : Dialog(IDD, "Glazoro data", 260, 190, parent), base_(std::move(folder))
{
}

// The comparison is exact, case included: "User" gives the user code, but "user" gives -1.
int32_t GlazoroData::TypeCode(const std::string& word)
{
    if (word == PartnerWord)
        return GlazoroDataBase::TypePartner;
    if (word == UserWord)
        return GlazoroDataBase::TypeUser;
    return -1;
}

// The ids given to the controls here are the ones the handlers and DoDataExchange look up later,
// so a control must exist here before any of them touches it.
void GlazoroData::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* grid = new QGridLayout;
    // Builds one titled group holding an editable box and returns the box, so that the year, make
    // and model boxes can be connected below. The type box needs no handler.
    const auto box = [this, grid](const char* title, int id, int row, int col) {
        QGroupBox* group = MakeGroup(title);
        auto* inside = new QVBoxLayout(group);
        QComboBox* combo = MakeCombo(id, true);
        combo->setEditable(true);
        // Without NoInsert, Qt would add typed text to the list when Enter is pressed, and Chosen
        // would then take it for a picked entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        inside->addWidget(combo);
        grid->addWidget(group, row, col);
        return combo;
    };
    box("Type", IDC_TYPE, 0, 0);
    QComboBox* yearBox = box("Year", IDC_YEAR, 0, 1);
    QComboBox* makeBox = box("Make", IDC_MAKE, 1, 0);
    QComboBox* modelBox = box("Model", IDC_MODEL, 1, 1);
    // The activated signal comes only from the user's own choice, not from a change made in code.
    // Fill and SelectByPrefix can therefore change the boxes without starting these handlers.
    QObject::connect(yearBox, &QComboBox::activated, yearBox, [this] { OnYearOrMakeChange(); });
    QObject::connect(makeBox, &QComboBox::activated, makeBox, [this] { OnYearOrMakeChange(); });
    QObject::connect(modelBox, &QComboBox::activated, modelBox, [this] { OnModelChange(); });
    column->addLayout(grid);

    QGroupBox* remarkGroup = MakeGroup("Remark");
    (new QVBoxLayout(remarkGroup))->addWidget(MakeEdit(IDC_REMARK, 255));
    column->addWidget(remarkGroup);
    QGroupBox* dateGroup = MakeGroup("Création");
    (new QVBoxLayout(dateGroup))->addWidget(MakeLabel("Date ", IDC_DATE));
    column->addWidget(dateGroup);
    QGroupBox* fileGroup = MakeGroup("File Name");
    (new QVBoxLayout(fileGroup))->addWidget(MakeLabel("Fichier:New", IDC_FILE));
    column->addWidget(fileGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDOK, "Add / Replace", true));
    buttons->addWidget(MakeButton(IDC_SELECT, "Select"));
    buttons->addWidget(MakeButton(IDC_ERASE, "ERASE "));
    buttons->addWidget(MakeButton(IDC_LIST, "List"));
    buttons->addWidget(MakeButton(IDCANCEL, "Cancel"));
    column->addLayout(buttons);
    OnCommand(IDC_SELECT, [this] { OnSelect(); });
    OnCommand(IDC_ERASE, [this] { OnErase(); });
    OnCommand(IDC_LIST, [this] { OnList(); });
}

void GlazoroData::DoDataExchange(plat::ui::DataExchange& dx)
{
    // Only the remark goes through the data exchange, with the same limit of 255 as its edit box.
    // The vehicle boxes are read by Chosen or by their text instead, so UpdateData never changes
    // them.
    dx.Text(IDC_REMARK, remark, 255);
}

// Compares the box's text with the text of its current entry. With "Civic" picked and then edited
// to "Civic LX", the index still points at "Civic" but the texts differ, so the result is empty.
std::optional<std::string> GlazoroData::Chosen(int id) const
{
    plat::ui::ComboBox* combo = Combo(*this, id);
    if (!combo)
        return std::nullopt;
    const int index = combo->GetCurSel();
    // Text typed over a chosen entry counts as typed.
    if (index < 0 || combo->currentText() != combo->itemText(index))
        return std::nullopt;
    return combo->GetText(index);
}

// Replaces the whole list and leaves no entry current and the text blank, so Chosen gives nothing
// for this box until an entry is picked again.
void GlazoroData::Fill(int id, const std::vector<std::string>& entries)
{
    plat::ui::ComboBox* combo = Combo(*this, id);
    combo->ResetContent();
    for (const std::string& entry : entries)
        combo->AddString(entry);
    combo->SetCurSel(-1);
    combo->setEditText({});
}

// Leaves the box as it was when no entry matches, so a saved word that has gone from the database
// selects nothing.
void GlazoroData::SelectByPrefix(int id, const std::string& prefix)
{
    plat::ui::ComboBox* combo = Combo(*this, id);
    const int found = combo->FindString(-1, prefix);
    if (found >= 0)
        combo->SetCurSel(found);
}

bool GlazoroData::OnInitDialog()
{
    // Clears the results of an earlier run, so that a dialog object shown twice does not report an
    // old Select or an old file to replace.
    selectFlag = false;
    replacedFile.clear();
    if (!Dialog::OnInitDialog())
        return false;
    std::vector<std::string> list;
    if (PartnerMode())
        base_.ListYearsOfType(list, TypeCode(typeWord));
    else
        base_.ListYears(list);
    // Fill empties the selection, so both lists must be filled before the saved make and year are
    // selected below.
    Fill(IDC_YEAR, list);
    base_.ListMakes(list);
    Fill(IDC_MAKE, list);

    plat::Profile& profile = plat::Profile::Application();
    const std::string savedMake = profile.GetString(Section, "Make");
    const std::string savedYear = profile.GetString(Section, "Year");
    if (!savedMake.empty())
        SelectByPrefix(IDC_MAKE, savedMake);
    if (!savedYear.empty())
        SelectByPrefix(IDC_YEAR, savedYear);
    if (!savedMake.empty() && !savedYear.empty()) {
        // Uses the full entry when the prefix search found one, otherwise the saved word itself.
        // Models are listed only when both words were saved, because a model list depends on the
        // pair.
        base_.ListModels(list, Chosen(IDC_YEAR).value_or(savedYear), Chosen(IDC_MAKE).value_or(savedMake));
        Fill(IDC_MODEL, list);
    }

    plat::ui::ComboBox* type = Combo(*this, IDC_TYPE);
    type->ResetContent();
    // The partner's mode has one possible type, already picked. In the user's mode the box is
    // disabled and starts blank; it only shows the type of the pattern that OnModelChange loads.
    if (PartnerMode()) {
        type->AddString(PartnerWord);
        type->SetCurSel(0);
    } else {
        type->AddString(UserWord);
        type->AddString(PartnerWord);
        type->SetCurSel(-1);
        type->setEditText({});
        EnableItem(IDC_TYPE, false);
    }
    return true;
}

// Refills the models once both year and make are picked entries. Until then the old model list
// stays. Refilling also drops the picked model, which belonged to the previous pair.
void GlazoroData::OnYearOrMakeChange()
{
    const std::optional<std::string> chosenYear = Chosen(IDC_YEAR);
    const std::optional<std::string> chosenMake = Chosen(IDC_MAKE);
    if (!chosenYear || !chosenMake)
        return;
    std::vector<std::string> list;
    base_.ListModels(list, *chosenYear, *chosenMake);
    Fill(IDC_MODEL, list);
}

// Loads the stored pattern of the picked vehicle. The remark is read straight into the member, and
// the closing UpdateData shows it, replacing whatever was typed in the remark box.
void GlazoroData::OnModelChange()
{
    const std::optional<std::string> chosenYear = Chosen(IDC_YEAR);
    const std::optional<std::string> chosenMake = Chosen(IDC_MAKE);
    const std::optional<std::string> chosenModel = Chosen(IDC_MODEL);
    if (!chosenYear || !chosenMake || !chosenModel)
        return;
    int32_t position = 0, type = 0;
    std::string file, date;
    try {
        if (base_.SelectPatterns(*chosenYear, *chosenMake, *chosenModel, position, file, date, remark,
                                 type) == 0)
            return;
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return;
    }
    // This changes only the text, not the current entry. When the text shown is not that of a
    // picked entry, Chosen gives nothing for this box, so looking at a pattern does not change
    // typeWord in OnOK.
    Combo(*this, IDC_TYPE)->setEditText(type == GlazoroDataBase::TypeUser ? UserWord : PartnerWord);
    if (PartnerMode()) {
        SetDlgItemText(IDC_FILE, file);
        SetDlgItemText(IDC_DATE, date);
    }
    UpdateData(false);
}

// Ends the dialog without passing through OnOK, so inserting a stored pattern works even when the
// document has nothing selected.
void GlazoroData::OnSelect()
{
    const std::optional<std::string> chosenYear = Chosen(IDC_YEAR);
    const std::optional<std::string> chosenMake = Chosen(IDC_MAKE);
    const std::optional<std::string> chosenModel = Chosen(IDC_MODEL);
    if (!chosenYear || !chosenMake || !chosenModel) {
        plat::ui::ShowMessage("Please select Year Make Model");
        return;
    }
    year = *chosenYear;
    make = *chosenMake;
    model = *chosenModel;
    UpdateData(true);
    selectFlag = true;
    // The caller opens a database of its own on the same folder once the dialog has ended, so this
    // one is closed first.
    base_.Close();
    EndDialog(IDOK);
}

// Checks in order: something selected to store, the exchanged fields, three filled vehicle fields,
// then the existing pattern. Returning false keeps the dialog open. Nothing is stored here; the
// fields are only prepared for the caller.
bool GlazoroData::OnOK()
{
    if (emptySelection) {
        plat::ui::ShowMessage(StringNothingSelected);
        return false;
    }
    if (!UpdateData(true))
        return false;
    plat::Profile& profile = plat::Profile::Application();
    // A picked entry is also remembered in the profile; typed text only fills the field. Picking
    // "Honda" makes it the next preselected make, while typing a new make leaves the remembered
    // one unchanged.
    const auto take = [&](int id, const char* key, std::string& field) {
        if (const std::optional<std::string> chosen = Chosen(id)) {
            field = *chosen;
            profile.WriteString(Section, key, field);
        } else {
            field = Combo(*this, id)->currentText().toStdString();
        }
    };
    take(IDC_MAKE, "Make", make);
    take(IDC_MODEL, "Model", model);
    take(IDC_YEAR, "Year", year);
    if (const std::optional<std::string> chosenType = Chosen(IDC_TYPE)) {
        typeWord = *chosenType;
        profile.WriteString(Section, "Type", typeWord);
    }
    if (year.empty() || make.empty() || model.empty()) {
        plat::ui::ShowMessage("One field is empty ");
        return false;
    }

    int32_t position = 0, type = 0;
    std::string file, date, storedRemark;
    // Cleared before the lookup, because an earlier attempt may have set it for another vehicle
    // before the dialog ended.
    replacedFile.clear();
    try {
        if (base_.SelectPatterns(year, make, model, position, file, date, storedRemark, type) == 1) {
            // In the user's mode a pattern of another type is refused before the question is
            // asked, so the user cannot confirm their way past it.
            if (!PartnerMode() && type != GlazoroDataBase::TypeUser) {
                plat::ui::ShowMessage("Yon can't replace the Glazoro original file please use another name");
                return false;
            }
            if (plat::ui::ShowMessage("Replace the original file ", plat::ui::Buttons::OkCancel,
                                      plat::ui::Icon::Question) != plat::ui::Answer::Ok)
                return false;
            // The stored pattern stays until its successor is stored: the caller removes it then.
            replacedFile = file;
        }
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    base_.Close();
    EndDialog(IDOK);
    return true;
}

// Looks the pattern up before deleting anything: the lookup supplies the type for the permission
// check and the file name, which could no longer be read from the row once it is deleted.
void GlazoroData::OnErase()
{
    const std::optional<std::string> chosenYear = Chosen(IDC_YEAR);
    const std::optional<std::string> chosenMake = Chosen(IDC_MAKE);
    const std::optional<std::string> chosenModel = Chosen(IDC_MODEL);
    if (!chosenYear || !chosenMake || !chosenModel)
        return;
    if (plat::ui::ShowMessage("Erase this file ", plat::ui::Buttons::OkCancel, plat::ui::Icon::Question) !=
        plat::ui::Answer::Ok)
        return;
    int32_t position = 0, type = 0;
    std::string file, date, storedRemark;
    try {
        if (base_.SelectPatterns(*chosenYear, *chosenMake, *chosenModel, position, file, date, storedRemark,
                                 type) == 1 &&
            !PartnerMode() && type != GlazoroDataBase::TypeUser) {
            plat::ui::ShowMessage("Can't erase the glazoro logo");
            return;
        }
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return;
    }

    plat::ui::ComboBox* modelBox = Combo(*this, IDC_MODEL);
    // The index is valid here, since Chosen has just returned an entry for this box.
    modelBox->DeleteString(modelBox->GetCurSel());
    modelBox->SetCurSel(-1);
    modelBox->setEditText({});
    // The file goes only with its last row; a failure to delete it is of no further use.
    if (base_.DeletePattern(*chosenYear, *chosenMake, *chosenModel) && !file.empty())
        base_.RemoveUnusedFile(file);
    remark.clear();
    SetDlgItemText(IDC_FILE, "");
    SetDlgItemText(IDC_DATE, "");

    std::vector<std::string> list;
    base_.ListMakes(list);
    Fill(IDC_MAKE, list);
    base_.ListYears(list);
    Fill(IDC_YEAR, list);
    plat::Profile& profile = plat::Profile::Application();
    // Blank words make the next OnInitDialog skip its preselection, so it does not look for a
    // vehicle that was just erased.
    profile.WriteString(Section, "Make", "");
    profile.WriteString(Section, "Year", "");
    UpdateData(false);
}

void GlazoroData::OnList()
{
    CDlgListLogo list(base_.Folder());
    list.DoModal();
}

void GlazoroData::OnClose()
{
    // Closes the database on this way out too, as OnSelect and OnOK do before they end the dialog.
    base_.Close();
    Dialog::OnClose();
}
