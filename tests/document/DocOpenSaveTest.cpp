// Opening, saving and closing documents: which files open, the empty-page question, failures
// reported and never written over the user's file, and the folder remembered for the next
// save.

#include "DocFileTestSupport.h"

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/settings/Profile.h"
#include "platform/ui/FileDialog.h"
#include "support/ScriptedFileDialog.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using plat::ui::Answer;

// Each test drives a document through its open, save or close calls on real files in the fixture's
// folder, then compares the bytes on disk, the document's state and the texts gathered by the
// responder. WriteDocument makes the valid files, which some tests cut short to imitate damage.
// Answers to questions are queued with responder_.Script before the call that asks, and
// responder_.Clear separates the messages of one step from those of the next.
const char* const PartlyReadWarning = "Warning File error some part of your file can be missing";
const char* const EmptyQuestion = "Votre document est vide. Voulez-vous continuer l'enregistrement ?";

// Spans x to x + 1000 one way and 0 to 1000 the other: SavedSquare(2000) covers 2000 to 3000.
std::unique_ptr<EPath> SavedSquare(int32_t x)
{
    return std::make_unique<EPath>(x, 1000, x + 1000, 0, 1);
}

} // namespace

class DocOpenSave : public DocFileFixture {
protected:
    // A document file holding `count` squares.
    std::string WriteDocument(const std::string& name, int count)
    {
        SDoc doc;
        // Steps of 2000 leave a gap of 1000 between neighbours, so a count of 3 puts squares at 0,
        // 2000 and 4000.
        for (int i = 0; i < count; ++i)
            doc.AddElementNoUndo(SavedSquare(i * 2000));
        const std::string path = (folder_ / name).string();
        // The bytes come straight from SaveToBytes, so preparing a file does not go through
        // OnSaveDocument and its questions.
        WriteFileBytes(path, SaveToBytes(doc));
        return path;
    }
};

TEST_F(DocOpenSave, OpensDocumentFilesWhateverTheCaseOfTheirExtension)
{
    for (const char* name : {"job.cqx", "JOB2.CQX", "old.ozu", "Old2.OzU"}) {
        SCOPED_TRACE(name);
        const std::string path = WriteDocument(name, 2);
        SDoc doc;
        // Stale undo state and a set modified flag are planted first; otherwise the checks below
        // would also pass on an open that resets nothing.
        doc.docUndoLevel = 3;
        doc.undoLabels = {1, 2, 3};
        doc.SetModifiedFlag(true);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.elements.size(), 2u);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.docUndoLevel, 0);
        EXPECT_TRUE(doc.undoLabels.empty());
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(doc.GetTitle(), name);
        // The elements must sit at level 0 like the document itself, whatever level it had before
        // opening.
        for (const auto& element : doc.elements)
            EXPECT_EQ(element->m_undoLevel, 0);
    }
    // The responder is not cleared inside the loop, so this covers all four opens.
    EXPECT_TRUE(responder_.Texts().empty());
}

TEST_F(DocOpenSave, OtherFilesAreNotOpened)
{
    WriteFileBytes(folder_ / "notes.txt", {'a', 'b'});
    fs::create_directories(folder_ / "folder.cqx");
    // Three different reasons for refusal, namely a foreign extension, an absent file and a
    // directory with a document's extension, all give the same message.
    for (const fs::path& path : {folder_ / "notes.txt", folder_ / "missing.cqx", folder_ / "folder.cqx"}) {
        SCOPED_TRACE(path.string());
        responder_.Clear();
        SDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.string()));
        EXPECT_EQ(responder_.Texts(), std::vector<std::string>{"Mauvais format de fichier."});
        EXPECT_TRUE(doc.GetPathName().empty());
    }
}

// A pipe under a document's name (the recent-file list or the command line may name one) or
// the endless device is refused at once with the reason.
TEST_F(DocOpenSave, APipeOrADeviceIsRefusedAtOnceWithTheReason)
{
    // Opening a pipe that has no writer would normally block, so the kind of file has to be found
    // out before it is opened for reading.
    ASSERT_EQ(mkfifo((folder_ / "pipe.cqx").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end, and the link's own name looks like a document: the
    // check must judge the link's target, not the name.
    fs::create_symlink("/dev/zero", folder_ / "zero.ozu");
    const std::pair<const char*, const char*> cases[] = {{"pipe.cqx", "tube nommé"}, {"zero.ozu", "périphérique"}};
    for (const auto& [name, said] : cases) {
        SCOPED_TRACE(name);
        responder_.Clear();
        SDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument((folder_ / name).string()));
        ASSERT_EQ(responder_.Texts().size(), 1u);
        EXPECT_NE(responder_.Texts().front().find(name), std::string::npos) << responder_.Texts().front();
        EXPECT_NE(responder_.Texts().front().find(said), std::string::npos) << responder_.Texts().front();
        EXPECT_TRUE(doc.GetPathName().empty());
    }
}

TEST_F(DocOpenSave, FileOfAnUnknownVersionIsRefusedWithOneMessage)
{
    const std::string path = (folder_ / "new.cqx").string();
    // The whole file is two 32-bit integers, 11 and 0. The refusal is the entire message, without
    // the closing sentence a damaged file gets.
    WriteFileBytes(path, FileBytes().I32(11).I32(0).Bytes());
    SDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(responder_.Texts(), std::vector<std::string>{"Fichier non compatible"});
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(DocOpenSave, DamagedFileReportsTheErrorAndTheFailure)
{
    const std::string path = WriteDocument("damaged.cqx", 1);
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Keeping only 40 bytes makes the open fail outright, unlike the cut of 20 bytes in
    // PartlyReadDocumentAsksBeforeReplacingItsFile, which still opens with the elements before the
    // cut.
    bytes.resize(40);
    WriteFileBytes(path, bytes);
    SDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    const std::vector<std::string> texts = responder_.Texts();
    ASSERT_EQ(texts.size(), 1u);
    const std::string tail = "\nImpossible d'ouvrir le document.";
    // There must be a reason in front of the closing sentence. The check also guards the
    // subtraction below, which would wrap around on a shorter text.
    ASSERT_GT(texts[0].size(), tail.size());
    EXPECT_EQ(texts[0].substr(texts[0].size() - tail.size()), tail);
}

TEST_F(DocOpenSave, EmptyPageAsksBeforeSaving)
{
    struct Case {
        bool deletedElement;
        Answer answer;
        bool saved;
    };
    // A page with no element and a page whose one element is deleted both count as empty; only the
    // answer Yes lets the save go on.
    for (const Case c :
         {Case{false, Answer::No, false}, Case{true, Answer::No, false}, Case{false, Answer::Yes, true}}) {
        const std::string path = (folder_ / "empty.cqx").string();
        // These three bytes mark the user's existing file: finding them unchanged afterwards
        // proves that nothing was written.
        WriteFileBytes(path, {1, 2, 3});
        responder_.Clear();
        responder_.Script({c.answer});
        SDoc doc;
        if (c.deletedElement) {
            doc.AddElementNoUndo(SavedSquare(0));
            doc.elements.front()->m_deleted = 1;
        }
        doc.SetModifiedFlag(true);
        EXPECT_EQ(doc.OnSaveDocument(path), c.saved);
        EXPECT_EQ(responder_.Texts(), std::vector<std::string>{EmptyQuestion});
        EXPECT_EQ(ReadFileBytes(path) == std::vector<uint8_t>({1, 2, 3}), !c.saved);
        // A declined save keeps the modified flag, so the document still counts as unsaved.
        EXPECT_EQ(doc.IsModified(), !c.saved);
    }
}

TEST_F(DocOpenSave, SavedDocumentOpensWithTheSameContent)
{
    SDoc doc;
    doc.AddElementNoUndo(SavedSquare(0));
    doc.AddElementNoUndo(SavedSquare(5000));
    // A base line belongs to the file frame rather than to the elements, so it shows that the
    // frame survives the round trip too.
    doc.GetFileFrame().horizontalBaseLines = {{0x00FF00, 2500}};
    doc.SetModifiedFlag(true);
    const std::string path = (folder_ / "saved.cqx").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(responder_.Texts().empty());

    SDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(path));
    EXPECT_EQ(copy.elements.size(), 2u);
    EXPECT_EQ(copy.GetFileFrame().horizontalBaseLines, doc.GetFileFrame().horizontalBaseLines);
    // Nothing but the file itself is left in the folder.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.is_regular_file())
            files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"saved.cqx"});
}

TEST_F(DocOpenSave, FailedSaveLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        int32_t saveAsCode;
        // A maker instead of a ready element: the cases are const, and a unique_ptr held in one
        // could not be moved out to the document.
        std::function<std::unique_ptr<SElem>()> element;
    };
    const Case cases[] = {
        {"no layout for the save-as code", 50, [] { return SavedSquare(0); }},
        // A group child read from an old record can name segments whose points it never held.
        {"a path missing its points", 105,
         [] {
             auto broken = std::make_unique<EPath>();
             broken->m_kinds = {PathMoveTo, PathLineTo};
             auto group = std::make_unique<EPicture>();
             // The sound square comes before the broken child, so the failure is not met on the
             // group's first child.
             group->m_children.push_back(SavedSquare(0));
             group->m_children.push_back(std::move(broken));
             return std::unique_ptr<SElem>(std::move(group));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again on each round because the first case leaves 50 here, and keep.cqx has to be a
        // valid file before the failing save.
        EditRecordCodes().SaveAsCode = 105;
        const std::string path = WriteDocument("keep.cqx", 1);
        const std::vector<uint8_t> before = ReadFileBytes(path);
        SDoc doc;
        doc.AddElementNoUndo(c.element());
        doc.SetModifiedFlag(true);
        // Changed only once keep.cqx is on disk, so the code under test affects the save alone.
        EditRecordCodes().SaveAsCode = c.saveAsCode;
        // Messages add up over the cases, so the count is taken relative to this one: 0 before the
        // first case, 1 before the second.
        const std::size_t shown = responder_.Texts().size();
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_TRUE(doc.IsModified());
        const std::vector<std::string> texts = responder_.Texts();
        ASSERT_EQ(texts.size(), shown + 1);
        EXPECT_NE(texts.back().find("\nImpossible d'enregistrer le document."), std::string::npos);
    }
}

TEST_F(DocOpenSave, PartlyReadDocumentAsksBeforeReplacingItsFile)
{
    const std::string path = WriteDocument("cut.cqx", 3);
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // The missing 20 bytes cost the last square: three were written and two are read, yet the open
    // succeeds with a warning.
    bytes.resize(bytes.size() - 20);
    WriteFileBytes(path, bytes);

    SDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.elements.size(), 2u);
    EXPECT_TRUE(doc.IsPartlyRead());
    EXPECT_EQ(responder_.Texts(), std::vector<std::string>{PartlyReadWarning});

    responder_.Clear();
    responder_.Script({Answer::No});
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(responder_.Texts().size(), 1u);
    EXPECT_EQ(ReadFileBytes(path), bytes);

    // Another file is written without a question.
    responder_.Clear();
    EXPECT_TRUE(doc.OnSaveDocument((folder_ / "elsewhere.cqx").string()));
    EXPECT_TRUE(responder_.Texts().empty());

    // The save elsewhere has not lifted the protection: writing to the damaged file's own path
    // still asks.
    responder_.Script({Answer::Yes});
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(responder_.Texts().size(), 1u);
    EXPECT_FALSE(doc.IsPartlyRead());
    SDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    // The replaced file is complete again, but holds just the two squares that could be read; the
    // third is gone for good.
    EXPECT_EQ(reread.elements.size(), 2u);
    EXPECT_FALSE(reread.IsPartlyRead());
}

TEST_F(DocOpenSave, SaveAsksANameForANewDocumentAndRemembersItsFolder)
{
    const fs::path shop = folder_ / "Jobs" / "Shop";
    fs::create_directories(shop);
    ScriptedFileDialog dialog((shop / "job1.cqx").string());
    SDoc doc;
    doc.AddElementNoUndo(SavedSquare(0));
    doc.SetTitle("Sans titre");
    ASSERT_TRUE(doc.Save());
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_TRUE(dialog.requests[0].saving);
    EXPECT_EQ(dialog.requests[0].folder, (folder_ / "documents").string());
    // The proposed name is the title with the document extension added.
    EXPECT_EQ(dialog.requests[0].fileName, "Sans titre.cqx");
    EXPECT_TRUE(fs::is_directory(folder_ / "documents"));
    EXPECT_EQ(doc.GetPathName(), (shop / "job1.cqx").string());
    EXPECT_EQ(doc.GetTitle(), "job1.cqx");
    EXPECT_TRUE(fs::exists(shop / "job1.cqx"));
    // The chosen folder is kept in two places, the running program's folders and the profile, and
    // both must agree.
    EXPECT_EQ(CurrentProgramFolders().DocumentFolder, shop.string());
    EXPECT_EQ(plat::Profile::Application().GetString("Settings", "DSave"), shop.string());

    // A document with a path is saved there without a question; Save As always asks.
    EXPECT_TRUE(doc.Save());
    EXPECT_EQ(dialog.requests.size(), 1u);
    EXPECT_TRUE(doc.SaveAs());
    EXPECT_EQ(dialog.requests.size(), 2u);
}

TEST_F(DocOpenSave, CancelledSaveOfANewDocumentRemembersNoFolder)
{
    // An empty optional stands for a dialog the user cancels.
    ScriptedFileDialog dialog(std::nullopt);
    SDoc doc;
    doc.AddElementNoUndo(SavedSquare(0));
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(CurrentProgramFolders().DocumentFolder, "");
    // The fallback differs from the expected value, so a missing entry cannot pass for an empty
    // one.
    EXPECT_EQ(plat::Profile::Application().GetString("Settings", "DSave", "unset"), "");
}

TEST_F(DocOpenSave, NewAndClosedDocumentsForgetTheirUndoLevels)
{
    SDoc doc;
    doc.docUndoLevel = 2;
    doc.undoLabels = {2438, 2438};
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_TRUE(doc.undoLabels.empty());
    // Filled again because OnNewDocument has just emptied the list; without this the check after
    // closing would prove nothing.
    doc.undoLabels = {2438};
    doc.OnCloseDocument();
    EXPECT_TRUE(doc.undoLabels.empty());
}

TEST_F(DocOpenSave, PictureFileOpensAsAPageHoldingIt)
{
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(39, 9, qRgb(0, 0, 255));
    // The capital extension shows that letter case does not matter for pictures either.
    const std::string path = (folder_ / "LOGO.BMP").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));

    SDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.elements.size(), 1u);
    auto* picture = dynamic_cast<EBitmap*>(doc.elements.front().get());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->HasPixels());
    EXPECT_EQ(plat::imaging::GetSize(picture->m_imageData->bitmap), (plat::Size{40, 10}));
    EXPECT_TRUE(picture->IsSelected());
    // Unlike an opened document, which starts unmodified at level 0, an imported picture counts as
    // a change and opens level 1.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, 1);
    // Saving must not write a document over the picture.
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_EQ(doc.GetTitle(), "LOGO.BMP");
    EXPECT_TRUE(responder_.Texts().empty());
}

TEST_F(DocOpenSave, UnreadablePictureFileOpensAnEmptyModifiedPage)
{
    const fs::path path = folder_ / "damaged.bmp";
    WriteFileBytes(path, {'B', 'M'});
    SDoc doc;
    // Two bytes are too few for a bitmap, yet the open reports success: the page is there, only
    // without the picture.
    EXPECT_TRUE(doc.OnOpenDocument(path.string()));
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_TRUE(doc.IsModified());
    // No element was added, so no undo level was opened, in contrast to the level 1 of a readable
    // picture.
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'B', 'M'}));
}
