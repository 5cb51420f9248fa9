#pragma once
// Runs a dialog of the spelling library through the dialog kit's runner and waits, pumping
// events, for the dialog's workers to finish.

#include "platform/ui/Dialog.h"
#include "platform/ui/PumpEvents.h"

#include <chrono>
#include <functional>
#include <thread>

class RunnerScope {
public:
    explicit RunnerScope(plat::ui::Dialog::ModalRunner runner)
        : previous_(plat::ui::Dialog::SetModalRunner(std::move(runner)))
    {
    }
    ~RunnerScope() { plat::ui::Dialog::SetModalRunner(std::move(previous_)); }

private:
    plat::ui::Dialog::ModalRunner previous_;
};

// Pumps events until `done` holds or five seconds pass; returns `done`.
inline bool PumpUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        plat::ui::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}
