#include "cutlink/RecordPage.h"

#include "cutlink/CutlinkStrings.h"

#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PageWidth = 220;
constexpr int PageHeight = 120;

} // namespace

RecordPage::RecordPage(int templateId, std::string tab, std::vector<Field> fields)
    : PropertyPage(templateId, std::move(tab), PageWidth, PageHeight), fields_(std::move(fields)),
      texts_(fields_.size()), checks_(fields_.size(), 0)
{
}

void RecordPage::LoadFromRecord(const PInformation& record)
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::string& value = record.*fields_[i].field;
        if (fields_[i].kind == Kind::Check)
            checks_[i] = IsYes(value) ? 1 : 0;
        else
            texts_[i] = value;
    }
}

void RecordPage::SaveToRecord(PInformation& record) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        record.*fields_[i].field = fields_[i].kind == Kind::Check ? YesNoText(checks_[i] != 0) : texts_[i];
}

std::size_t RecordPage::IndexOf(int id) const
{
    const auto it = std::find_if(fields_.begin(), fields_.end(), [id](const Field& f) { return f.id == id; });
    return static_cast<std::size_t>(it - fields_.begin());
}

std::string RecordPage::TextOf(int id) const
{
    const std::size_t i = IndexOf(id);
    return i < texts_.size() ? texts_[i] : std::string();
}

int RecordPage::CheckOf(int id) const
{
    const std::size_t i = IndexOf(id);
    return i < checks_.size() ? checks_[i] : 0;
}

bool RecordPage::OnInitDialog()
{
    showing_ = true;
    const bool result = PropertyPage::OnInitDialog();
    showing_ = false;
    return result;
}

void RecordPage::BuildControls()
{
    auto* form = new QFormLayout;
    for (const Field& field : fields_) {
        if (field.kind == Kind::Check) {
            form->addRow(MakeCheck(field.id, field.label));
            OnCommand(field.id, [this, id = field.id] { ControlChanged(id); });
        } else {
            QLineEdit* edit = MakeEdit(field.id);
            form->addRow(MakeLabel(field.label), edit);
            OnChange(field.id, [this, id = field.id] { ControlChanged(id); });
        }
    }
    auto* layout = new QVBoxLayout(Content());
    layout->addLayout(form);
    layout->addStretch();
}

void RecordPage::DoDataExchange(plat::ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].kind == Kind::Check)
            dx.Check(fields_[i].id, checks_[i]);
        else
            dx.Text(fields_[i].id, texts_[i]);
    }
}

void RecordPage::ControlChanged(int id)
{
    if (showing_)
        return;
    const std::size_t i = IndexOf(id);
    if (i < fields_.size() && fields_[i].kind == Kind::UpperCaseEdit) {
        if (auto* edit = Item<QLineEdit>(id)) {
            const QString upper = edit->text().toUpper();
            if (upper != edit->text()) {
                const int cursor = edit->cursorPosition();
                edit->setText(upper); // notifies again, with the upper-case text
                edit->setCursorPosition(cursor);
                return;
            }
        }
    }
    UpdateData(true);
}

RecordSheet::RecordSheet(std::string caption) : PropertySheet(0, std::move(caption), 300, 160)
{
    SetButtonTexts("OK", "Annuler");
}

void RecordSheet::AddRecordPage(RecordPage& page)
{
    recordPages_.push_back(&page);
    AddPage(&page);
}

void RecordSheet::SetRecord(PInformation* record)
{
    if (!record)
        return;
    record_ = record;
    for (RecordPage* page : recordPages_)
        page->LoadFromRecord(*record);
}

int RecordSheet::RunModal()
{
    const int result = DoModal();
    if (result == IDOK && record_)
        for (RecordPage* page : recordPages_)
            page->SaveToRecord(*record_);
    return result;
}
