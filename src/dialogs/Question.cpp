/*
 * Puts a question and a number field in a small dialog. BuildControls gives the prompt a fixed
 * text, which DoDataExchange ties to promptText just as it ties the edit to `answer`.
 */
#include "dialogs/Question.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

Question::Question(QWidget* parent) : Dialog(IDD, "Question?", 193, 56, parent) {}

void Question::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    QLabel* icon = MakeLabel("", IDC_ICON);
    icon->setPixmap(Content()->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // The icon spans both rows of column 0, which leaves OK and Cancel the two columns under the
    // prompt and the edit.
    grid->addWidget(icon, 0, 0, 2, 1);
    QLabel* prompt = MakeLabel("Quel numéro de logo à agrandir?", IDC_PROMPT);
    prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(prompt, 0, 1);
    QLineEdit* edit = MakeEdit(IDC_ANSWER);
    edit->setFixedWidth(UnitsX(34));
    grid->addWidget(edit, 0, 2);
    grid->addLayout(MakeOkCancel(), 1, 1, 1, 2);
}

void Question::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_ANSWER, answer);
    dx.Text(IDC_PROMPT, promptText);
}

bool Question::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // Loaded before the base call, which shows the fields, so that the prompt appears with the
    // chosen question.
    std::string text;
    if (plat::ui::TryLoadString(static_cast<int>(promptId), text))
        promptText = text;
    return Dialog::OnInitDialog();
}
