#pragma once
// The one entry point for messages and questions to the user: a text, a set of buttons and an
// icon in; the button pressed out. Shown with a Qt message box when the program runs on a
// screen (the presenter the platform's window library installs as it loads). A test installs
// a responder (see ScriptedResponder.h) that records every message and gives scripted
// answers. Without a responder and without a screen (QT_QPA_PLATFORM=offscreen, or no
// application object, or no presenter) nothing waits: the safe answer is returned at once
// (Cancel when offered, else No, else OK) and the text goes to the error output.

#include <string>

namespace plat::ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

enum class Icon { None, Information, Warning, Error, Question };

// The answers, numbered as the classic dialog results.
enum class Answer { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageRequest {
    std::string text;    // UTF-8; "\n" breaks lines
    std::string caption; // empty: the program's name
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0; // index of the default button among `buttons` (0 = first)
};

// Receives every message instead of the screen.
class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    virtual Answer Respond(const MessageRequest& request) = 0;
    virtual void Beep() {}
};

// Shows the message and returns the button pressed. Closing the box counts as Cancel where
// Cancel is offered, else as No, else as OK. Safe to call from any thread: the box is shown
// on the user-interface thread.
Answer ShowMessage(const MessageRequest& request);
Answer ShowMessage(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);
// The text of string `stringId` of the program's table.
Answer ShowMessage(int stringId, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

// The warning sound.
void Beep();

// The answer given when nobody can be asked.
Answer SafeAnswer(Buttons buttons);

// Installs a responder (null: back to the screen). Returns the one it replaces.
MessageResponder* SetMessageResponder(MessageResponder* responder);

// Installs what shows the messages on a screen when no responder is installed (null: none).
// Returns the one it replaces.
MessageResponder* SetMessagePresenter(MessageResponder* presenter);

} // namespace plat::ui
