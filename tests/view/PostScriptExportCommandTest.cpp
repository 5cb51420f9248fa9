// The export command's EPS and Illustrator files: the selection, or the whole drawing, written
// with CR LF line ends, and the open document left as it was.

#include "document/DocumentFixtures.h"
#include "support/FileChoice.h"

#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PostScriptExportCommand : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        folder = fs::temp_directory_path() / ("calquerix-psexport-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (int i = 0; i < 3; ++i)
            Add(MakeRect(10000 * i, 0, 10000 * i + 5000, 5000), true);
        doc.DeselectAllElements();
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        DocumentTest::TearDown();
    }
    std::string Export(const std::string& name)
    {
        FileChoice choice((folder / name).string());
        view.Handle(33027);
        return ReadAll(folder / name);
    }
    fs::path folder;
};

TEST_F(PostScriptExportCommand, BothFormatsWriteTheSelectionOrEverything)
{
    struct Case {
        const char* name;
        const char* firstLine;
        const char* lastLine;
    };
    const Case cases[] = {
        {"dessin.eps", "%!PS-Adobe-2.0 EPSF-1.2\r\n", "showpage\r\n"},
        {"dessin.ai", "%!PS-Adobe-3.0\r\n", "%%EOF\r\n"},
    };
    std::vector<SElem*> before;
    for (auto& element : doc.elements)
        before.push_back(element.get());
    for (const Case& c : cases) {
        doc.DeselectAllElements();
        const std::string all = Export(c.name);
        EXPECT_EQ(all.rfind(c.firstLine, 0), 0u) << c.name;
        EXPECT_EQ(all.substr(all.size() - std::string(c.lastLine).size()), c.lastLine) << c.name;
        EXPECT_EQ(Occurrences(all, " m\r\n"), 3) << c.name;
        EXPECT_EQ(Occurrences(all, "\n"), Occurrences(all, "\r\n")) << c.name;
        EXPECT_NE(all.find("%%BoundingBox: 0 0 180 36\r\n"), std::string::npos) << c.name;

        before[1]->Select(true);
        const std::string selection = Export(c.name);
        EXPECT_EQ(Occurrences(selection, " m\r\n"), 1) << c.name;
        EXPECT_NE(selection.find("%%BoundingBox: 72 0 108 36\r\n"), std::string::npos) << c.name;

        std::vector<SElem*> after;
        for (auto& element : doc.elements)
            after.push_back(element.get());
        EXPECT_EQ(after, before) << c.name << ": the document keeps its own elements";
    }
}

TEST_F(PostScriptExportCommand, AFileThatCannotBeCreatedIsToldAndNothingIsWritten)
{
    const fs::path path = folder / "absent" / "dessin.eps";
    FileChoice choice(path.string());
    plat::ui::ScriptedResponder responder;
    view.Handle(33027);
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
