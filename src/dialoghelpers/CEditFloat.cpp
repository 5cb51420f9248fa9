#include "dialoghelpers/CEditFloat.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// The number a text begins with: blanks, a sign, digits and one decimal point; 0 when the
// text begins with none.
double LeadingNumber(const std::string& text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0.0;
    const std::size_t start = at;
    if (text[at] == '-' || text[at] == '+')
        ++at;
    bool point = false;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || (text[at] == '.' && !point))) {
        point = point || text[at] == '.';
        ++at;
    }
    std::size_t first = start;
    if (text[first] == '+')
        ++first;
    double value = 0.0;
    const auto [stop, error] =
        std::from_chars(text.data() + first, text.data() + at, value, std::chars_format::fixed);
    return error == std::errc() ? value : 0.0;
}

} // namespace

class CEditFloat::Filter : public QObject {
public:
    Filter(CEditFloat& owner, QLineEdit* edit) : edit(edit), owner_(owner) { edit->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit)
            return false;
        if (event->type() == QEvent::KeyPress)
            return !PassKey(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut)
            owner_.OnKillFocus();
        return false;
    }

    QPointer<QLineEdit> edit;

private:
    bool PassKey(const QKeyEvent& key) const
    {
        // Keys that type nothing (cursor keys, delete), shortcuts, and the dialog's own keys
        // (Enter for the default button, Tab to the next control, Esc) are not characters
        // of the field.
        const QString text = key.text();
        if (text.isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return true;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return true;
        default:
            break;
        }
        const char32_t character = text.toUcs4().value(0);
        if (!owner_.OnChar(character))
            return false;
        // The limit holds for typing even when a longer value is shown.
        const int kept = static_cast<int>(edit->text().size() - edit->selectedText().size());
        return character == U'\b' || kept < owner_.maxLength;
    }

    CEditFloat& owner_;
};

CEditFloat::CEditFloat() = default;

CEditFloat::~CEditFloat() = default;

bool CEditFloat::HasWindow() const
{
    return filter_ && filter_->edit;
}

void CEditFloat::PreSubclassWindow(QLineEdit* edit)
{
    filter_.reset();
    if (!edit)
        return;
    filter_ = std::make_unique<Filter>(*this, edit);
    ShowText(ValueText());
    edit->setMaxLength(std::max(maxLength, static_cast<int>(edit->text().size())));
}

void CEditFloat::SetValue(double newValue)
{
    value = newValue;
    if (HasWindow())
        ShowText(ValueText());
}

void CEditFloat::SetDecimals(int decimals)
{
    if (decimals < 0 || decimals > 6)
        return;
    valueFormat = "%0." + std::to_string(decimals) + "f";
}

void CEditFloat::SetLimit(int limit)
{
    maxLength = limit;
    if (HasWindow())
        filter_->edit->setMaxLength(std::max(1, limit));
}

std::string CEditFloat::ValueText() const
{
    // The format is always one this class built: "%0.<n>f".
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, valueFormat.c_str(), value);
    return buffer;
}

void CEditFloat::ShowText(const std::string& text)
{
    if (static_cast<int>(text.size()) <= maxLength && text.find_first_of("eE") == std::string::npos)
        value = LeadingNumber(text);
    if (!HasWindow())
        return;
    QLineEdit& edit = *filter_->edit;
    const QString shown = QString::fromStdString(ValueText());
    // A value longer than the limit is shown whole; typing still stops at the limit.
    edit.setMaxLength(std::max(maxLength, static_cast<int>(shown.size())));
    if (edit.text() != shown)
        edit.setText(shown);
}

bool CEditFloat::OnChar(char32_t character) const
{
    if ((character >= U'0' && character <= U'9') || character == U'\b')
        return true;
    const std::string text = HasWindow() ? filter_->edit->text().toStdString() : std::string();
    if (character == U'-') {
        if (text.find('-') != std::string::npos)
            return false;
        if (!HasWindow())
            return true;
        const QLineEdit& edit = *filter_->edit;
        const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        return start == 0;
    }
    if (character == U'.')
        return text.find('.') == std::string::npos;
    return false;
}

void CEditFloat::OnKillFocus()
{
    if (!HasWindow())
        return;
    const std::string text = filter_->edit->text().toStdString();
    value = LeadingNumber(text);
    ShowText(ValueText());
}
