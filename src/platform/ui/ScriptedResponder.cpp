/*
 * Stands in for the user: Respond() first records the request, then takes the next answer from the
 * front of a queue that Script() extends at the back. One mutex guards the queue, the records and
 * the beep count, so messages may come from several threads. The constructor installs the object
 * and the destructor puts back the responder it replaced, so nested responders must end in reverse
 * order.
 */
#include "platform/ui/ScriptedResponder.h"

namespace plat::ui {

ScriptedResponder::ScriptedResponder(std::vector<Answer> answers) : answers_(answers.begin(), answers.end())
{
    previous_ = SetMessageResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    SetMessageResponder(previous_);
}

Answer ScriptedResponder::Respond(const MessageRequest& request)
{
    std::lock_guard lock(mutex_);
    // Recorded before the script is looked at, so a message that gets the safe answer is listed
    // too.
    requests_.push_back(request);
    if (answers_.empty())
        return SafeAnswer(request.buttons);
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedResponder::Beep()
{
    std::lock_guard lock(mutex_);
    ++beeps_;
}

void ScriptedResponder::Script(std::vector<Answer> answers)
{
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// Returns a copy made under the lock, which later messages do not change.
std::vector<MessageRequest> ScriptedResponder::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> ScriptedResponder::Texts() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const MessageRequest& request : requests_)
        texts.push_back(request.text);
    return texts;
}

int ScriptedResponder::BeepCount() const
{
    std::lock_guard lock(mutex_);
    return beeps_;
}

std::size_t ScriptedResponder::Pending() const
{
    std::lock_guard lock(mutex_);
    return answers_.size();
}

// Drops the unused answers along with the records. The responder stays installed and gives safe
// answers until Script() is called again.
void ScriptedResponder::Clear()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
    answers_.clear();
    beeps_ = 0;
}

} // namespace plat::ui
