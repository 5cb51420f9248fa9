#pragma once
// The base of every dialog of the program: a window whose controls are addressed by their
// numbers, a data exchange between the dialog's value fields and its controls, and one modal
// run for all of them.
//
// A dialog class makes its controls in BuildControls() with the makers below (each control
// gets its number) and Qt layouts, exchanges its fields in DoDataExchange(), and overrides
// OnInitDialog, OnOK, OnCancel or OnPaint where it does more than the base. The window is
// made on the first OnInitDialog (or DoModal, or Create of a tool window), so that the steps
// of a run are reachable without a modal loop: tests call OnInitDialog, set controls, press
// buttons and read the fields. The window and its controls are drawn in DialogFont(), the face
// the dialog units are measured in.
//
// DoModal asks the installed runner when there is one (tests answer any dialog through it);
// otherwise it runs on the screen; without a screen and without a runner nobody can answer,
// and the result is Cancel at once.

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

namespace plat::gdi {
class DC;
}

namespace plat::ui {

class DataExchange;
class SpinButton;

class Dialog {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // Answers a modal run in place of the user: given the opened dialog, acts on it (sets
    // controls, calls OnOK or OnCancel) and returns IDOK or IDCANCEL. When the runner has
    // not ended the dialog itself, IDOK ends it with the fields as the runner left them (it
    // may have written them directly), and anything else presses Cancel.
    using ModalRunner = std::function<int(Dialog& dialog)>;
    // A runner for dialogs of one class; any other dialog is cancelled.
    template <class D> static ModalRunner RunnerFor(std::function<int(D&)> runner)
    {
        return [runner = std::move(runner)](Dialog& dialog) {
            D* typed = dynamic_cast<D*>(&dialog);
            return typed ? runner(*typed) : IDCANCEL;
        };
    }
    // Installs a runner (empty: back to the screen); returns the one it replaces.
    static ModalRunner SetModalRunner(ModalRunner runner);

    // `templateId` names the dialog (and its window); `width` and `height` are its size in
    // dialog units, the smallest it is shown at.
    Dialog(int templateId, std::string caption, int width, int height, QWidget* parent = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int TemplateId() const { return templateId_; }
    std::string Caption() const { return caption_; }

    // ---- the run ------------------------------------------------------------------------
    int DoModal();
    // Makes the window when there is none, then shows the fields. True (the focus goes to the
    // first control).
    virtual bool OnInitDialog();
    // Reads and checks the fields; when they are good, ends the dialog with IDOK and returns
    // true. Otherwise the standard message has been shown, the faulty control is selected,
    // no field has changed and the dialog stays open.
    virtual bool OnOK();
    // Ends the dialog with IDCANCEL; the fields keep what they held.
    virtual void OnCancel();
    // The window's close box: Cancel, unless the dialog does more first.
    virtual void OnClose();
    // Ends the run with that result.
    void EndDialog(int result);
    // 0 while the dialog is open, then the result it ended with.
    int GetResult() const { return result_; }

    // Fields into the controls (false), or controls into the fields with their checks
    // (true): all of them, or none when one is refused (false returned). In DataExchange.cpp.
    bool UpdateData(bool saveAndValidate = true);

    // A press on a push button, as the user's click: OK and Cancel, or the button's handler.
    void ClickButton(int id);

    // ---- controls by number (nothing happens for a number without a control) -------------
    QWidget* GetDlgItem(int id) const;
    template <class W> W* Item(int id) const { return dynamic_cast<W*>(GetDlgItem(id)); }
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    // Checks `id` and clears the other buttons of first..last.
    void CheckRadioButton(int first, int last, int id);
    void EnableItem(int id, bool enabled);
    bool IsItemEnabled(int id) const;
    void SetToolTip(int id, const std::string& text);
    std::string GetToolTip(int id) const;
    SpinButton* GetSpin(int id) const;

    // The window, null until it is made.
    QDialog* Window() const;
    bool HasWindow() const { return window_ != nullptr; }
    // The window's client size in pixels.
    Rect ClientRect() const;

protected:
    // Makes the controls and lays them out in the window.
    virtual void BuildControls() = 0;
    virtual void DoDataExchange(DataExchange& dx);
    // Paints the dialog's background, beneath its controls, into a context on the client
    // area filled with the dialog colour.
    virtual void OnPaint(gdi::DC& dc);
    // A press of the right mouse button on the dialog itself.
    virtual void OnRButtonDown(Point point);

    // ---- control makers (the window is the parent; each gets its number) -------------
    QWidget* Content() const; // parent for controls and layouts
    QLineEdit* MakeEdit(int id, int maxLength = 0);
    QLabel* MakeLabel(const std::string& text, int id = -1);
    // A picture from the program's resources (a file path or Qt resource path).
    QLabel* MakePicture(int id, const std::string& picture);
    QGroupBox* MakeGroup(const std::string& title, int id = -1);
    QPushButton* MakeButton(int id, const std::string& text, bool isDefault = false);
    QPushButton* MakePictureButton(int id, const std::string& picture);
    QCheckBox* MakeCheck(int id, const std::string& text);
    // Radio buttons made one after the other with `startsGroup` false form one choice.
    QRadioButton* MakeRadio(int id, const std::string& text, bool startsGroup = false);
    QSlider* MakeSlider(int id, bool horizontal = true);
    SpinButton* MakeSpin(int id, int buddyId = -1, bool buddyWritesNumber = false);
    QComboBox* MakeCombo(int id, bool sorted = false);
    // Any other control.
    void AddControl(int id, QWidget* control);
    // The OK and Cancel ("Annuler") buttons in a row.
    QLayout* MakeOkCancel(const std::string& okText = "OK", const std::string& cancelText = "Annuler");

    // Message map entries: a press on a button, a change of an edit's text.
    void OnCommand(int id, std::function<void()> handler);
    void OnChange(int id, std::function<void()> handler);

    // Pixels of a length in dialog units.
    static int UnitsX(int units);
    static int UnitsY(int units);

    // Makes the window (and its controls) when there is none; false without an application.
    bool EnsureWindow();
    // Removes the window; done at once, or after the event being handled when the window is
    // busy with one.
    void DestroyWindowNow();
    // Whether the window is made as a page inside another window rather than a window of its own.
    void SetEmbedded(bool embedded) { embedded_ = embedded; }
    QWidget* parent_ = nullptr;

    // Counts the kit's own calls into the dialog from its window, so that the window is not
    // deleted under its own event handler.
    struct Dispatch {
        explicit Dispatch(Dialog& dialog) : dialog_(dialog) { ++dialog_.dispatchDepth_; }
        ~Dispatch() { --dialog_.dispatchDepth_; }
        Dialog& dialog_;
    };

private:
    class DialogWindow;
    friend class DataExchange;

    void Register(int id, QWidget* control);
    void WindowGone(DialogWindow* window);
    void PaintInto(QWidget& window);

    int templateId_;
    std::string caption_;
    int width_;
    int height_;
    int result_ = 0;
    bool embedded_ = false;
    bool modal_ = false;
    int dispatchDepth_ = 0;
    std::unique_ptr<DialogWindow> window_;
    std::map<int, QWidget*> controls_;
    std::map<int, std::function<void()>> commands_;
    std::map<int, std::function<void()>> changes_;
    std::vector<std::vector<int>> radioGroups_;
};

} // namespace plat::ui
