// Metafiles brought in from files and from the clipboard, as one group added to the document.

#include "DocFileTestSupport.h"
#include "MetafileImportTest.h"
#include "settings/ProgramFolders.h"
#include "support/FixedViewMapping.h"
#include "support/RecordedEventLog.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "platform/ui/ScriptedResponder.h"

#include <cerrno>

namespace {

namespace emr = plat::metafile::emr;
namespace fs = std::filesystem;
using metafile_test::EmfBuilder;
using metafile_test::MetafileImportTest;

class MetafileFileTest : public MetafileImportTest {
protected:
    MetafileFileTest() { view_.document = &doc_; }

    SDoc doc_;
    FixedViewMapping view_;
};

TEST_F(MetafileFileTest, EnhancedFileComesInAsOneGroupPlacedByItsFrame)
{
    // One inch by half an inch, as the frame says in 0.01 mm; the drawing runs down from the
    // frame's top left corner (English units run upward).
    const auto bytes =
        EmfBuilder({0, 0, 2540, 1270}).MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, -50}}).Bytes();
    EXPECT_EQ(ImportMetafileFile(&view_, Write("drawing.emf", bytes).string()), 1);
    ASSERT_EQ(doc_.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc_.elements.front().get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGroupKind(), EPicture::Plain);
    ASSERT_EQ(group->GetChildCount(), 1);
    auto* path = dynamic_cast<EPath*>(group->GetChild(0));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_points, (PointList{{0, 5000}, {10000, 0}}));
    EXPECT_EQ(path->m_closed, 0);
    EXPECT_EQ(path->GetPenWidth(), 150);
    EXPECT_TRUE(CurrentMetafileConversion().MetafileElementList.empty());

    // A frame twice as large: the drawing keeps its size, at the frame's top left corner.
    const auto wide =
        EmfBuilder({0, 0, 5080, 2540}).MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, -50}}).Bytes();
    EXPECT_EQ(ImportMetafileFile(&view_, Write("WIDE.EMF", wide).string()), 1);
    ASSERT_EQ(doc_.elements.size(), 2u);
    EXPECT_EQ(doc_.elements.back()->GetBoundRect(false), (IRect{0, 5000, 10000, 10000}));

    // A frame that misses the drawing altogether: the drawing goes to its top left corner.
    const auto away =
        EmfBuilder({0, 0, 2540, 1270}).MapMode(4).Poly(emr::Polyline, {{1000, -1000}, {1100, -1050}}).Bytes();
    EXPECT_EQ(ImportMetafileFile(&view_, Write("away.emf", away).string()), 1);
    ASSERT_EQ(doc_.elements.size(), 3u);
    EXPECT_EQ(doc_.elements.back()->GetBoundRect(false), (IRect{0, 0, 10000, 5000}));
}

TEST_F(MetafileFileTest, PlaceableWindowsFileImports)
{
    struct Case {
        const char* what;
        uint16_t width, height, unitsPerInch; // the placeable header's box from (0, 0)
        std::vector<uint16_t> mapping;        // records before the line, as words
        uint16_t lineX, lineY;                // the line from (0, 0)
    };
    const Case cases[] = {
        {"logical units at the box's units per inch", 100, 50, 100, {}, 100, 50},
        // Anisotropic mapping, window origin 0, the window twice the box's units (y then x).
        {"the window drawn onto the box",
         1000,
         500,
         1000,
         {4, 0, 0x0103, 8, 5, 0, 0x020B, 0, 0, 5, 0, 0x020C, 1000, 2000},
         2000,
         1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordBytes wmf;
        // Placeable header: key, handle, box, units per inch, reserved, checksum.
        wmf.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(c.width).U16(c.height).U16(c.unitsPerInch).U32(0).U16(0);
        // Metafile header: type, header words, version, size in words, objects, largest record, unused.
        const uint32_t words = static_cast<uint32_t>(9 + c.mapping.size() + 8 + 3);
        wmf.U16(1).U16(9).U16(0x300).U32(words).U16(0).U32(8).U16(0);
        for (uint16_t word : c.mapping)
            wmf.U16(word);
        // A polyline of two points, then the end record.
        wmf.U32(8).U16(0x0325).U16(2).U16(0).U16(0).U16(c.lineX).U16(c.lineY);
        wmf.U32(3).U16(0);
        doc_.elements.clear();
        EXPECT_EQ(ImportMetafileFile(&view_, Write("logo.wmf", wmf.Bytes()).string()), 1);
        ASSERT_EQ(doc_.elements.size(), 1u);
        auto* group = dynamic_cast<EPicture*>(doc_.elements.front().get());
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->GetChildCount(), 1);
        // Logical y runs down the page: the far end of the line is the box's lower right corner.
        auto* path = dynamic_cast<EPath*>(group->GetChild(0));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->m_points, (PointList{{0, 5000}, {10000, 0}}));
    }
}

// A metafile of a header and its end record alone brings nothing, and says so.
TEST_F(MetafileFileTest, AMetafileWithoutDrawingRecordsSaysItBroughtNothing)
{
    RecordBytes placeable;
    placeable.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(100).U16(50).U16(100).U32(0).U16(0);
    placeable.U16(1).U16(9).U16(0x300).U32(9 + 3).U16(0).U32(3).U16(0);
    placeable.U32(3).U16(0);
    RecordBytes plain;
    plain.U16(1).U16(9).U16(0x300).U32(9 + 3).U16(0).U32(3).U16(0);
    plain.U32(3).U16(0);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"vide.wmf", placeable.Bytes()},
        {"nu.wmf", plain.Bytes()},
        {"vide.emf", EmfBuilder({0, 0, 2540, 1270}).Bytes()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        plat::ui::ScriptedResponder responder;
        EXPECT_EQ(ImportMetafileFile(&view_, Write(name, bytes).string()), 0);
        EXPECT_TRUE(doc_.elements.empty());
        EXPECT_EQ(responder.Texts(),
                  std::vector<std::string>{"Le fichier " + std::string(name) +
                                           " n'a donné aucun dessin : il ne contient aucun tracé."});
    }
}

TEST_F(MetafileFileTest, DamagedOrUnreadableFilesAreRefusedWithAMessage)
{
    const auto good =
        EmfBuilder({0, 0, 2540, 1270}).MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, 50}}).Bytes();
    auto withByte = [&](std::size_t at, uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> cut(good.begin(), good.end() - 12);
    std::vector<uint8_t> hugeCount = good;
    // The polyline's point count (after header 88, map mode 12, type, size and bounds).
    hugeCount[88 + 12 + 24] = 0xFF;
    hugeCount[88 + 12 + 27] = 0x7F;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"not a metafile", std::vector<uint8_t>(200, 'x')},
        {"cut short", cut},
        {"record size below its header", withByte(88 + 4, 4)},
        {"record reaching past the end", withByte(88 + 5, 0x10)},
        {"point count past the record", hugeCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::ui::ScriptedResponder responder;
        EXPECT_EQ(ImportMetafileFile(&view_, Write("bad.emf", c.bytes).string()), 0);
        EXPECT_TRUE(doc_.elements.empty());
        ASSERT_EQ(responder.Texts().size(), 1u);
        EXPECT_EQ(responder.Texts()[0].rfind("Opération non-réussie.", 0), 0u) << responder.Texts()[0];
    }

    plat::ui::ScriptedResponder responder;
    EXPECT_EQ(ImportMetafileFile(&view_, (folder_ / "missing.emf").string()), 0);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Opération non-réussie."});
    // Another kind of file is not read, and nothing is said.
    EXPECT_EQ(ImportMetafileFile(&view_, Write("drawing.svg", good).string()), 0);
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_TRUE(doc_.elements.empty());
}

TEST_F(MetafileFileTest, UnopenableFileLogsTheErrorOfTheFailedCall)
{
    const RecordedEventLog eventLog;
    const ScopedProgramFolders folders(folder_.string());
    // A folder opens for reading on this system and is refused only by the open's own check:
    // asking the system again would find no error at all.
    fs::create_directory(folder_ / "folder.emf");
    struct Case {
        std::string path;
        int code;
    };
    const Case cases[] = {
        {(folder_ / "missing.emf").string(), ENOENT},
        {(folder_ / "folder.emf").string(), EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        plat::ui::ScriptedResponder responder;
        EXPECT_EQ(ImportMetafileFile(&view_, c.path), 0);
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Opération non-réussie."});
        ASSERT_FALSE(eventLog.Entries().empty());
        EXPECT_EQ(eventLog.Entries().back(),
                  "Erreur lors de l'ouverture du fichier " + c.path + ". Code " + std::to_string(c.code));
    }
    EXPECT_TRUE(doc_.elements.empty());
}

TEST_F(MetafileFileTest, PasteTakesTheClipboardMetafile)
{
    EXPECT_EQ(PasteEnhMetafile(&view_), 0); // nothing offered
    const auto bytes = EmfBuilder().MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, 50}}).Bytes();
    ASSERT_TRUE(plat::system::SetClipboardData("image/x-emf", bytes));
    EXPECT_EQ(PasteEnhMetafile(nullptr), 0);
    EXPECT_EQ(PasteEnhMetafile(&view_), 1);
    ASSERT_EQ(doc_.elements.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(doc_.elements.front().get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 1);
    EXPECT_EQ(group->GetBoundRect(false), (IRect{0, 0, 10000, 5000}));

    // A metafile without drawing records adds nothing.
    ASSERT_TRUE(plat::system::SetClipboardData("image/x-emf", EmfBuilder().MapMode(4).Bytes()));
    EXPECT_EQ(PasteEnhMetafile(&view_), 1);
    EXPECT_EQ(doc_.elements.size(), 1u);
}

} // namespace
