#pragma once
// An edit control for one real number: it takes only the characters of a decimal number,
// keeps the value as a double and shows it with a fixed number of decimals. The control
// works on a dialog's edit once attached to it; before that it only keeps its value.

#include <memory>
#include <string>

class QLineEdit;

class CEditFloat {
public:
    CEditFloat();
    ~CEditFloat();
    CEditFloat(const CEditFloat&) = delete;
    CEditFloat& operator=(const CEditFloat&) = delete;

    // Takes over the edit: shows the value and applies the length limit.
    void PreSubclassWindow(QLineEdit* edit);
    bool HasWindow() const;

    double GetValue() const { return value; }
    // Stores the value and, with a window, shows it (and reads the shown text back).
    void SetValue(double newValue);
    // 0 to 6 decimals from the next display on; other counts are ignored.
    void SetDecimals(int decimals);
    void SetLimit(int limit);
    // The value as the format shows it.
    std::string ValueText() const;
    // When the text fits the limit and holds no exponent, the value becomes the number it
    // begins with (0 when none); the control then shows ValueText().
    void ShowText(const std::string& text);

    // The character filter: true when `character` goes on to the edit.
    bool OnChar(char32_t character) const;
    // Loss of focus: the value becomes the number typed and the control shows it formatted.
    void OnKillFocus();

    double value = 0.0;
    int maxLength = 14;
    std::string valueFormat = "%0.3f";

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};
