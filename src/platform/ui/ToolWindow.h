#pragma once
// The base of modeless tool windows: a dialog that stays up beside the main window, tells its
// owner when it closes, and opens where it was last closed (its place is kept in the profile).

#include "platform/ui/Dialog.h"

#include <functional>
#include <memory>
#include <string>

class QObject;

namespace plat::ui {

class ToolWindow : public Dialog {
public:
    // The place is kept under `section` as the keys `keyX` and `keyY`.
    ToolWindow(int templateId, std::string caption, int width, int height, std::string section,
               std::string keyX, std::string keyY);
    ~ToolWindow() override;

    // Told once the window has closed, whatever closed it, after the event that closed it.
    void SetClosedHandler(std::function<void(ToolWindow&)> handler) { onClosed_ = std::move(handler); }

    // Makes and shows the window, owned by `parent` (null: a window of its own), at the place
    // kept in the profile, else centred over `placeOver` (null: over the parent). False when
    // the window is already up or cannot be made.
    bool Create(QWidget* parent = nullptr, QWidget* placeOver = nullptr);
    // Keeps the place, closes the window and tells the owner. False when there was none.
    bool DestroyWindow();
    bool IsWindowCreated() const { return HasWindow(); }

    // The close box and Esc close the window.
    void OnCancel() override;
    bool OnOK() override;

private:
    std::string section_;
    std::string keyX_;
    std::string keyY_;
    std::function<void(ToolWindow&)> onClosed_;
    std::unique_ptr<QObject> notifier_; // the queued notices die with the tool window
};

} // namespace plat::ui
