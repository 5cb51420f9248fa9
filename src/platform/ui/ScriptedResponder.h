#pragma once
// A message responder for tests: installed for its lifetime, it records every message and
// beep, and answers from a script. When the script runs out it gives the safe answer.
//
//   plat::ui::ScriptedResponder responder({plat::ui::Answer::Yes});
//   document.DoSomething();
//   EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Fichier non compatible"});

#include "platform/ui/MessageBox.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace plat::ui {

class ScriptedResponder : public MessageResponder {
public:
    explicit ScriptedResponder(std::vector<Answer> answers = {});
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    Answer Respond(const MessageRequest& request) override;
    void Beep() override;

    // Queues further answers.
    void Script(std::vector<Answer> answers);

    std::vector<MessageRequest> Requests() const;
    std::vector<std::string> Texts() const;
    int BeepCount() const;
    // Answers still waiting to be given.
    std::size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<MessageRequest> requests_;
    int beeps_ = 0;
    MessageResponder* previous_ = nullptr;
};

} // namespace plat::ui
