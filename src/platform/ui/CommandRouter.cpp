/*
 * Routes a command number along a chain of targets, first to learn its state and then to run it.
 * Execute asks Update for the state before it touches a handler, and both fetch the chain afresh
 * through Chain(), so a target pointer must stay valid for as long as the chain can supply it.
 * Within one target, a handler registered for the exact number wins over ranges, and overlapping
 * ranges go by order of registration.
 */
#include "platform/ui/CommandRouter.h"

namespace plat::ui {

void CommandTarget::On(int id, std::function<void()> handler)
{
    handlers_[id] = [handler = std::move(handler)](int) { handler(); };
}

void CommandTarget::OnUpdate(int id, UpdateHandler handler)
{
    updates_[id] = std::move(handler);
}

void CommandTarget::OnRange(int first, int last, Handler handler)
{
    ranges_.push_back({first, last, std::move(handler)});
}

void CommandTarget::OnUpdateRange(int first, int last, UpdateHandler handler)
{
    updateRanges_.push_back({first, last, std::move(handler)});
}

bool CommandTarget::Handle(int id)
{
    if (auto it = handlers_.find(id); it != handlers_.end()) {
        it->second(id);
        return true;
    }
    // Both ends count: a range of 10 to 12 takes 10, 11 and 12.
    for (const Range& range : ranges_)
        if (id >= range.first && id <= range.last) {
            range.handler(id);
            return true;
        }
    return false;
}

bool CommandTarget::Update(CommandUI& ui)
{
    if (auto it = updates_.find(ui.id); it != updates_.end()) {
        it->second(ui);
        return true;
    }
    for (const UpdateRange& range : updateRanges_)
        if (ui.id >= range.first && ui.id <= range.last) {
            range.handler(ui);
            return true;
        }
    return false;
}

bool CommandTarget::HasHandler(int id) const
{
    if (handlers_.count(id))
        return true;
    for (const Range& range : ranges_)
        if (id >= range.first && id <= range.last)
            return true;
    return false;
}

void CommandRouter::SetChain(std::vector<CommandTarget*> targets)
{
    chain_ = [targets = std::move(targets)] { return targets; };
}

std::vector<CommandTarget*> CommandRouter::Chain() const
{
    std::vector<CommandTarget*> targets = chain_ ? chain_() : std::vector<CommandTarget*>{};
    std::erase(targets, nullptr);
    return targets;
}

CommandUI CommandRouter::Update(int id) const
{
    CommandUI ui;
    ui.id = id;
    const std::vector<CommandTarget*> targets = Chain();
    // The first target with an update handler ends the search, even if a later target would run
    // the command; an update handler that leaves ui alone keeps the default of enabled.
    for (CommandTarget* target : targets)
        if (target->Update(ui))
            return ui;
    bool handled = false;
    for (CommandTarget* target : targets)
        handled = handled || target->HasHandler(id);
    ui.enabled = handled;
    return ui;
}

bool CommandRouter::Execute(int id)
{
    if (!Update(id).enabled)
        return false;
    for (CommandTarget* target : Chain())
        if (target->Handle(id))
            return true;
    return false;
}

} // namespace plat::ui
