// A save under a file-size limit (ulimit -f): the write past the limit fails instead of ending
// the program, the user is told, the file on disk keeps what it held and no temporary file is
// left beside it.

#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"

#include "AppTestFolder.h"
#include "support/BoundedRun.h"
#include "support/ScriptedFileDialog.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

void AddRectangles(SDoc& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        auto path = std::make_unique<EPath>(i * 100, 0, i * 100 + 50, 50, 1);
        path->Recalc(0);
        doc.AddElementNoUndo(std::move(path));
    }
}

class SaveUnderFileSizeLimit : public StartedProgramFixture {
protected:
    CancelledDialogs cancelled_;
};

TEST_F(SaveUnderFileSizeLimit, TheOldFileStaysAndTheUserIsTold)
{
    AppTestFolder folder;
    const std::string path = folder / "enseigne.cqx";
    SDoc* doc = app.NewDocument();
    ASSERT_NE(doc, nullptr);
    AddRectangles(*doc, 5);
    {
        ScriptedFileDialog answer(path);
        ASSERT_TRUE(app.router.Execute(57604)); // Enregistrer sous
    }
    const std::string before = AppTestFolder::Read(path);
    ASSERT_FALSE(before.empty());
    AddRectangles(*doc, 400);
    doc->SetModified(true);

    const BoundedRun run = RunBounded(
        [&] {
            plat::ui::ScriptedResponder messages;
            const rlimit limit{before.size() + 512, before.size() + 512};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 10;
            app.router.Execute(57603); // Enregistrer
            if (messages.Texts().empty())
                return 1;
            if (AppTestFolder::Read(path) != before)
                return 2;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
                if (entry.path() != path)
                    return 3;
            return doc->IsModified() ? 0 : 4;
        },
        int64_t{512} << 20, 60);
    EXPECT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.code, 0);
}

} // namespace
