#pragma once
// The busy cursor over the whole program for the lifetime of the object.

namespace plat::ui {

class WaitCursor {
public:
    // Shows the busy cursor; does nothing without a graphical application object.
    WaitCursor();
    // Gives the previous cursor back.
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_ = false;
};

} // namespace plat::ui
