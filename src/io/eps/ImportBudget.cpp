#include "io/eps/ImportBudget.h"

#include "platform/system/Memory.h"

#include <algorithm>

namespace {

constexpr uint64_t MiB = 1024 * 1024;
constexpr uint64_t LeastContent = 24 * MiB;
constexpr uint64_t MostContent = 512 * MiB;
// A file is read whole before it is interpreted: never less than it always could be.
constexpr uint64_t LeastFile = 64 * MiB;
constexpr uint64_t BytesHeldPerContentByte = 20;

} // namespace

ImportBudget ImportBudgetFor(uint64_t availableBytes)
{
    const uint64_t content = std::clamp(availableBytes / 2 / BytesHeldPerContentByte, LeastContent, MostContent);
    return {static_cast<std::size_t>(content), static_cast<std::size_t>(std::max(content, LeastFile))};
}

ImportBudget CurrentImportBudget()
{
    return ImportBudgetFor(plat::system::AvailableMemoryBytes());
}
