#pragma once
// Commands by number: what a menu item, a toolbar button or an accelerator does, and whether
// it is enabled, checked or renamed at the moment. A command goes along a chain of targets
// (view, document, child frame, main frame, application); the first target with a handler
// for it runs it, and the first with an update handler decides its state. A command that
// no target handles is disabled; one that is handled but has no update handler is enabled.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat::ui {

// The state an update handler gives a command.
struct CommandUI {
    int id = 0;
    bool enabled = true;
    int checked = 0; // 0 clear, 1 checked, 2 indeterminate
    std::optional<std::string> text;
    // Shown or hidden in the menus and toolbars; unset leaves it as it is.
    std::optional<bool> visible;

    void Enable(bool on = true) { enabled = on; }
    void SetVisible(bool on) { visible = on; }
    void SetCheck(int state = 1) { checked = state; }
    void SetRadio(bool on = true) { checked = on ? 1 : 0; }
    void SetText(std::string newText) { text = std::move(newText); }
};

class CommandTarget {
public:
    using Handler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CommandUI& ui)>;

    virtual ~CommandTarget() = default;

    void On(int id, std::function<void()> handler);
    void OnUpdate(int id, UpdateHandler handler);
    // One handler for the commands first to last.
    void OnRange(int first, int last, Handler handler);
    void OnUpdateRange(int first, int last, UpdateHandler handler);

    // Runs the handler of the command; false when this target has none.
    bool Handle(int id);
    // Runs the update handler; false when this target has none.
    bool Update(CommandUI& ui);
    bool HasHandler(int id) const;

private:
    struct Range {
        int first, last;
        Handler handler;
    };
    struct UpdateRange {
        int first, last;
        UpdateHandler handler;
    };
    std::map<int, Handler> handlers_;
    std::map<int, UpdateHandler> updates_;
    std::vector<Range> ranges_;
    std::vector<UpdateRange> updateRanges_;
};

class CommandRouter {
public:
    // The chain in the order commands go along it; asked again at each command, since the
    // active view and document change.
    using ChainProvider = std::function<std::vector<CommandTarget*>()>;

    void SetChain(ChainProvider provider) { chain_ = std::move(provider); }
    void SetChain(std::vector<CommandTarget*> targets);

    // The command's state at this moment.
    CommandUI Update(int id) const;
    // Runs the command when it is enabled; false when it is disabled or nobody handles it.
    bool Execute(int id);

private:
    std::vector<CommandTarget*> Chain() const;
    ChainProvider chain_;
};

} // namespace plat::ui
