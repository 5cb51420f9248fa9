/*
 * Gives the spin, the list and combo boxes and the tabs their behaviour on top of Qt widgets. A
 * press of a spin arrow goes through Hold to Step, and a timer keeps calling Step until Release.
 * The list operations are written once in ItemList and reach the items through virtual calls, so
 * the Qt widget holds the only copy of them. ItemList checks an index before passing it down,
 * because ListBox's TextAt and DataAt dereference the item unchecked.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/NumberText.h"
#include "platform/ui/Timer.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace plat::ui {

namespace {

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

// Texts compare as the dialogs sort and search them: without regard to case.
int CompareNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The first of `count` items after `startAfter`, going round, that `matches` accepts.
int FindFrom(int count, int startAfter, const std::function<bool(int)>& matches)
{
    if (count <= 0)
        return -1;
    // The item at startAfter is looked at last. With 5 items and startAfter 3 the order is 4, 0,
    // 1, 2, 3; an index outside the list starts at 0.
    const int start = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int index = (start + n) % count;
        if (matches(index))
            return index;
    }
    return -1;
}

} // namespace

void FitTextToWidth(QWidget* control)
{
    QFont font = control->font();
    // A font sized in pixels reports a point size of -1, so the loop leaves it alone. The size
    // hint is asked again after each change, since it depends on the font.
    while (font.pointSizeF() > 6.0 && control->sizeHint().width() > control->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

int AccelerationStep(const std::vector<SpinAcceleration>& accelerations, int seconds)
{
    if (accelerations.empty())
        return 1;
    int step = accelerations.front().step;
    // The last entry that matches wins, so the table must be in ascending order of seconds. With
    // {0, 1}, {2, 5}, {5, 20} an arrow held 3 seconds steps by 5.
    for (const SpinAcceleration& entry : accelerations)
        if (seconds >= entry.seconds)
            step = entry.step;
    return step;
}

// ---- spin -----------------------------------------------------------------------------------------

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeArrow(true));
    layout->addWidget(MakeArrow(false));
    repeat_ = std::make_unique<Timer>(0, RepeatPeriod, [this](int) {
        // Held time is counted in ticks, not read from a clock: the 20th tick makes 2000 ms, the
        // first to count as 2 seconds.
        heldMs_ += RepeatPeriod;
        Step(held_ > 0, heldMs_ / 1000);
    });
}

// Defined here, where Timer is a complete type; the unique_ptr member could not delete it from the
// header's forward declaration.
SpinButton::~SpinButton() = default;

QToolButton* SpinButton::MakeArrow(bool upper)
{
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(upper ? "+" : "-");
    arrow->setArrowType(upper ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(18, 11);
    connect(arrow, &QToolButton::pressed, this, [this, upper] { Hold(upper); });
    connect(arrow, &QToolButton::released, this, [this] { Release(); });
    return arrow;
}

void SpinButton::SetRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    SetPos(position_);
}

void SpinButton::SetPos(int position)
{
    // The bounds may come in either order; std::clamp needs the smaller one first.
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
}

void SpinButton::SetBuddy(QLineEdit* buddy, bool writesNumber)
{
    buddy_ = buddy;
    buddyWritesNumber_ = writesNumber;
}

void SpinButton::Step(bool upper, int secondsHeld)
{
    const int step = AccelerationStep(accelerations_, secondsHeld);
    const int delta = upper ? step : -step;
    if (buddy_ && buddyWritesNumber_) {
        // The whole part of what was typed, when it is a number; otherwise the spin goes on
        // from where it stood.
        double typed = 0.0;
        // Truncates towards zero, so 7.9 gives 7 and -2.5 gives -2. The clamp to the int range
        // comes before the cast, which is undefined for a double that does not fit.
        if (ParseReal(buddy_->text().toStdString(), typed))
            SetPos(static_cast<int>(std::clamp(std::trunc(typed), -2147483648.0, 2147483647.0)));
    }
    // The handler sees the position after the typed number was taken over, and a refusal leaves
    // that position in place without rewriting the edit.
    if (onDelta_ && onDelta_(position_, delta))
        return;
    const int low = std::min(lower_, upper_);
    const int high = std::max(lower_, upper_);
    // 64 bits keep the sum from overflowing near the ends of int. Wrapping lands on the opposite
    // end, not on the remainder: from 98 in 0 to 100, a step of 5 makes 103 and gives 0, or 100
    // without wrap.
    const int64_t next = static_cast<int64_t>(position_) + delta;
    if (next > high)
        position_ = wrap_ ? low : high;
    else if (next < low)
        position_ = wrap_ ? high : low;
    else
        position_ = static_cast<int>(next);
    if (buddy_ && buddyWritesNumber_)
        buddy_->setText(QString::number(position_));
}

void SpinButton::Hold(bool upper)
{
    held_ = upper ? 1 : -1;
    heldMs_ = 0;
    Step(upper, 0);
    repeat_->Start();
}

void SpinButton::Release()
{
    held_ = 0;
    repeat_->Stop();
}

// ---- lists ----------------------------------------------------------------------------------------

int ItemList::AddString(const std::string& text)
{
    if (!sorted_)
        return InsertString(-1, text);
    const QString qtext = ToQ(text);
    int place = 0;
    // The <= puts a new text after its equals: BETA added to alpha, Beta goes to index 2. The scan
    // relies on the list being in order already, which InsertString at a chosen index does not
    // ensure.
    while (place < Count() && CompareNoCase(TextAt(place), qtext) <= 0)
        ++place;
    return InsertString(place, text);
}

int ItemList::InsertString(int index, const std::string& text)
{
    if (index < 0 || index > Count())
        index = Count();
    InsertAt(index, ToQ(text));
    return index;
}

int ItemList::DeleteString(int index)
{
    if (!IsIndex(index))
        return -1;
    RemoveAt(index);
    return Count();
}

std::string ItemList::GetText(int index) const
{
    return IsIndex(index) ? TextAt(index).toStdString() : std::string();
}

bool ItemList::SetItemData(int index, uint64_t data)
{
    if (!IsIndex(index))
        return false;
    SetDataAt(index, QVariant::fromValue<qulonglong>(data));
    return true;
}

uint64_t ItemList::GetItemData(int index) const
{
    // 0 stands both for a bad index and for an item without a number, since an empty QVariant
    // converts to 0.
    return IsIndex(index) ? DataAt(index).toULongLong() : 0;
}

int ItemList::FindString(int startAfter, const std::string& prefix) const
{
    const QString qprefix = ToQ(prefix);
    return FindFrom(Count(), startAfter,
                    [&](int i) { return TextAt(i).startsWith(qprefix, Qt::CaseInsensitive); });
}

int ItemList::FindStringExact(int startAfter, const std::string& text) const
{
    const QString qtext = ToQ(text);
    return FindFrom(Count(), startAfter, [&](int i) { return CompareNoCase(TextAt(i), qtext) == 0; });
}

int ItemList::SelectString(int startAfter, const std::string& prefix)
{
    const int found = FindString(startAfter, prefix);
    if (found >= 0)
        SetCurSel(found);
    return found;
}

ListBox::ListBox(int flags, QWidget* parent)
    : QListWidget(parent), ItemList((flags & Sorted) != 0), flags_(flags)
{
    setSelectionMode((flags & MultipleSelection) ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
    // The scroll position counts whole items, as the top index does.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

QString ListBox::TextAt(int index) const
{
    return item(index)->text();
}

void ListBox::InsertAt(int index, const QString& text)
{
    auto* entry = new QListWidgetItem(text);
    if (flags_ & CheckBoxes) {
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    insertItem(index, entry);
}

void ListBox::RemoveAt(int index)
{
    // takeItem hands ownership back to the caller, so the item must be deleted here.
    delete takeItem(index);
}

QVariant ListBox::DataAt(int index) const
{
    return item(index)->data(Qt::UserRole);
}

void ListBox::SetDataAt(int index, const QVariant& data)
{
    item(index)->setData(Qt::UserRole, data);
}

int ListBox::GetCurSel() const
{
    if (flags_ & MultipleSelection)
        return currentRow();
    // The current row may exist without being selected, so with single selection the selected
    // items decide.
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

int ListBox::SetCurSel(int index)
{
    if (!IsIndex(index)) {
        clearSelection();
        setCurrentRow(-1);
        return -1;
    }
    // ClearAndSelect drops the other selected items too, which matters in a multiple-selection
    // box.
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

bool ListBox::GetSel(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->isSelected();
}

void ListBox::SetSel(int index, bool selected)
{
    if (index < 0) {
        for (int i = 0; i < count(); ++i)
            item(i)->setSelected(selected);
        return;
    }
    if (QListWidgetItem* entry = item(index))
        entry->setSelected(selected);
}

int ListBox::GetSelCount() const
{
    return static_cast<int>(selectedItems().size());
}

std::vector<int> ListBox::GetSelItems() const
{
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

int ListBox::GetTopIndex() const
{
    return verticalScrollBar()->value();
}

void ListBox::SetTopIndex(int index)
{
    if (QListWidgetItem* entry = item(index)) {
        // Qt delays the layout of new items, so it is brought up to date before the scrolling
        // depends on their positions.
        doItemsLayout();
        scrollToItem(entry, QAbstractItemView::PositionAtTop);
    }
}

void ListBox::SetCheck(int index, int state)
{
    if (QListWidgetItem* entry = item(index))
        entry->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

int ListBox::GetCheck(int index) const
{
    const QListWidgetItem* entry = item(index);
    if (!entry)
        return 0;
    switch (entry->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

ComboBox::ComboBox(bool sorted, QWidget* parent) : QComboBox(parent), ItemList(sorted) {}

int ComboBox::SetCurSel(int index)
{
    setCurrentIndex(IsIndex(index) ? index : -1);
    return IsIndex(index) ? index : -1;
}

// ---- tab control ----------------------------------------------------------------------------------

TabControl::TabControl(QWidget* parent) : QTabBar(parent) {}

int TabControl::InsertItem(int index, const std::string& text)
{
    return insertTab(index, ToQ(text));
}

int TabControl::SetCurSel(int index)
{
    // Unlike SetCurSel of the lists, this returns the tab chosen before, not the new one; an index
    // out of range gives -1 and changes nothing.
    const int previous = currentIndex();
    if (index < 0 || index >= count())
        return -1;
    setCurrentIndex(index);
    return previous;
}

} // namespace plat::ui
