#pragma once
// One state in an element's undo or redo list (SElem::m_undoList, m_redoList): a whole copy of
// the element, a record (CUndo) that reverses one change, or a small record held in the entry
// itself. A command that stamps a whole page leaves one small record per element (the order
// from inside to outside: "was there" or "turned"; an arrival: "was not there"; "Fermer
// chemin": "was open") in a few bytes of the list, where a record object is as large as an
// element.
//
// The entry behaves as an owning pointer to the element it holds: a small record read through
// it (->, *, get(), or taken out as a pointer) becomes the record object it stands for, the
// same as one recorded whole. Level() and Action() read either without making it.

#include "elements/SElemFwd.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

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
    // A small record of a path's closing; `addedLine` whether the closing added a line back to the
    // path's first point.
    static UndoEntry Closure(bool addedLine);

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

// An element's undo or redo states, the newest at the tail. Most elements carry one or two: the
// record of their arrival, and that of a command over the whole page (which leaves one per
// element). The first two are held in the list itself, in the element: a page-wide command then
// writes its records beside the elements it stamps, with no allocation of its own for each. A
// third state moves them all to the heap.
// Otherwise it reads as the vector it replaces: entries in order, pointers as iterators, which
// a push may invalidate.
class UndoList {
public:
    using value_type = UndoEntry;
    using size_type = std::size_t;
    using iterator = UndoEntry*;
    using const_iterator = const UndoEntry*;

    UndoList() noexcept {}
    UndoList(UndoList&& other) noexcept { TakeFrom(other); }
    UndoList& operator=(UndoList&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    UndoList(const UndoList&) = delete;
    UndoList& operator=(const UndoList&) = delete;
    ~UndoList() { Release(); }

    bool empty() const { return size_ == 0; }
    size_type size() const { return size_; }

    iterator begin() { return Data(); }
    iterator end() { return Data() + size_; }
    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + size_; }

    UndoEntry& operator[](size_type i) { return Data()[i]; }
    const UndoEntry& operator[](size_type i) const { return Data()[i]; }
    UndoEntry& at(size_type i)
    {
        if (i >= size_)
            throw std::out_of_range("UndoList::at");
        return Data()[i];
    }
    const UndoEntry& at(size_type i) const
    {
        if (i >= size_)
            throw std::out_of_range("UndoList::at");
        return Data()[i];
    }
    UndoEntry& front() { return Data()[0]; }
    const UndoEntry& front() const { return Data()[0]; }
    UndoEntry& back() { return Data()[size_ - 1]; }
    const UndoEntry& back() const { return Data()[size_ - 1]; }

    void push_back(UndoEntry&& entry)
    {
        if (size_ == capacity_) {
            // Taken out first: it may be one of the entries the growth moves.
            UndoEntry taken(std::move(entry));
            Grow();
            new (Data() + size_) UndoEntry(std::move(taken));
        } else {
            new (Data() + size_) UndoEntry(std::move(entry));
        }
        ++size_;
    }
    void pop_back() { Data()[--size_].~UndoEntry(); }
    void clear()
    {
        while (size_ > 0)
            pop_back();
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last);

private:
    static constexpr uint32_t HeldEntries = 2;

    UndoEntry* Data()
    {
        return capacity_ == HeldEntries ? std::launder(reinterpret_cast<UndoEntry*>(held_)) : heap_;
    }
    const UndoEntry* Data() const
    {
        return capacity_ == HeldEntries ? std::launder(reinterpret_cast<const UndoEntry*>(held_)) : heap_;
    }
    // Doubles the room: the held entries, or the entries on the heap, move to a larger block.
    void Grow();
    // Takes the entries of `other`, which is left empty; this list holds none.
    void TakeFrom(UndoList& other) noexcept
    {
        if (other.capacity_ == HeldEntries) {
            UndoEntry* const entries = other.Data();
            for (uint32_t i = 0; i < other.size_; ++i)
                new (reinterpret_cast<UndoEntry*>(held_) + i) UndoEntry(std::move(entries[i]));
            size_ = other.size_;
            other.clear();
        } else {
            heap_ = other.heap_;
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, HeldEntries);
        }
    }
    // Destroys the entries and gives the heap block back.
    void Release() noexcept
    {
        clear();
        if (capacity_ != HeldEntries)
            ::operator delete(heap_);
        capacity_ = HeldEntries;
    }

    // The entries held here while the room is that of the list itself (capacity_ HeldEntries),
    // else the heap block.
    union {
        alignas(UndoEntry) unsigned char held_[HeldEntries * sizeof(UndoEntry)];
        UndoEntry* heap_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = HeldEntries;
};
