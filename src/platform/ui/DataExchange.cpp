/*
 * Moves values between a dialog's controls and the members bound to them, in the direction saving_
 * gives. UpdateData runs DoDataExchange on a DataExchange made for that one call; its Text, Check,
 * Radio and Slider calls write a control or read it back. When saving, each new value goes through
 * Assign, which records the old one, so that Fail can put back what earlier calls in the same
 * exchange stored. A member therefore has to stay alive until the exchange ends.
 */
#include "platform/ui/DataExchange.h"

#include "platform/text/Text.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

#include <cmath>
#include <limits>

namespace plat::ui {

namespace {

int CountCharacters(const std::string& utf8)
{
    int count = 0;
    // Continuation bytes of UTF-8 look like 10xxxxxx and are skipped: é is C3 A9 and counts once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

// The dialog's member lives beside the exchange it runs, so that the dialog itself does not
// depend on the exchange.
bool Dialog::UpdateData(bool saveAndValidate)
{
    if (!window_)
        return false;
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

std::string DataExchange::ShowNumber(double value, int digits)
{
    // The precision counts significant digits. A float 0.1 shown with 6 reads 0.1; with 15 it
    // would read 0.100000001490116.
    return text::Format("%.*g", digits, value);
}

std::string DataExchange::NumberMessage(int messageId, const std::string& lower, const std::string& upper)
{
    std::string text = LoadString(messageId);
    for (const auto& [marker, bound] : {std::pair{"%1", &lower}, std::pair{"%2", &upper}}) {
        const std::size_t at = text.find(marker);
        if (at != std::string::npos)
            text.replace(at, 2, *bound);
    }
    return text;
}

std::string DataExchange::Read(int id) const
{
    return dialog_.GetDlgItemText(id);
}

void DataExchange::Write(int id, const std::string& text)
{
    dialog_.SetDlgItemText(id, text);
}

template <typename T> void DataExchange::Assign(T& field, T value)
{
    restore_.push_back([&field, old = field] { field = old; });
    field = value;
}

void DataExchange::Fail(int id, const std::string& message)
{
    failed_ = true;
    ShowMessage(message, Buttons::Ok, Icon::Warning);
    if (auto* edit = dialog_.Item<QLineEdit>(id)) {
        edit->setFocus();
        edit->selectAll();
    } else if (QWidget* control = dialog_.GetDlgItem(id)) {
        control->setFocus();
    }
    // Newest first, so that a field exchanged twice gets its first value back.
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
        (*it)();
    // Emptied so that a second failure cannot write the old values over the members again.
    restore_.clear();
}

template <typename T> void DataExchange::Whole(int id, T& value, bool ranged, T lower, T upper)
{
    if (Skip())
        return;
    if (!saving_) {
        // to_string takes a uint8_t as an int, so 65 is written as 65 and not as the letter A.
        Write(id, std::to_string(value));
        return;
    }
    constexpr bool isByte = std::is_same_v<T, uint8_t>;
    constexpr bool isUnsigned = std::is_unsigned_v<T>;
    const int parseMessage = isByte       ? message::ParseByte
                             : isUnsigned ? message::ParseUInt
                                          : message::ParseInt;
    // 64 bits hold every value of the three field types, so 300 in a byte field is seen as too
    // large instead of wrapping to 44. The type's limits are tested before the caller's range,
    // which decides the message: with a range of 0 to 30, 40 gives IntRange and 300 gives
    // ParseByte.
    int64_t parsed = 0;
    if (!ParseWhole(Read(id), parsed) || parsed < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        parsed > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        Fail(id, LoadString(parseMessage));
        return;
    }
    if (ranged && (parsed < static_cast<int64_t>(lower) || parsed > static_cast<int64_t>(upper))) {
        Fail(id, NumberMessage(message::IntRange, std::to_string(lower), std::to_string(upper)));
        return;
    }
    Assign(value, static_cast<T>(parsed));
}

template <typename T> void DataExchange::Real(int id, T& value, bool ranged, T lower, T upper, int digits)
{
    if (Skip())
        return;
    if (!saving_) {
        Write(id, ShowNumber(value, digits));
        return;
    }
    double parsed = 0.0;
    // The magnitude is tested before narrowing: 1e39 fits a double but not a float.
    if (!ParseReal(Read(id), parsed) || std::fabs(parsed) > std::numeric_limits<T>::max()) {
        Fail(id, LoadString(message::ParseReal));
        return;
    }
    if (ranged && (parsed < lower || parsed > upper)) {
        Fail(id, NumberMessage(message::RealRange, ShowNumber(lower, digits), ShowNumber(upper, digits)));
        return;
    }
    Assign(value, static_cast<T>(parsed));
}

void DataExchange::Text(int id, int32_t& value)
{
    Whole<int32_t>(id, value, false, 0, 0);
}
void DataExchange::Text(int id, int32_t& value, int32_t lower, int32_t upper)
{
    Whole(id, value, true, lower, upper);
}
void DataExchange::Text(int id, uint32_t& value)
{
    // The type is spelled out because a plain 0 would deduce int beside uint32_t. The bounds are
    // ignored while ranged is false.
    Whole<uint32_t>(id, value, false, 0, 0);
}
void DataExchange::Text(int id, uint32_t& value, uint32_t lower, uint32_t upper)
{
    Whole(id, value, true, lower, upper);
}
void DataExchange::Text(int id, uint8_t& value)
{
    Whole<uint8_t>(id, value, false, 0, 0);
}
void DataExchange::Text(int id, uint8_t& value, uint8_t lower, uint8_t upper)
{
    Whole(id, value, true, lower, upper);
}
// Single-precision fields show the digits a float holds.
void DataExchange::Text(int id, float& value)
{
    Real<float>(id, value, false, 0.0f, 0.0f, 6);
}
void DataExchange::Text(int id, float& value, float lower, float upper)
{
    Real(id, value, true, lower, upper, 6);
}
void DataExchange::Text(int id, double& value)
{
    Real<double>(id, value, false, 0.0, 0.0, 15);
}
void DataExchange::Text(int id, double& value, double lower, double upper)
{
    Real(id, value, true, lower, upper, 15);
}

void DataExchange::Text(int id, std::string& value, int maxChars)
{
    if (Skip())
        return;
    auto* edit = dialog_.Item<QLineEdit>(id);
    if (!saving_) {
        // A negative maxChars means no limit. The length is counted again on saving, which also
        // covers a control that is not a QLineEdit.
        if (edit && maxChars >= 0)
            edit->setMaxLength(maxChars);
        Write(id, value);
        return;
    }
    const std::string text = Read(id);
    if (maxChars >= 0 && CountCharacters(text) > maxChars) {
        Fail(id, NumberMessage(message::StringSize, std::to_string(maxChars), ""));
        return;
    }
    Assign(value, text);
}

void DataExchange::Check(int id, int& value)
{
    if (Skip())
        return;
    auto* box = dialog_.Item<QCheckBox>(id);
    if (!box)
        return;
    if (!saving_) {
        // Values other than 0 and 1 show as the third state, so a member holding 5 is saved as 2
        // if the box is left alone.
        box->setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
        return;
    }
    const Qt::CheckState state = box->checkState();
    Assign(value, state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2);
}

void DataExchange::Radio(std::initializer_list<int> ids, int& value)
{
    if (Skip())
        return;
    if (!saving_) {
        int index = 0;
        // The value is a position in ids, not an id: with ids {10, 11, 12} a value of 1 checks 11,
        // and -1 clears them all.
        for (int id : ids)
            dialog_.CheckDlgButton(id, index++ == value);
        return;
    }
    int checked = -1;
    int index = 0;
    for (int id : ids) {
        if (dialog_.IsDlgButtonChecked(id)) {
            checked = index;
            break;
        }
        ++index;
    }
    Assign(value, checked);
}

void DataExchange::Slider(int id, int& value)
{
    if (Skip())
        return;
    auto* slider = dialog_.Item<QSlider>(id);
    if (!slider)
        return;
    if (!saving_) {
        // QSlider clamps to its own range, so the range must be set first; a member of 150 on a
        // slider of 0 to 99 comes back as 99.
        slider->setValue(value);
        return;
    }
    Assign(value, slider->value());
}

} // namespace plat::ui
