#pragma once
// A weak link to a view: what a tool or a modeless window keeps of the view it works on. It
// reads null once the view is gone, so that nothing reaches through a closed document's view.

#include <memory>

class SView;

class ViewLink {
public:
    ViewLink() = default;
    ViewLink(SView* view); // NOLINT(google-explicit-constructor): stands where a view pointer stood
    ViewLink& operator=(SView* view);

    // The view, or null when none was given or it is gone.
    SView* get() const { return cell_ ? *cell_ : nullptr; }
    operator SView*() const { return get(); } // NOLINT(google-explicit-constructor)
    SView* operator->() const { return get(); }

private:
    std::shared_ptr<SView* const> cell_;
};
