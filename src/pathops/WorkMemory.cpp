// The per-thread store of large working blocks.

#include "pathops/WorkMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace pathops::work {
namespace {

// Below this an array's memory comes from the heap.
constexpr std::size_t Smallest = std::size_t{64} << 10;
constexpr std::size_t Page = std::size_t{4} << 10;
// Blocks from this size are asked of the system in huge pages where it gives them (one fault
// for 2 MiB instead of 512), aligned to them.
constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t HugeFrom = 2 * HugePage;
// Unused blocks kept at most (the smallest go first past it).
constexpr std::size_t MostBlocks = 64;

// The size of block given for `bytes`: a whole number of pages from the sizes 2^k and 3 * 2^(k-1),
// so that arrays of nearby sizes share blocks.
std::size_t BlockSize(std::size_t bytes)
{
    std::size_t size = Smallest;
    while (size < bytes) {
        const std::size_t between = size + size / 2;
        if (between >= bytes) {
            size = between;
            break;
        }
        size *= 2;
    }
    return size;
}

void* Map(std::size_t size)
{
    if (size < HugeFrom) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return p;
    }
    // Room to start on a huge page's boundary; what lies outside the block is given back.
    const std::size_t room = size + HugePage;
    void* p = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (at + HugePage - 1) & ~(std::uintptr_t{HugePage} - 1);
    if (start > at)
        munmap(p, start - at);
    const std::uintptr_t end = start + size, roomEnd = at + room;
    if (roomEnd > end)
        munmap(reinterpret_cast<void*>(end), roomEnd - end);
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void Unmap(void* p, std::size_t size) noexcept
{
    munmap(p, size);
}

class Store {
public:
    ~Store()
    {
        for (const Block& block : free_)
            Unmap(block.memory, block.size);
    }

    // A block of at least `size` bytes and its size: the smallest unused one that holds it, unless
    // it is much larger.
    void* Take(std::size_t& size)
    {
        std::size_t best = free_.size();
        for (std::size_t k = 0; k < free_.size(); ++k)
            if (free_[k].size >= size && free_[k].size / 4 <= size &&
                (best == free_.size() || free_[k].size < free_[best].size))
                best = k;
        if (best == free_.size())
            return Map(size);
        const Block block = free_[best];
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(best));
        held_ -= block.size;
        size = block.size;
        return block.memory;
    }

    void Give(void* memory, std::size_t size) noexcept
    {
        if (jobs_ == 0 && held_ + size > KeptBytes) {
            Unmap(memory, size);
            return;
        }
        try {
            free_.push_back({memory, size});
        } catch (...) {
            Unmap(memory, size);
            return;
        }
        held_ += size;
        if (free_.size() > MostBlocks) {
            const auto smallest = std::min_element(free_.begin(), free_.end(),
                                                   [](const Block& l, const Block& r) { return l.size < r.size; });
            held_ -= smallest->size;
            Unmap(smallest->memory, smallest->size);
            free_.erase(smallest);
        }
    }

    void Begin() { ++jobs_; }
    void End()
    {
        if (--jobs_ > 0)
            return;
        // Kept: the smallest blocks, up to KeptBytes.
        std::sort(free_.begin(), free_.end(), [](const Block& l, const Block& r) { return l.size < r.size; });
        std::size_t kept = 0, total = 0;
        while (kept < free_.size() && total + free_[kept].size <= KeptBytes)
            total += free_[kept++].size;
        for (std::size_t k = kept; k < free_.size(); ++k)
            Unmap(free_[k].memory, free_[k].size);
        free_.resize(kept);
        held_ = total;
    }

    std::size_t Held() const { return held_; }

private:
    struct Block {
        void* memory;
        std::size_t size;
    };
    std::vector<Block> free_;
    std::size_t held_ = 0;
    int jobs_ = 0;
};

// The thread's store, reached through a plain pointer that lasts to the thread's very end: blocks
// given back after the store has gone (by arrays ending with the thread) go to the system.
thread_local Store* store = nullptr;
thread_local bool storeGone = false;

struct StoreOwner {
    ~StoreOwner()
    {
        delete store;
        store = nullptr;
        storeGone = true;
    }
};

Store* ThreadStore()
{
    if (!store && !storeGone) {
        thread_local StoreOwner owner;
        store = new Store;
    }
    return store;
}

// Each block starts with its mapping's size, so that it goes back whole to whichever thread
// gives it back.
constexpr std::size_t Header = 64;

} // namespace

void* Take(std::size_t bytes)
{
    if (bytes < Smallest)
        return ::operator new(bytes);
    std::size_t size = (BlockSize(bytes + Header) + Page - 1) / Page * Page;
    Store* s = ThreadStore();
    char* block = static_cast<char*>(s ? s->Take(size) : Map(size));
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + Header;
}

void Give(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes < Smallest) {
        ::operator delete(memory);
        return;
    }
    char* block = static_cast<char*>(memory) - Header;
    const std::size_t size = *reinterpret_cast<const std::size_t*>(block);
    if (store)
        store->Give(block, size);
    else
        Unmap(block, size);
}

std::size_t HeldBytes()
{
    return store ? store->Held() : 0;
}

WorkScope::WorkScope()
{
    if (Store* s = ThreadStore())
        s->Begin();
}

WorkScope::~WorkScope()
{
    if (store)
        store->End();
}

} // namespace pathops::work
