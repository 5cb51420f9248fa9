#pragma once
// A set of element pointers held in one flat table (open addressing, linear probing, the table
// at most half full): adding or taking out an element allocates nothing once the table has
// grown, so that a command that stamps a hundred thousand elements for undo pays a probe for
// each, not a node. The order of a walk is the table's and means nothing.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SElem;

class StampedElements {
public:
    // True when the element was not there yet.
    bool Insert(SElem* element)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        std::size_t at = Home(element);
        while (slots_[at]) {
            if (slots_[at] == element)
                return false;
            at = (at + 1) & mask_;
        }
        slots_[at] = element;
        ++count_;
        return true;
    }

    // True when the element was there.
    bool Erase(SElem* element)
    {
        if (count_ == 0)
            return false;
        std::size_t at = Home(element);
        while (slots_[at] != element) {
            if (!slots_[at])
                return false;
            at = (at + 1) & mask_;
        }
        // Every later element of the run that may stand in the freed slot moves back into it, so
        // that no search stops short of an element.
        std::size_t hole = at;
        for (std::size_t next = (hole + 1) & mask_; slots_[next]; next = (next + 1) & mask_) {
            const std::size_t home = Home(slots_[next]);
            // The element at `next` may move to the hole when its home does not lie in (hole, next].
            const bool homeAfterHole = ((next - home) & mask_) < ((next - hole) & mask_);
            if (homeAfterHole)
                continue;
            slots_[hole] = slots_[next];
            hole = next;
        }
        slots_[hole] = nullptr;
        --count_;
        return true;
    }

    // Room for `count` elements without a further growth.
    void Reserve(std::size_t count)
    {
        std::size_t capacity = slots_.empty() ? 64 : slots_.size();
        while (count * 2 > capacity)
            capacity *= 2;
        if (capacity != slots_.size())
            Rehash(capacity);
    }

    bool Contains(SElem* element) const
    {
        if (count_ == 0)
            return false;
        for (std::size_t at = Home(element); slots_[at]; at = (at + 1) & mask_)
            if (slots_[at] == element)
                return true;
        return false;
    }

    // Asks memory for the slot where a search for the element starts, a while before it is
    // added: on a large page the table lies beyond the nearest caches, and each probe of a
    // command that stamps the page would otherwise wait for its line.
    void PrefetchSlot(const SElem* element) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Home(element)], 1);
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Forgets every element and gives the table back.
    void clear()
    {
        std::vector<SElem*>().swap(slots_);
        count_ = 0;
        mask_ = 0;
    }

    // The elements, in the table's order.
    std::vector<SElem*> Members() const
    {
        std::vector<SElem*> members;
        members.reserve(count_);
        for (SElem* element : slots_)
            if (element)
                members.push_back(element);
        return members;
    }

    template <typename Visit> void ForEach(Visit visit) const
    {
        for (SElem* element : slots_)
            if (element)
                visit(element);
    }

private:
    std::size_t Home(const SElem* element) const
    {
        // The low bits of an allocation are alike: the product spreads the others over the table.
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(element));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    void Grow() { Rehash(slots_.empty() ? 64 : slots_.size() * 2); }

    void Rehash(std::size_t capacity)
    {
        std::vector<SElem*> old = std::move(slots_);
        slots_.assign(capacity, nullptr);
        mask_ = capacity - 1;
        count_ = 0;
        for (SElem* element : old)
            if (element)
                Insert(element);
    }

    std::vector<SElem*> slots_;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
};
