#include "dialogs/DRotation.h"

#include "app/AppSettings.h"
#include "geometry/Units.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// The standard messages of a refused number.
constexpr int NotANumberMessage = 61713;
constexpr int NumberOutOfRangeMessage = 61715;

DRotation::ModalRunner& InstalledRunner()
{
    static DRotation::ModalRunner runner;
    return runner;
}

// A modal dialog needs a real screen: without one it would wait for a click that never comes.
bool HasScreen()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// How a field shows a number: up to 15 significant digits, '.' whatever the locale.
std::string ShowNumber(double value)
{
    return plat::text::Format("%.15g", value);
}

// A number alone in its text, blanks around it allowed. Nothing for an empty text, trailing
// characters, or infinities and NaN.
bool ParseNumber(const std::string& text, double& value)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    if (text[first] == '+')
        ++first;
    if (first > last)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    double parsed = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// Tells the user why a field was refused; false for the caller's convenience.
bool RefuseNumber(bool parsed, double lower, double upper)
{
    std::string text;
    if (!parsed) {
        text = plat::ui::LoadString(NotANumberMessage);
    } else {
        text = plat::ui::LoadString(NumberOutOfRangeMessage);
        for (const auto& [marker, bound] : {std::pair{"%1", lower}, std::pair{"%2", upper}}) {
            const std::size_t at = text.find(marker);
            if (at != std::string::npos)
                text.replace(at, 2, ShowNumber(bound));
        }
    }
    plat::ui::ShowMessage(text, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
    return false;
}

// The shown centre keeps as many decimals as lengths are shown with.
double RoundToDisplayPrecision(double value)
{
    double rounded = value;
    ParseNumber(FormatNumber(value, DisplayPrecision), rounded);
    return rounded;
}

int Clamp(int value, const DRotation::Spin& spin)
{
    return std::clamp(value, spin.lower, spin.upper);
}

// Whole numbers of a spin, truncated toward zero and kept within the int range.
int WholePart(double value)
{
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace

// ---- The window of a modal run --------------------------------------------------------------------

class DRotation::Window : public QDialog {
public:
    explicit Window(DRotation& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
    {
        setObjectName(QString::number(IDD));
        setWindowTitle("Rotation");
        auto* layout = new QVBoxLayout(this);

        auto* angleGroup = new QGroupBox("Angle:", this);
        auto* angleLayout = new QGridLayout(angleGroup);
        angleEdit = AddEdit(angleLayout, 0, nullptr, IDC_ANGLE, IDC_ANGLE_SPIN);
        layout->addWidget(angleGroup);

        auto* centreGroup = new QGroupBox("Centre de rotation", this);
        auto* centreLayout = new QGridLayout(centreGroup);
        centreXEdit = AddEdit(centreLayout, 0, "X:", IDC_CENTRE_X, IDC_CENTRE_X_SPIN);
        centreYEdit = AddEdit(centreLayout, 1, "Y:", IDC_CENTRE_Y, IDC_CENTRE_Y_SPIN);
        layout->addWidget(centreGroup);

        auto* buttons = new QDialogButtonBox(this);
        QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
        ok->setObjectName(QString::number(IDOK));
        ok->setDefault(true);
        buttons->addButton("Annuler", QDialogButtonBox::RejectRole)->setObjectName(QString::number(IDCANCEL));
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, &Window::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, &Window::reject);
        layout->addWidget(buttons);
    }

    QLineEdit* EditFor(int id) const
    {
        switch (id) {
        case IDC_ANGLE:
            return angleEdit;
        case IDC_CENTRE_X:
            return centreXEdit;
        case IDC_CENTRE_Y:
            return centreYEdit;
        default:
            return nullptr;
        }
    }

    void accept() override
    {
        if (dialog_.OnOK())
            QDialog::accept();
    }
    void reject() override
    {
        dialog_.OnCancel();
        QDialog::reject();
    }

    QLineEdit* angleEdit = nullptr;
    QLineEdit* centreXEdit = nullptr;
    QLineEdit* centreYEdit = nullptr;

private:
    // An edit with its label and the two arrows of its spin; a held arrow repeats and speeds
    // up as the spin's acceleration says.
    QLineEdit* AddEdit(QGridLayout* grid, int row, const char* label, int editId, int spinId)
    {
        QWidget* owner = grid->parentWidget();
        if (label)
            grid->addWidget(new QLabel(label, owner), row, 0);
        auto* edit = new QLineEdit(owner);
        edit->setObjectName(QString::number(editId));
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, editId](const QString& text) {
            if (std::string* stored = dialog_.EditText(editId))
                *stored = text.toStdString();
        });
        grid->addWidget(edit, row, 1);
        auto* arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        for (bool upper : {true, false}) {
            auto* arrow = new QToolButton(owner);
            arrow->setObjectName(QString::number(spinId) + (upper ? "+" : "-"));
            arrow->setArrowType(upper ? Qt::UpArrow : Qt::DownArrow);
            arrow->setAutoRepeat(true);
            arrow->setFixedSize(18, 11);
            auto held = std::make_shared<QElapsedTimer>();
            QObject::connect(arrow, &QToolButton::pressed, this, [held] { held->start(); });
            QObject::connect(arrow, &QToolButton::clicked, this, [this, held, spinId, upper] {
                const int seconds = held->isValid() ? static_cast<int>(held->elapsed() / 1000) : 0;
                dialog_.PressSpinArrow(spinId, upper, seconds);
            });
            arrows->addWidget(arrow);
        }
        grid->addLayout(arrows, row, 2);
        return edit;
    }

    DRotation& dialog_;
};

// ---- The dialog ---------------------------------------------------------------------------------------

DRotation::DRotation(QWidget*)
{
    angleSpin_.accelerations = {{1, 1}, {3, 20}};
    centreXSpin_.accelerations = {{1, 1}};
    centreYSpin_.accelerations = {{1, 1}, {3, 5}};
}

DRotation::~DRotation() = default;

DRotation::ModalRunner DRotation::SetModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(InstalledRunner());
    InstalledRunner() = std::move(runner);
    return previous;
}

int DRotation::DoModal()
{
    result_ = 0;
    if (const ModalRunner& runner = InstalledRunner()) {
        if (runner(*this) == IDOK)
            return result_ = IDOK;
        OnCancel();
        return result_;
    }
    if (!HasScreen())
        return result_ = IDCANCEL;
    Window window(*this, nullptr);
    window_ = &window;
    OnInitDialog();
    window.exec();
    window_ = nullptr;
    // A window closed by other means than its buttons counts as cancelled.
    if (result_ != IDOK)
        OnCancel();
    return result_;
}

void DRotation::OnInitDialog()
{
    written_ = {angle, centreX, centreY};
    opened_ = true;
    result_ = 0;
    angleSpin_.lower = -360;
    angleSpin_.upper = 360;
    centreXSpin_.lower = centreYSpin_.lower = -9999;
    centreXSpin_.upper = centreYSpin_.upper = 9999;
    centreXSpin_.position = Clamp(WholePart(centreX), centreXSpin_);
    centreYSpin_.position = Clamp(WholePart(centreY), centreYSpin_);
    centreX = RoundToDisplayPrecision(centreX);
    centreY = RoundToDisplayPrecision(centreY);
    ShowFields();
}

bool DRotation::OnOK()
{
    if (!ReadFields())
        return false;
    result_ = IDOK;
    return true;
}

void DRotation::OnCancel()
{
    if (opened_) {
        angle = written_.angle;
        centreX = written_.centreX;
        centreY = written_.centreY;
    }
    result_ = IDCANCEL;
}

void DRotation::ShowFields()
{
    angleText_ = ShowNumber(angle);
    centreXText_ = ShowNumber(centreX);
    centreYText_ = ShowNumber(centreY);
    if (window_) {
        window_->angleEdit->setText(QString::fromStdString(angleText_));
        window_->centreXEdit->setText(QString::fromStdString(centreXText_));
        window_->centreYEdit->setText(QString::fromStdString(centreYText_));
    }
}

bool DRotation::ReadFields()
{
    Values read{};
    // Checked in the order of the dialog; the first refusal ends the reading.
    const struct {
        const std::string& text;
        double& value;
        bool ranged;
        double limit;
        int id;
    } fields[] = {
        {angleText_, read.angle, true, AngleLimit, IDC_ANGLE},
        {centreXText_, read.centreX, false, 0.0, IDC_CENTRE_X},
        {centreYText_, read.centreY, true, CentreYLimit, IDC_CENTRE_Y},
    };
    for (const auto& field : fields) {
        const bool parsed = ParseNumber(field.text, field.value);
        if (parsed && (!field.ranged || (field.value >= -field.limit && field.value <= field.limit)))
            continue;
        if (window_)
            if (QLineEdit* edit = window_->EditFor(field.id)) {
                edit->setFocus();
                edit->selectAll();
            }
        return RefuseNumber(parsed, -field.limit, field.limit);
    }
    angle = read.angle;
    centreX = read.centreX;
    centreY = read.centreY;
    return true;
}

std::string* DRotation::EditText(int id)
{
    return const_cast<std::string*>(std::as_const(*this).EditText(id));
}

const std::string* DRotation::EditText(int id) const
{
    switch (id) {
    case IDC_ANGLE:
        return &angleText_;
    case IDC_CENTRE_X:
        return &centreXText_;
    case IDC_CENTRE_Y:
        return &centreYText_;
    default:
        return nullptr;
    }
}

std::string DRotation::GetDlgItemText(int id) const
{
    const std::string* text = EditText(id);
    return text ? *text : std::string();
}

void DRotation::SetDlgItemText(int id, const std::string& text)
{
    std::string* stored = EditText(id);
    if (!stored)
        return;
    *stored = text;
    if (window_)
        if (QLineEdit* edit = window_->EditFor(id))
            edit->setText(QString::fromStdString(text));
}

DRotation::Spin* DRotation::SpinById(int spinId)
{
    switch (spinId) {
    case IDC_ANGLE_SPIN:
        return &angleSpin_;
    case IDC_CENTRE_X_SPIN:
        return &centreXSpin_;
    case IDC_CENTRE_Y_SPIN:
        return &centreYSpin_;
    default:
        return nullptr;
    }
}

const DRotation::Spin* DRotation::GetSpin(int spinId) const
{
    return const_cast<DRotation*>(this)->SpinById(spinId);
}

int DRotation::AccelerationStep(const std::vector<Acceleration>& accelerations, int seconds)
{
    if (accelerations.empty())
        return 1;
    int step = accelerations.front().step;
    for (const Acceleration& entry : accelerations)
        if (seconds >= entry.seconds)
            step = entry.step;
    return step;
}

void DRotation::PressSpinArrow(int spinId, bool upper, int secondsHeld)
{
    Spin* spin = SpinById(spinId);
    if (!spin)
        return;
    const int step = AccelerationStep(spin->accelerations, secondsHeld);
    const int delta = upper ? step : -step;
    if (spinId == IDC_ANGLE_SPIN) {
        // The spin counts from the whole degrees typed, when the edit holds a number.
        double typed = 0.0;
        if (ParseNumber(angleText_, typed))
            spin->position = Clamp(WholePart(typed), *spin);
        spin->position = Clamp(spin->position + delta, *spin);
        SetDlgItemText(IDC_ANGLE, std::to_string(spin->position));
        return;
    }
    if (!ReadFields())
        return;
    MoveCentre(spinId == IDC_CENTRE_X_SPIN ? centreX : centreY, *spin, delta);
}

// The upper arrow proposes a rise of the spin and lowers the centre by as much; the lower
// one raises it.
void DRotation::MoveCentre(double& centre, Spin& spin, int delta)
{
    centre = RoundToDisplayPrecision(centre - delta);
    ShowFields();
    spin.position = Clamp(spin.position + delta, spin);
}
