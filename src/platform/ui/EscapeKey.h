#pragma once
// Watches the application's key presses for the Esc key while long work runs on the
// user-interface thread: only a press of Esc counts, never another key or any other event.

#include <memory>

namespace plat::ui {

class EscapeKey {
public:
    // Starts watching (nothing is watched without an application object).
    EscapeKey();
    ~EscapeKey();
    EscapeKey(const EscapeKey&) = delete;
    EscapeKey& operator=(const EscapeKey&) = delete;

    // True once for each press of Esc since the last call.
    bool TakePress();

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace plat::ui
