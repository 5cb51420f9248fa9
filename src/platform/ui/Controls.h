#pragma once
// The dialog controls that Qt has no close match for: the spin (two arrows stepping a
// position, with an acceleration table and a notification before each step), the list box
// and check-list box, the combo box with the list operations of the dialogs, and the tab
// control. Edits, labels, check boxes, radio buttons, sliders and push buttons are Qt's own.

#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;
class QLineEdit;
class QToolButton;

namespace plat::ui {

class Timer;

// An entry of a spin's acceleration table: once an arrow has been held `seconds`, each step
// moves the position by `step`.
struct SpinAcceleration {
    int seconds;
    int step;
};

// The step of an arrow held `seconds`: that of the last entry reached, the first entry's
// before any is reached; 1 without a table.
int AccelerationStep(const std::vector<SpinAcceleration>& accelerations, int seconds);

// Makes the control's font smaller, half a point at a time down to 6 points, until its whole
// text fits its width: texts sized for the old dialog font keep to their place.
void FitTextToWidth(QWidget* control);

class SpinButton : public QWidget {
public:
    // A held arrow repeats a step every this many milliseconds.
    static constexpr int RepeatPeriod = 100;

    explicit SpinButton(QWidget* parent = nullptr);
    ~SpinButton() override;

    void SetRange(int lower, int upper);
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }
    // Kept within the range.
    void SetPos(int position);
    int GetPos() const { return position_; }
    // Past either end a step goes round to the other end instead of stopping.
    void SetWrap(bool wrap) { wrap_ = wrap; }
    void SetAccel(std::vector<SpinAcceleration> accelerations) { accelerations_ = std::move(accelerations); }
    const std::vector<SpinAcceleration>& GetAccel() const { return accelerations_; }
    // The edit beside the spin. With `writesNumber`, a step starts from the whole number
    // typed there (when it holds one) and writes the new position into it.
    void SetBuddy(QLineEdit* buddy, bool writesNumber);

    // Told before each step with the position before it and the proposed change; returning
    // true refuses the step.
    using DeltaHandler = std::function<bool(int position, int delta)>;
    void SetDeltaHandler(DeltaHandler handler) { onDelta_ = std::move(handler); }

    // One press of an arrow that has been held `secondsHeld`.
    void Step(bool upper, int secondsHeld = 0);
    // Holding an arrow: one step at once, then one every RepeatPeriod on the kit's timer,
    // faster as the acceleration table says, until Release().
    void Hold(bool upper);
    void Release();
    bool IsHeld() const { return held_ != 0; }

private:
    QToolButton* MakeArrow(bool upper);

    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    bool wrap_ = false;
    std::vector<SpinAcceleration> accelerations_;
    QLineEdit* buddy_ = nullptr;
    bool buddyWritesNumber_ = false;
    DeltaHandler onDelta_;
    int held_ = 0; // +1 upper arrow, -1 lower arrow, 0 none
    int heldMs_ = 0;
    std::unique_ptr<Timer> repeat_;
};

// The list operations that list boxes and combo boxes share: sorted or in the order of
// insertion, a number kept with each item, and the search of the dialogs (case-insensitive,
// by prefix).
class ItemList {
public:
    virtual ~ItemList() = default;

    // Where the text went (its sorted place in a sorted list).
    int AddString(const std::string& text);
    // At `index`; -1 appends.
    int InsertString(int index, const std::string& text);
    // The count left, -1 for an index outside the list.
    int DeleteString(int index);
    int GetCount() const { return Count(); }
    std::string GetText(int index) const;
    bool SetItemData(int index, uint64_t data);
    uint64_t GetItemData(int index) const;

    // The first item after `startAfter` (-1: from the top) whose text begins with `prefix`,
    // without regard to case, going round to the top; -1 when none does.
    int FindString(int startAfter, const std::string& prefix) const;
    // The same, for the whole text.
    int FindStringExact(int startAfter, const std::string& text) const;
    // Selects what FindString finds; returns its index or -1.
    int SelectString(int startAfter, const std::string& prefix);

    // One selected item (-1 for none).
    virtual int GetCurSel() const = 0;
    virtual int SetCurSel(int index) = 0;

protected:
    explicit ItemList(bool sorted) : sorted_(sorted) {}
    virtual int Count() const = 0;
    virtual QString TextAt(int index) const = 0;
    virtual void InsertAt(int index, const QString& text) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual QVariant DataAt(int index) const = 0;
    virtual void SetDataAt(int index, const QVariant& data) = 0;
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }

private:
    bool sorted_;
};

// A list box, with one or several selected items, and check boxes for a check-list box.
class ListBox : public QListWidget, public ItemList {
public:
    enum Flags { Sorted = 1, MultipleSelection = 2, CheckBoxes = 4 };
    explicit ListBox(int flags = 0, QWidget* parent = nullptr);

    void ResetContent() { clear(); }
    int GetCurSel() const override;
    int SetCurSel(int index) override;
    // Several selected items.
    bool GetSel(int index) const;
    // -1 stands for every item.
    void SetSel(int index, bool selected);
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    int GetTopIndex() const;
    void SetTopIndex(int index);

    // Check-list boxes: 0, 1 (2 for the third state).
    void SetCheck(int index, int state);
    int GetCheck(int index) const;

protected:
    int Count() const override { return count(); }
    QString TextAt(int index) const override;
    void InsertAt(int index, const QString& text) override;
    void RemoveAt(int index) override;
    QVariant DataAt(int index) const override;
    void SetDataAt(int index, const QVariant& data) override;

private:
    int flags_;
};

// A combo box with the same list operations.
class ComboBox : public QComboBox, public ItemList {
public:
    explicit ComboBox(bool sorted = false, QWidget* parent = nullptr);

    void ResetContent() { clear(); }
    std::string GetLBText(int index) const { return GetText(index); }
    int GetCurSel() const override { return currentIndex(); }
    int SetCurSel(int index) override;

protected:
    int Count() const override { return count(); }
    QString TextAt(int index) const override { return itemText(index); }
    void InsertAt(int index, const QString& text) override { insertItem(index, text); }
    void RemoveAt(int index) override { removeItem(index); }
    QVariant DataAt(int index) const override { return itemData(index); }
    void SetDataAt(int index, const QVariant& data) override { setItemData(index, data); }
};

// Tabs above the pages of a dialog; the dialog shows the page of the chosen tab.
class TabControl : public QTabBar {
public:
    explicit TabControl(QWidget* parent = nullptr);
    int InsertItem(int index, const std::string& text);
    int GetCurSel() const { return currentIndex(); }
    int SetCurSel(int index);
    int GetItemCount() const { return count(); }
};

} // namespace plat::ui
