// The message box on the screen: the presenter of the messages and questions of
// MessageBox.h, installed as the platform's window library loads.

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

#include <utility>
#include <vector>

namespace plat::ui {

namespace {

// The order matters: RunBox() adds the buttons in it, and a request's defaultButton is an index
// into it. A value outside the enumeration gets a lone OK.
std::vector<Answer> ButtonAnswers(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

// RunBox() uses this pair both ways, to add a button and to turn the clicked one back into an
// answer, so each answer needs a standard button of its own. The ampersand marks the shortcut
// letter: "&Oui" answers to Alt+O.
std::pair<QMessageBox::StandardButton, const char*> QtButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return {QMessageBox::Ok, "OK"};
    case Answer::Cancel:
        return {QMessageBox::Cancel, "Annuler"};
    case Answer::Retry:
        return {QMessageBox::Retry, "&Recommencer"};
    case Answer::Yes:
        return {QMessageBox::Yes, "&Oui"};
    case Answer::No:
        return {QMessageBox::No, "&Non"};
    }
    return {QMessageBox::Ok, "OK"};
}

QMessageBox::Icon QtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Widgets belong to the user-interface thread, so this must run there; Respond() sees to that. It
// blocks until the box is closed.
Answer RunBox(const MessageRequest& request)
{
    QMessageBox box(QtIcon(request.icon),
                    QString::fromUtf8(request.caption.empty() ? "Calquerix" : request.caption),
                    QString::fromUtf8(request.text), QMessageBox::NoButton, QApplication::activeWindow());
    // Without this Qt guesses the format, and a message holding something like "<b>" could be
    // shown as markup instead of as written.
    box.setTextFormat(Qt::PlainText);
    const std::vector<Answer> answers = ButtonAnswers(request.buttons);
    const Answer safe = SafeAnswer(request.buttons);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto [standard, label] = QtButton(answers[i]);
        QPushButton* button = box.addButton(standard);
        button->setText(QString::fromUtf8(label));
        // The index counts from 0: for YesNoCancel, 1 makes "Non" the default. An index out of
        // range matches no button and leaves the choice to Qt.
        if (static_cast<int>(i) == request.defaultButton)
            box.setDefaultButton(button);
        // Esc and the close box then count as a click on the safe answer's button.
        if (answers[i] == safe)
            box.setEscapeButton(button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Looks the clicked button up among the answers offered. With no clicked button, nothing
    // matches and the safe answer is returned.
    for (const Answer answer : answers)
        if (clicked && box.standardButton(clicked) == QtButton(answer).first)
            return answer;
    return safe;
}

class ScreenMessageBox final : public MessageResponder {
public:
    Answer Respond(const MessageRequest& request) override
    {
        QCoreApplication* application = QCoreApplication::instance();
        // The direct call is needed on this thread: a blocking queued call to one's own thread
        // would wait for itself for ever.
        if (QThread::currentThread() == application->thread())
            return RunBox(request);
        // A worker's message is shown by the user-interface thread; the worker waits for it.
        Answer answer = SafeAnswer(request.buttons);
        // The lambda may hold references to this stack frame only because the call blocks until it
        // has run. The answer starts as the safe one, which stands if the call cannot be made.
        QMetaObject::invokeMethod(
            application, [&answer, &request] { answer = RunBox(request); }, Qt::BlockingQueuedConnection);
        return answer;
    }

    void Beep() override { QApplication::beep(); }
};

ScreenMessageBox screenMessageBox;
// Initialised after the object above, so the presenter exists before it is installed.
const bool installed = (SetMessagePresenter(&screenMessageBox), true);

} // namespace

} // namespace plat::ui
