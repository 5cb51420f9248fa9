// The program's largest blocks of memory are marked for huge pages, the others left as they are.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The flags the kernel lists for the mapping that holds the address (/proc/self/smaps).
std::string MappingFlags(std::uintptr_t address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            inside = from <= address && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return {};
}

} // namespace

TEST(LargeBlocks, OnlyABlockOfManyMegabytesIsMarkedForHugePages)
{
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "the kernel has no huge pages";
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    const struct {
        std::size_t bytes;
        bool marked;
    } cases[] = {{std::size_t{64} << 20, true}, {std::size_t{40} << 20, true}, {std::size_t{8} << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::unique_ptr<char[]> block(new char[c.bytes]);
        // A huge page wholly inside the block.
        const auto start = reinterpret_cast<std::uintptr_t>(block.get());
        const std::uintptr_t inside = (start + HugePage - 1) & ~(HugePage - 1);
        ASSERT_LE(inside + HugePage, start + c.bytes);
        const std::string flags = MappingFlags(inside);
        ASSERT_FALSE(flags.empty());
        EXPECT_EQ(flags.find(" hg ") != std::string::npos, c.marked) << flags;
        // The block is the program's to use whole.
        block[0] = 1;
        block[c.bytes - 1] = 2;
        EXPECT_EQ(block[0] + block[c.bytes - 1], 3);
    }
}
