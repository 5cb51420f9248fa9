/*
 * Sends each message or beep to an installed responder first, screen or not, then to the presenter
 * if there is a screen. With neither, a message is written to the error output and answered by
 * SafeAnswer, while a beep is dropped. The shorter ShowMessage forms all end in the one that takes
 * a request. Installed objects are not owned here and must live until replaced.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/Screen.h"
#include "platform/ui/StringTable.h"

#include <atomic>
#include <cstdio>

namespace plat::ui {

namespace {

std::atomic<MessageResponder*> responder{nullptr};
std::atomic<MessageResponder*> presenter{nullptr};

} // namespace

Answer SafeAnswer(Buttons buttons)
{
    // Without a default case, compilers can warn when a new button set is not handled. YesNoCancel
    // gives Cancel, not No.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        return Answer::Cancel;
    }
    return Answer::Ok;
}

MessageResponder* SetMessageResponder(MessageResponder* newResponder)
{
    return responder.exchange(newResponder);
}

MessageResponder* SetMessagePresenter(MessageResponder* newPresenter)
{
    return presenter.exchange(newPresenter);
}

Answer ShowMessage(const MessageRequest& request)
{
    if (MessageResponder* current = responder.load())
        return current->Respond(request);
    MessageResponder* screen = presenter.load();
    if (screen == nullptr || !HasScreen()) {
        std::fprintf(stderr, "[message] %s\n", request.text.c_str());
        return SafeAnswer(request.buttons);
    }
    return screen->Respond(request);
}

Answer ShowMessage(const std::string& text, Buttons buttons, Icon icon)
{
    // The caption stays empty and the first button stays the default; a caller who needs others
    // fills in a request.
    MessageRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    return ShowMessage(request);
}

Answer ShowMessage(int stringId, Buttons buttons, Icon icon)
{
    return ShowMessage(LoadString(stringId), buttons, icon);
}

void Beep()
{
    if (MessageResponder* current = responder.load()) {
        current->Beep();
        return;
    }
    MessageResponder* screen = presenter.load();
    if (screen != nullptr && HasScreen())
        screen->Beep();
}

} // namespace plat::ui
