// What is not a regular file, chosen in an import dialog: a pipe named as a picture, an EPS
// file, a metafile or a point list, the endless device /dev/zero named as an HP-GL, DXF or text
// file, a folder named as a picture. Each import ends at once with a message naming the file,
// and the document is left as it was. Each runs in a child process under a 10-second bound, so
// that a road that blocks or runs on fails the test instead of holding it.

#include "support/ViewDocumentFixtures.h"

#include "generated/CommandIds.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/BoundedRun.h"
#include "support/FileChoice.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

enum class Kind { Pipe, Zero, Folder };

class NonRegularFileImport : public ViewDocumentTest {};

TEST_F(NonRegularFileImport, EachImportRefusesItAtOnceWithAMessage)
{
    TestFolder folder("non-regular-import");
    struct Case {
        const char* name;
        Kind kind;
        int command;
        const char* said; // what the message says of it
    } const cases[] = {
        {"photo.png", Kind::Pipe, cmd::ImportImage, "tube nommé"},
        {"logo.eps", Kind::Pipe, cmd::ImportEps, "tube nommé"},
        {"dessin.wmf", Kind::Pipe, cmd::ImportImage, "tube nommé"},
        {"vieux.pcx", Kind::Pipe, cmd::ImportImage, "tube nommé"},
        {"points.txt", Kind::Pipe, cmd::PointList, "tube nommé"},
        {"plan.cqx", Kind::Pipe, cmd::ImportCqx, "tube nommé"},
        {"trace.plt", Kind::Zero, cmd::ImportHpgl, "périphérique"},
        {"plan.dxf", Kind::Zero, cmd::ImportDxf, "périphérique"},
        {"texte.txt", Kind::Zero, cmd::ImportText, "périphérique"},
        {"page.eps", Kind::Zero, cmd::ImportEps, "périphérique"},
        {"dossier.png", Kind::Folder, cmd::ImportImage, "dossier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / c.name;
        switch (c.kind) {
        case Kind::Pipe:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::Zero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::Folder:
            fs::create_directories(path);
            break;
        }
        const BoundedRun run = RunBounded(
            [&] {
                plat::ui::ScriptedResponder messages;
                FileChoice chooser(path.string());
                view.Handle(c.command);
                const std::vector<std::string> texts = messages.Texts();
                if (texts.size() != 1 || texts.front().find(c.name) == std::string::npos ||
                    texts.front().find(c.said) == std::string::npos) {
                    for (const std::string& text : texts)
                        std::fprintf(stderr, "message: %s\n", text.c_str());
                    return 1;
                }
                return doc.elements.empty() && !doc.IsModified() ? 0 : 2;
            },
            int64_t{2} << 30, 10);
        EXPECT_TRUE(run.exited && !run.killed) << "the import did not end";
        EXPECT_EQ(run.code, 0);
        EXPECT_LT(run.seconds, 10.0);
    }
}

} // namespace
