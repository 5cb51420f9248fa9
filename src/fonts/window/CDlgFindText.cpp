#include "fonts/window/CDlgFindText.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QWidget>

namespace {

constexpr uint32_t IDS_SEARCH_DONE = 2708;

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

CDlgFindText::CDlgFindText(QWidget* parent) : Dialog(IDD, "Rechercher", 243, 44, parent) {}

void CDlgFindText::BuildControls()
{
    const auto place = [](QWidget* control, int x, int y, int width, int height) {
        control->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    Content()->setMinimumSize(UnitsX(243), UnitsY(44));
    place(MakeEdit(IDC_SEARCH), 7, 7, 160, 12);
    place(MakeCheck(IDC_MATCH_CASE, "Respecter la casse"), 7, 26, 80, 10);
    place(MakeCheck(IDC_WHOLE_WORD, "Mot entier"), 95, 26, 60, 10);
    place(MakeButton(IDC_NEXT, "Suivant", true), 180, 7, 55, 14);
    place(MakeButton(IDCANCEL, "Terminer"), 180, 24, 55, 14);
    OnCommand(IDC_NEXT, [this] { OnFindNext(); });
}

void CDlgFindText::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_SEARCH, searchText);
    dx.Check(IDC_MATCH_CASE, matchCase);
    dx.Check(IDC_WHOLE_WORD, wholeWord);
}

bool CDlgFindText::Open(QPlainTextEdit* edit)
{
    if (!OnInitDialog() || !Window())
        return false;
    if (edit)
        edit_ = edit;
    Window()->setModal(false);
    Window()->show();
    return true;
}

void CDlgFindText::OnCancel()
{
    Dialog::OnCancel();
    if (Window())
        Window()->hide();
}

int CDlgFindText::FindInText(const QString& text, int from, const QString& word, bool matchCase,
                             bool wholeWord)
{
    if (word.isEmpty())
        return -1;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype at = text.indexOf(word, from, sensitivity); at >= 0;
         at = text.indexOf(word, at + 1, sensitivity)) {
        if (!wholeWord)
            return static_cast<int>(at);
        const qsizetype after = at + word.size();
        const bool openBefore = at == 0 || !IsWordCharacter(text.at(at - 1));
        const bool openAfter = after >= text.size() || !IsWordCharacter(text.at(after));
        if (openBefore && openAfter)
            return static_cast<int>(at);
    }
    return -1;
}

void CDlgFindText::OnFindNext()
{
    if (!edit_ || !UpdateData(true) || searchText.empty())
        return;
    QTextCursor cursor = edit_->textCursor();
    const QString word = QString::fromStdString(searchText);
    const int start =
        FindInText(edit_->toPlainText(), cursor.selectionEnd(), word, matchCase != 0, wholeWord != 0);
    if (start < 0) {
        plat::ui::ShowMessage(IDS_SEARCH_DONE, plat::ui::Buttons::Ok, plat::ui::Icon::Information);
        cursor.setPosition(0);
        edit_->setTextCursor(cursor);
        edit_->ensureCursorVisible();
        return;
    }
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
    edit_->setFocus();
}
