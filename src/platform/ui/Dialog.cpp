/*
 * Runs a dialog on top of a Qt window made on demand, and finds its controls through a table from
 * number to widget. EnsureWindow creates the window and calls BuildControls, whose makers fill
 * that table and connect Qt signals to the handlers given to OnCommand and OnChange. OnInitDialog
 * then loads the fields, OnOK reads them back, and EndDialog records the result that DoModal
 * returns. Calls arriving from window events hold a Dispatch, and its depth tells DestroyWindowNow
 * to postpone the deletion.
 */
#include "platform/ui/Dialog.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <utility>

namespace plat::ui {

namespace {

// A function-local static is initialised on first use, so a runner can be installed during static
// initialisation too. While it is empty it tests false, and DoModal takes the screen path.
Dialog::ModalRunner& InstalledRunner()
{
    static Dialog::ModalRunner runner;
    return runner;
}

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The window of a dialog: it hands its buttons, its close box, its painting and its mouse to
// the dialog object.
class Dialog::DialogWindow : public QDialog {
public:
    DialogWindow(Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(&dialog) {}
    // A window deleted by its Qt parent (a page inside a sheet) lets its dialog know.
    ~DialogWindow() override
    {
        if (dialog_)
            dialog_->WindowGone(this);
    }
    // The dialog no longer answers for this window (it is going, or the dialog is).
    void Detach() { dialog_ = nullptr; }

    // QDialog::accept is not called: the window closes when OnOK reaches EndDialog, so a refused
    // field keeps it open.
    void accept() override
    {
        if (!dialog_)
            return;
        Dispatch dispatch(*dialog_);
        dialog_->OnOK();
    }
    void reject() override
    {
        if (!dialog_)
            return;
        Dispatch dispatch(*dialog_);
        dialog_->OnCancel();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The close box is Cancel; the dialog decides whether the window goes (the progress
        // window, for one, stays until its work is over).
        event->ignore();
        if (!dialog_)
            return;
        {
            Dispatch dispatch(*dialog_);
            dialog_->OnClose();
        }
        // OnClose may have called DestroyWindowNow, which clears dialog_ but leaves this object
        // alive until the event is over, hence the second null test. Otherwise a result decides:
        // after EndDialog(IDCANCEL) it is 2 and the window closes, while 0 keeps it open.
        if (!dialog_ || dialog_->GetResult() != 0)
            event->accept();
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (dialog_)
            dialog_->PaintInto(*this);
        else
            QDialog::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (dialog_ && event->button() == Qt::RightButton) {
            Dispatch dispatch(*dialog_);
            const QPoint at = event->position().toPoint();
            dialog_->OnRButtonDown(Point{at.x(), at.y()});
            return;
        }
        QDialog::mousePressEvent(event);
    }

private:
    Dialog* dialog_;
};

// Hands back the replaced runner, so that a caller can install it again afterwards.
Dialog::ModalRunner Dialog::SetModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(InstalledRunner());
    InstalledRunner() = std::move(runner);
    return previous;
}

Dialog::Dialog(int templateId, std::string caption, int width, int height, QWidget* parent)
    : parent_(parent), templateId_(templateId), caption_(std::move(caption)), width_(width), height_(height)
{
}

Dialog::~Dialog()
{
    // The window goes first: its controls must not call back into a half-destroyed dialog.
    if (window_)
        window_->Detach();
    // Members are destroyed in reverse order of declaration, so without this reset the window
    // would go after commands_ and changes_, which its controls' signal handlers look up.
    window_.reset();
}

// Reached from the window's destructor when Qt deletes it. The pointer is released rather than
// reset, since a reset would delete the window a second time, and the tables are emptied because
// the controls go with it.
void Dialog::WindowGone(DialogWindow* window)
{
    if (window_.get() != window)
        return;
    (void)window_.release();
    controls_.clear();
    radioGroups_.clear();
}

QDialog* Dialog::Window() const
{
    return window_.get();
}

QWidget* Dialog::Content() const
{
    return window_.get();
}

bool Dialog::EnsureWindow()
{
    if (window_)
        return true;
    // Widgets need a QApplication; a plain QCoreApplication, as in a console program, is not
    // enough.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    window_ = std::make_unique<DialogWindow>(*this, parent_);
    if (embedded_)
        window_->setWindowFlags(Qt::Widget);
    window_->setObjectName(QString::number(templateId_));
    window_->setWindowTitle(ToQ(caption_));
    // Before the controls are made, so that every one of them, and the pages of a sheet, is
    // drawn in the face the dialog units are measured in.
    window_->setFont(DialogFont());
    // A template of 200 by 100 units gives at least 300 by 163 pixels (200 * 6 / 4, and 100 * 13 /
    // 8 = 162.5 rounded up). The adjustSize below may enlarge the window for its layout but not go
    // under this.
    window_->setMinimumSize(UnitsX(width_), UnitsY(height_));
    // window_ must be set by now, because the makers take their parent from Content().
    BuildControls();
    window_->adjustSize();
    return true;
}

// Handlers in commands_ and changes_ are kept, while the control tables are emptied at once, so
// lookups by number find nothing even when the window itself is deleted later.
void Dialog::DestroyWindowNow()
{
    if (!window_)
        return;
    controls_.clear();
    radioGroups_.clear();
    if (dispatchDepth_ > 0) {
        // Called from the window's own event: it goes once that event is over.
        DialogWindow* window = window_.release();
        window->Detach();
        // Until it goes, its controls must not call back into the dialog, which may be
        // deleted first (a focus change still reaches a hidden edit box).
        for (QObject* control : window->findChildren<QObject*>())
            QObject::disconnect(control, nullptr, nullptr, nullptr);
        window->hide();
        // Without its name, the waiting window is not found in a search for the template number,
        // where a newly made one may already carry it.
        window->setObjectName(QString());
        window->deleteLater();
        return;
    }
    window_->Detach();
    window_.reset();
}

// The window outlives the run: controls can still be read afterwards, and a second call reuses
// them, with OnInitDialog loading the fields again.
int Dialog::DoModal()
{
    result_ = 0;
    if (const ModalRunner& runner = InstalledRunner()) {
        if (!EnsureWindow())
            return result_ = IDCANCEL;
        OnInitDialog();
        const int answer = runner(*this);
        if (result_ == 0) {
            // EndDialog and not OnOK, which would read the controls and overwrite fields the
            // runner wrote directly.
            if (answer == IDOK)
                EndDialog(IDOK);
            else
                OnCancel();
        }
        return result_;
    }
    if (!HasScreen() || !EnsureWindow())
        return result_ = IDCANCEL;
    OnInitDialog();
    // Set after OnInitDialog, so an EndDialog called in there just records its result, and the
    // test below then skips exec(). An override has to do this after calling the base, which sets
    // the result back to 0.
    modal_ = true;
    if (result_ == 0)
        window_->exec();
    modal_ = false;
    // A window closed by other means than its buttons counts as cancelled.
    if (result_ == 0)
        OnCancel();
    return result_;
}

bool Dialog::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    result_ = 0;
    UpdateData(false);
    return true;
}

// The fields are read before the dialog ends; a refusal returns with the result still 0, so the
// run goes on.
bool Dialog::OnOK()
{
    if (!UpdateData(true))
        return false;
    EndDialog(IDOK);
    return true;
}

void Dialog::OnClose()
{
    OnCancel();
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Outside a modal run the result is just stored and the window stays as it is. In one, done()
// hides the window and makes exec() return; it does not pass through accept() or reject(), so OnOK
// and OnCancel are not entered again.
void Dialog::EndDialog(int result)
{
    result_ = result;
    if (modal_ && window_)
        window_->done(result);
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnPaint(gdi::DC&) {}

void Dialog::OnRButtonDown(Point) {}

// OnPaint draws into an off-screen image the size of the window, prefilled with the palette's
// window colour, and the finished image is copied at the origin. When no raster can be made,
// OnPaint is not called.
void Dialog::PaintInto(QWidget& window)
{
    const QColor face = window.palette().color(QPalette::Window);
    auto dc = gdi::DC::CreateRaster(window.width(), window.height(),
                                    gdi::MakeColor(face.red(), face.green(), face.blue()));
    if (!dc)
        return;
    {
        Dispatch dispatch(*this);
        OnPaint(*dc);
    }
    QPainter painter(&window);
    painter.drawImage(0, 0, *dc->impl().image);
}

Rect Dialog::ClientRect() const
{
    if (!window_)
        return {};
    return Rect{0, 0, window_->width(), window_->height()};
}

void Dialog::ClickButton(int id)
{
    Dispatch dispatch(*this);
    // A handler takes the place of the standard action, even for IDOK and IDCANCEL, so it must
    // call OnOK or OnCancel itself if the dialog is to end. An empty handler counts as none.
    if (auto it = commands_.find(id); it != commands_.end() && it->second) {
        it->second();
        return;
    }
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

// ---- controls -------------------------------------------------------------------------------------

void Dialog::Register(int id, QWidget* control)
{
    // Labels and groups made with the default -1 stay out of the table and cannot be looked up.
    // For a number used twice, the later control replaces the earlier one.
    if (id < 0)
        return;
    control->setObjectName(QString::number(id));
    controls_[id] = control;
}

void Dialog::AddControl(int id, QWidget* control)
{
    Register(id, control);
}

QWidget* Dialog::GetDlgItem(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// QAbstractButton covers push buttons, check boxes and radio buttons. An unknown number gives a
// null control, every cast fails, and the result is empty, as it is for a control of another kind
// such as a slider.
std::string Dialog::GetDlgItemText(int id) const
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = dynamic_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    if (auto* label = dynamic_cast<QLabel*>(control))
        return label->text().toStdString();
    if (auto* button = dynamic_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    if (auto* group = dynamic_cast<QGroupBox*>(control))
        return group->title().toStdString();
    if (auto* combo = dynamic_cast<QComboBox*>(control))
        return combo->currentText().toStdString();
    return {};
}

void Dialog::SetDlgItemText(int id, const std::string& text)
{
    QWidget* control = GetDlgItem(id);
    const QString qtext = ToQ(text);
    // An unchanged text is not set again, so that no change notification follows.
    if (auto* edit = dynamic_cast<QLineEdit*>(control)) {
        if (edit->text() != qtext)
            edit->setText(qtext);
    } else if (auto* label = dynamic_cast<QLabel*>(control)) {
        label->setText(qtext);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        button->setText(qtext);
    } else if (auto* group = dynamic_cast<QGroupBox*>(control)) {
        group->setTitle(qtext);
    } else if (auto* combo = dynamic_cast<QComboBox*>(control)) {
        // A list without an edit field is left alone: its selection does not follow the text.
        if (combo->isEditable())
            combo->setEditText(qtext);
    }
}

bool Dialog::IsDlgButtonChecked(int id) const
{
    auto* button = Item<QAbstractButton>(id);
    return button && button->isChecked();
}

void Dialog::CheckDlgButton(int id, bool checked)
{
    auto* button = Item<QAbstractButton>(id);
    if (!button)
        return;
    // An exclusive group refuses to clear its checked button by itself.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !checked)
        group->setExclusive(false);
    // setChecked does not emit clicked, so checking from code does not run the button's OnCommand
    // handler.
    button->setChecked(checked);
    if (exclusive && !checked)
        group->setExclusive(true);
}

// The range goes by number: with 10, 12 and 11, buttons 10 and 12 are cleared and 11 is checked.
// Controls in the range that are not buttons are passed over by CheckDlgButton.
void Dialog::CheckRadioButton(int first, int last, int id)
{
    for (const auto& [number, control] : controls_)
        if (number >= first && number <= last && number != id)
            CheckDlgButton(number, false);
    CheckDlgButton(id, true);
}

void Dialog::EnableItem(int id, bool enabled)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enabled);
}

// Also false while a parent of the control is disabled, as Qt reports it.
bool Dialog::IsItemEnabled(int id) const
{
    QWidget* control = GetDlgItem(id);
    return control && control->isEnabled();
}

void Dialog::SetToolTip(int id, const std::string& text)
{
    if (QWidget* control = GetDlgItem(id))
        control->setToolTip(ToQ(text));
}

std::string Dialog::GetToolTip(int id) const
{
    QWidget* control = GetDlgItem(id);
    return control ? control->toolTip().toStdString() : std::string();
}

SpinButton* Dialog::GetSpin(int id) const
{
    return Item<SpinButton>(id);
}

// Halves round away from zero: 7 units are 42 / 4 = 10.5, so 11 pixels.
int Dialog::UnitsX(int units)
{
    return DialogUnits::ToPixelsX(units);
}

int Dialog::UnitsY(int units)
{
    return DialogUnits::ToPixelsY(units);
}

// Handlers are looked up at each press, so they may be set before or after the control is made; a
// second one for the same number replaces the first.
void Dialog::OnCommand(int id, std::function<void()> handler)
{
    commands_[id] = std::move(handler);
}

void Dialog::OnChange(int id, std::function<void()> handler)
{
    changes_[id] = std::move(handler);
}

// ---- control makers --------------------------------------------------------------------------

QLineEdit* Dialog::MakeEdit(int id, int maxLength)
{
    auto* edit = new QLineEdit(Content());
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    Register(id, edit);
    // textChanged also fires when code changes the text, so a handler can run while SetDlgItemText
    // fills the edit, not just while the user types.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id] {
        if (auto it = changes_.find(id); it != changes_.end() && it->second) {
            Dispatch dispatch(*this);
            it->second();
        }
    });
    return edit;
}

QLabel* Dialog::MakeLabel(const std::string& text, int id)
{
    auto* label = new QLabel(ToQ(text), Content());
    Register(id, label);
    return label;
}

QLabel* Dialog::MakePicture(int id, const std::string& picture)
{
    auto* label = new QLabel(Content());
    label->setPixmap(QPixmap(ToQ(picture)));
    Register(id, label);
    return label;
}

QGroupBox* Dialog::MakeGroup(const std::string& title, int id)
{
    auto* group = new QGroupBox(ToQ(title), Content());
    Register(id, group);
    return group;
}

QPushButton* Dialog::MakeButton(int id, const std::string& text, bool isDefault)
{
    auto* button = new QPushButton(ToQ(text), Content());
    button->setDefault(isDefault);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take the Enter key from the default button.
    button->setAutoDefault(isDefault);
    Register(id, button);
    QObject::connect(button, &QPushButton::clicked, button, [this, id] { ClickButton(id); });
    return button;
}

QPushButton* Dialog::MakePictureButton(int id, const std::string& picture)
{
    QPushButton* button = MakeButton(id, "");
    const QPixmap pixmap(ToQ(picture));
    button->setIcon(QIcon(pixmap));
    // A picture that did not load has no size; the button then keeps Qt's usual icon size.
    if (!pixmap.isNull())
        button->setIconSize(pixmap.size());
    return button;
}

QCheckBox* Dialog::MakeCheck(int id, const std::string& text)
{
    auto* box = new QCheckBox(ToQ(text), Content());
    Register(id, box);
    // Unlike a push button this does not go through ClickButton, so the number of a check box
    // cannot set off OK or Cancel. The box has already changed when clicked arrives, so the
    // handler reads the new state.
    QObject::connect(box, &QCheckBox::clicked, box, [this, id] {
        if (auto it = commands_.find(id); it != commands_.end() && it->second) {
            Dispatch dispatch(*this);
            it->second();
        }
    });
    return box;
}

QRadioButton* Dialog::MakeRadio(int id, const std::string& text, bool startsGroup)
{
    auto* radio = new QRadioButton(ToQ(text), Content());
    // Qt would make every radio button of one parent a single choice; the kit's groups say.
    radio->setAutoExclusive(false);
    // The first radio button opens a group even without startsGroup. With true, false, true, the
    // first two buttons share "radio1" and the third gets "radio2"; the count restarts when the
    // window goes and the table is cleared.
    if (startsGroup || radioGroups_.empty())
        radioGroups_.emplace_back();
    radioGroups_.back().push_back(id);
    // Direct children only, so that a group of the same name inside an embedded page is not picked
    // up.
    auto* group = Content()->findChild<QButtonGroup*>(QString("radio%1").arg(radioGroups_.size()),
                                                      Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(Content());
        group->setObjectName(QString("radio%1").arg(radioGroups_.size()));
        group->setExclusive(true);
    }
    group->addButton(radio);
    Register(id, radio);
    QObject::connect(radio, &QRadioButton::clicked, radio, [this, id] {
        if (auto it = commands_.find(id); it != commands_.end() && it->second) {
            Dispatch dispatch(*this);
            it->second();
        }
    });
    return radio;
}

QSlider* Dialog::MakeSlider(int id, bool horizontal)
{
    auto* slider = new QSlider(horizontal ? Qt::Horizontal : Qt::Vertical, Content());
    Register(id, slider);
    return slider;
}

SpinButton* Dialog::MakeSpin(int id, int buddyId, bool buddyWritesNumber)
{
    auto* spin = new SpinButton(Content());
    Register(id, spin);
    // The edit must have been made before its spin button; otherwise the lookup finds nothing and
    // no buddy is set.
    if (auto* buddy = Item<QLineEdit>(buddyId))
        spin->SetBuddy(buddy, buddyWritesNumber);
    return spin;
}

QComboBox* Dialog::MakeCombo(int id, bool sorted)
{
    auto* combo = new ComboBox(sorted, Content());
    Register(id, combo);
    return combo;
}

// The row has no parent yet, so the caller must add it to a layout of the window; the buttons
// already belong to the window. The equal stretches at both ends centre them.
QLayout* Dialog::MakeOkCancel(const std::string& okText, const std::string& cancelText)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(MakeButton(IDOK, okText, true));
    row->addWidget(MakeButton(IDCANCEL, cancelText));
    row->addStretch(1);
    return row;
}

} // namespace plat::ui
