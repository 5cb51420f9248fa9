// Print files and PostScript-family files chosen in the import dialog: the vector-or-picture
// question, one group of what arrived, and where it lands.

#include "dialogs/CDlgWmfToVec.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "platform/ui/Dialog.h"
#include "support/FileChoice.h"

#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>

namespace {

// Imports Illustrator, EPS and print files into the fixture's document and checks the elements
// that arrive. Four tests call ImportFile with a path, an extension and two flags; the last goes
// through menu command 33033 with a FileChoice holding the path. Answer installs a modal runner
// that returns one fixed button and counts its runs in questions_, so it has to be called before
// the import. The results are read back by casting the document's elements to EPicture or EBitmap.
std::string Fixture(const std::string& name)
{
    return std::string(CALQUERIX_FIXTURES_DIR) + "/eps/" + name;
}

class PostScriptImport : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        // The runner captures this test object, so it is taken out before the object is destroyed.
        plat::ui::Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    // Answers the vector-or-picture question with the button and counts the questions.
    void Answer(int button)
    {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgWmfToVec>([this, button](CDlgWmfToVec&) {
                ++questions_;
                return button;
            }));
    }

    int questions_ = 0;
};

TEST_F(PostScriptImport, EpsFamilyAsksOnceAndKeepsItsCoordinatesInOneGroup)
{
    Answer(plat::ui::Dialog::IDOK);
    bool vector = false;
    // Both imports share these two flags: the first call asks, the second must not ask again,
    // hence one question for two files.
    bool ask = true;
    view.ImportFile(Fixture("rect.ai"), ".ai", vector, ask);
    view.ImportFile(Fixture("corel.eps"), "eps", vector, ask);
    EXPECT_EQ(questions_, 1);
    ASSERT_EQ(doc.elements.size(), 2u);
    auto* rect = dynamic_cast<EPicture*>(doc.elements.front().get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetChildCount(), 1);
    // At 10000 units to the inch this is 100 by 50 points with the fractions dropped: 100 / 72 *
    // 10000 = 13888.8 and 50 / 72 * 10000 = 6944.4.
    EXPECT_EQ(rect->GetBoundRect(false), (IRect{0, 0, 13888, 6944}));
    auto* corel = dynamic_cast<EPicture*>(doc.elements.back().get());
    ASSERT_NE(corel, nullptr);
    EXPECT_EQ(corel->GetChildCount(), 3);
}

TEST_F(PostScriptImport, FileNoPictureReaderTakesComesInAsVectors)
{
    // Cancel declines the vectors, yet a group with two children has to arrive.
    Answer(plat::ui::Dialog::IDCANCEL);
    bool vector = false;
    bool ask = true;
    view.ImportFile(Fixture("ps2ai-shapes.ai"), ".ai", vector, ask);
    ASSERT_EQ(doc.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc.elements.front().get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST_F(PostScriptImport, VectorsChosenForAPictureBringThePicture)
{
    Answer(plat::ui::Dialog::IDOK);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("photo-" + std::to_string(::getpid()) + ".eps")).string();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // PNG data under an .eps name: the extension leads to the question, but the content is a
    // picture.
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    bool vector = false;
    bool ask = true;
    view.ImportFile(path, "eps", vector, ask);
    // Removed before the checks, because a failing ASSERT returns at once and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_EQ(doc.elements.size(), 1u);
    EXPECT_NE(dynamic_cast<EBitmap*>(doc.elements.front().get()), nullptr);
}

TEST_F(PostScriptImport, PrintFileIsGroupedAndPlaced)
{
    bool vector = false;
    bool ask = true;
    view.ImportFile(Fixture("flash.eps"), "prn", vector, ask);
    EXPECT_EQ(questions_, 0);
    ASSERT_EQ(doc.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc.elements.front().get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildCount(), 2);
}

// An Illustrator body whose plain bracket inside a compound path is never closed: the compound
// group that "*U" closes stays the open one and takes the next fill too.
TEST_F(PostScriptImport, UnbalancedBracketsComeInThroughTheMenuWithEveryPath)
{
    Answer(plat::ui::Dialog::IDOK);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("unbalanced-" + std::to_string(::getpid()) + ".ai")).string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the command reads it.
    std::ofstream(path, std::ios::binary) << "%%EndSetup\n*u\nu\n0 0 m\n100 0 l\n100 100 l\nf\n*U\n"
                                             "0 0 m\n10 0 l\n10 10 l\nf\n";
    FileChoice chooser(path);
    view.Handle(33033);
    std::filesystem::remove(path);
    ASSERT_EQ(doc.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc.elements.front().get());
    ASSERT_NE(group, nullptr);
    // The body fills two outlines, one inside the compound and one after it; both must be found at
    // whatever depth they landed.
    EXPECT_EQ(group->CountChildrenDeep(), 2);
}

} // namespace
