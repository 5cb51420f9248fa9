#pragma once
// An edit control that remembers the key last pressed in it, so that a word typed there is
// completed only after a character key (key numbers of 47 and above), never after backspace,
// delete or a cursor key.

#include <memory>

class QLineEdit;

class CEditSaAuto {
public:
    CEditSaAuto();
    ~CEditSaAuto();
    CEditSaAuto(const CEditSaAuto&) = delete;
    CEditSaAuto& operator=(const CEditSaAuto&) = delete;

    // Takes over the edit's key presses.
    void PreSubclassWindow(QLineEdit* edit);
    // Stores the key number; the edit then handles the key as usual.
    void OnKeyDown(unsigned virtualKey) { lastKey = virtualKey; }

    // 0 until a key is pressed in the control.
    unsigned lastKey = 0;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};
