#pragma once
// One state in an element's undo or redo list (SElem::m_undoList, m_redoList): a whole copy of
// the element, a record (CUndo) that reverses one change, or a small record held in the entry
// itself. A command that stamps a whole page leaves one small record per element (the order
// from inside to outside: "was there" or "turned"; an arrival: "was not there") in a few bytes
// of the list, where a record object is as large as an element.
//
// The entry behaves as an owning pointer to the element it holds: a small record read through
// it (->, *, get(), or taken out as a pointer) becomes the record object it stands for, the
// same as one recorded whole. Level() and Action() read either without making it.

#include "elements/SElemFwd.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class UndoEntry {
public:
    UndoEntry() = default;
    UndoEntry(std::nullptr_t) {}
    template <typename T, typename = std::enable_if_t<std::is_convertible_v<T*, SElem*>>>
    UndoEntry(std::unique_ptr<T>&& owned) : owned_(owned.release())
    {
    }
    UndoEntry(UndoEntry&& other) noexcept { *this = std::move(other); }
    UndoEntry& operator=(UndoEntry&& other) noexcept
    {
        if (this != &other) {
            reset();
            owned_ = std::exchange(other.owned_, nullptr);
            small_ = std::exchange(other.small_, Small{});
        }
        return *this;
    }
    template <typename T, typename = std::enable_if_t<std::is_convertible_v<T*, SElem*>>>
    UndoEntry& operator=(std::unique_ptr<T>&& owned)
    {
        reset(owned.release());
        return *this;
    }
    UndoEntry(const UndoEntry&) = delete;
    UndoEntry& operator=(const UndoEntry&) = delete;
    ~UndoEntry() { reset(); }

    // A small record of the element's presence before its level: `wasDeleted` the deletion flag
    // it had (1 for an element that arrived, 0 for one that was there); `serial` names a group
    // that trades (see CUndo).
    static UndoEntry Presence(int32_t wasDeleted, int32_t serial = 0);
    // A small record of a path's reversal.
    static UndoEntry Reversal();

    // The level and the undo text number the state is stamped with.
    int32_t Level() const;
    int32_t Action() const;
    void Stamp(int32_t level, int32_t action);
    // Whether the entry holds a small record.
    bool IsSmall() const { return small_.kind != NoSmall; }

    SElem* get() const { return Made(); }
    SElem* operator->() const { return Made(); }
    SElem& operator*() const { return *Made(); }
    explicit operator bool() const { return owned_ != nullptr || IsSmall(); }
    SElem* release()
    {
        SElem* element = Made();
        owned_ = nullptr;
        return element;
    }
    void reset(SElem* element = nullptr);
    // Taken out as an owning pointer (the record made first for a small one).
    operator std::unique_ptr<SElem>() &&;

private:
    static constexpr int8_t NoSmall = -1;
    struct Small {
        int32_t level = 0;
        int32_t action = 0;
        int32_t serial = 0;
        int32_t wasDeleted = 0;
        int8_t kind = NoSmall; // a CUndo kind
    };
    // The element held; a small record is made into its record object first.
    SElem* Made() const;

    mutable SElem* owned_ = nullptr;
    mutable Small small_;
};

// An element's undo or redo states, the newest at the tail.
using UndoList = std::vector<UndoEntry>;
