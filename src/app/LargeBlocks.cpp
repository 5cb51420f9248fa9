// Blocks of many megabytes on the kernel's huge pages.
//
// The big jobs fill blocks of tens of megabytes at once: the node lists of a contour round an
// outline of half a million nodes, the rows of a large picture. The C library maps each block of
// that size afresh, and the kernel then brings it in one small page at a time: on a long traced
// outline that took a quarter of the contour's time. A block from LargeBlockBytes up is marked
// for huge pages, which the kernel takes where it may (transparent huge pages set to "madvise" or
// "always"); with them off, or on a kernel without them, the mark changes nothing. The smaller
// blocks, the memory itself and how it is given back are the C library's as before.
//
// The program's process and the benchmarks (which measure the program's code as it runs) take
// these replacements of the global allocation functions; the libraries do not define them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

// From this size up the C library maps each block of its own (its largest threshold for that
// on 64-bit systems), so the mark falls on the block's own mapping.
constexpr std::size_t LargeBlockBytes = std::size_t{32} << 20;
constexpr std::uintptr_t HugePageBytes = std::uintptr_t{2} << 20;

void* Allocate(std::size_t size)
{
    if (size == 0)
        size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) {
            if (size >= LargeBlockBytes) {
                // Only the huge pages wholly inside the block: the mark is taken before any
                // of it is touched.
                const auto start = reinterpret_cast<std::uintptr_t>(block);
                const std::uintptr_t first = (start + HugePageBytes - 1) & ~(HugePageBytes - 1);
                const std::uintptr_t end = (start + size) & ~(HugePageBytes - 1);
                if (end > first)
                    (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
            }
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}
