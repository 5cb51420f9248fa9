// DXF files through the view's import and export commands: an import adds one selected group
// as one undo step; an export writes the selection only, or the whole drawing, and leaves the
// document as it was.

#include "elements/EPicture.h"
#include "support/FileChoice.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Drives the view's command handler with a FileChoice already in scope holding the path, then
// judges the outcome from the document's elements or from the bytes written. Each test gets the
// fixture's document and view, plus a scratch folder named after the process id, so test processes
// running side by side do not delete each other's files.
class ViewDxf : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("calquerix-viewdxf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        ViewDocumentTest::TearDown();
    }
    std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps the CRLF pairs that the entity count searches for. A file that cannot
        // be opened reads as an empty string, which then fails the count.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path folder;
};

TEST_F(ViewDxf, ImportAddsOneSelectedGroup)
{
    FileChoice chooser(std::string(CALQUERIX_FIXTURES_DIR) + "/dxf/pstoedit_square.dxf");
    view.Handle(33032);
    ASSERT_EQ(doc.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc.elements.front().get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetChildCount(), 2);
    EXPECT_TRUE(group->IsSelected());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewDxf, ExportWritesTheSelectionOrEverything)
{
    auto* first = Add(MakeRect(0, 0, 10000, 10000));
    Add(MakeRect(20000, 0, 30000, 10000));
    const auto lineCount = [](const std::string& text) {
        size_t count = 0;
        // The line breaks on both sides restrict the match to a whole LINE record, so POLYLINE is
        // not counted.
        for (size_t at = text.find("\r\nLINE\r\n"); at != std::string::npos;
             at = text.find("\r\nLINE\r\n", at + 1))
            ++count;
        return count;
    };
    struct Case {
        bool selectFirst;
        size_t lines;
    };
    // A rectangle goes out as four LINE entities: 4 with the first one selected, 8 with nothing
    // selected, when both rectangles are written.
    for (const Case c : {Case{true, 4}, Case{false, 8}}) {
        doc.DeselectAllElements();
        first->Select(c.selectFirst);
        doc.RecomputeSelectionKinds(doc.elements);
        const auto path = folder / "out.dxf";
        FileChoice chooser(path.string());
        view.Handle(33027);
        EXPECT_EQ(lineCount(Read(path)), c.lines);
        EXPECT_EQ(doc.elements.size(), 2u);
    }
}

} // namespace
