// The memory and default-printer queries and their replacements for tests.

#include "platform/system/DefaultPrinter.h"
#include "platform/system/Memory.h"

#include <gtest/gtest.h>

namespace {

// An answer far below the 20000 bytes that the real query must exceed, so the two cannot be
// confused once the real one is back.
uint64_t TinyMemory()
{
    return 1234;
}

// A4 is 210 by 297 mm: 210 / 25.4 * 300 is about 2480 dots and 297 / 25.4 * 300 about 3508.
std::optional<plat::system::PrinterPage> A4At300()
{
    return plat::system::PrinterPage{2480, 3508, 300};
}

TEST(SystemMemory, ReportsSomeAvailableMemory)
{
    EXPECT_GT(plat::system::AvailableMemoryBytes(), 20000u);
}

TEST(SystemMemory, AReplacedQueryAnswersUntilRemoved)
{
    const auto previous = plat::system::SetAvailableMemoryQuery(&TinyMemory);
    EXPECT_EQ(plat::system::AvailableMemoryBytes(), 1234u);
    // Setting a query returns the one it replaces, so a single call restores the old query and
    // shows which one was in place.
    EXPECT_EQ(plat::system::SetAvailableMemoryQuery(previous), &TinyMemory);
    EXPECT_NE(plat::system::AvailableMemoryBytes(), 1234u);
}

TEST(SystemPrinter, AReplacedQueryAnswersUntilRemoved)
{
    const auto previous = plat::system::SetDefaultPrinterPageQuery(&A4At300);
    const auto page = plat::system::DefaultPrinterPage();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->widthDots, 2480);
    EXPECT_EQ(page->heightDots, 3508);
    EXPECT_EQ(page->dotsPerInchX, 300);
    EXPECT_EQ(plat::system::SetDefaultPrinterPageQuery(previous), &A4At300);
}

} // namespace
