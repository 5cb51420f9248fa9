#pragma once
// Memory for the large working arrays of the geometry engines, kept on each thread from one
// array to the next: a union of a million edges goes through many arrays of tens of megabytes one
// after the other, and memory fresh from the system costs a page fault every 4 KiB. Arrays of
// 64 KiB or more take blocks from their thread's store and give them back to it; the store keeps
// what it is given while a job (a WorkScope) runs on the thread, and when the outermost job ends
// it gives back to the system everything past KeptBytes, the largest blocks first. Smaller
// arrays take their memory from the heap as usual.

#include <cstddef>
#include <new>
#include <vector>

namespace pathops::work {

// What a thread keeps between jobs.
constexpr std::size_t KeptBytes = std::size_t{16} << 20;

// Memory of `bytes` for an array (any size; the store's blocks from 64 KiB).
void* Take(std::size_t bytes);
// Gives back memory from Take of the same size (on any thread).
void Give(void* memory, std::size_t bytes) noexcept;

// The bytes the calling thread's store holds unused.
std::size_t HeldBytes();

// A job on the thread: while one runs, the store keeps every block given back.
class WorkScope {
public:
    WorkScope();
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
};

template <typename T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <typename U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

// An array in the store's memory.
template <typename T> using Array = std::vector<T, Allocator<T>>;

} // namespace pathops::work
