// Files of other programs through the import commands, as a user takes them: a PostScript
// file of an unknown producer, a DXF file in millimetres, pictures Qt cannot read or that are
// too large, a logo group file; and an import that fails, which leaves the document as it was.

#include "dialogs/CDlgWmfToVec.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "io/CPrn.h"
#include "logos/window/CDlgNewLogo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"
#include "view/ImportRollback.h"

#include "support/FileChoice.h"
#include "support/LogoGroupFile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>

namespace {

using plat::ui::Dialog;

class ForeignFileImport : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }
    // The vector-or-picture question answered "vectors".
    void AnswerVectors()
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return Dialog::IDOK; }));
    }
    int32_t Live() const
    {
        int32_t count = 0;
        for (const auto& element : doc.elements)
            count += element->m_deleted == 0;
        return count;
    }

    TestFolder scratch{"foreign-import"};
    plat::ui::ScriptedResponder responder;
};

// A hand-written EPS (no procedures) comes in through Ghostscript as one group, one undo
// level, where the file puts it; undo takes the whole import back.
TEST_F(ForeignFileImport, PlainEpsArrivesAsOneGroupInOneUndoLevel)
{
    Add(MakeRect(0, 0, 1000, 1000));
    const int32_t levels = doc.docUndoLevel;
    AnswerVectors();
    FileChoice chooser(std::string(CALQUERIX_FIXTURES_DIR) + "/eps/foreign/plain.eps");
    view.Handle(33033);
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
    ASSERT_EQ(Live(), 2);
    auto* group = dynamic_cast<EPicture*>(doc.elements.back().get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetChildCount(), 2);
    // The rectangle's corner at (10, 10) points, the triangle's top at 180 points.
    const IRect bounds = group->GetBoundRect(false);
    EXPECT_NEAR(bounds.left, 10 * 10000 / 72, 160);
    EXPECT_NEAR(std::max(bounds.top, bounds.bottom), 180 * 10000 / 72, 160);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live(), 1);
}

// The stored record of an element.
std::vector<uint8_t> Record(SElem& element)
{
    plat::MemoryFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::Store);
        element.Serialize(archive);
        archive.Flush();
    }
    return file.Detach();
}

// The group the import command makes holds the reader's paths themselves, not copies of
// them: its children are those a group of copies holds, record for record.
TEST_F(ForeignFileImport, TheImportedGroupHoldsWhatCopiesOfTheReadersElementsHold)
{
    for (const char* name : {"rect.ai", "gradient.ai", "ps2ai-shapes.ai", "corel.eps", "compressed.ai"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(CALQUERIX_FIXTURES_DIR) + "/eps/" + name;
        // What the reader gives, joined as the command joins it, each copied as a group copies.
        SDoc read;
        {
            SDoc::ReaderOutput output(read);
            CPrn reader(path, 1);
            reader.Import(&read, &view);
            read.JoinAllPoints(&view, 50);
        }
        EPicture copies;
        for (auto& element : read.elements)
            if (element->m_deleted == 0)
                copies.AddChildCopy(*element, nullptr);
        ASSERT_GT(copies.GetChildCount(), 0);

        SDoc::FreeList(doc.elements);
        AnswerVectors();
        FileChoice chooser(path);
        view.Handle(33033);
        ASSERT_EQ(Live(), 1);
        auto* group = dynamic_cast<EPicture*>(doc.elements.back().get());
        ASSERT_TRUE(group);
        ASSERT_EQ(group->GetChildCount(), copies.GetChildCount());
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            EXPECT_EQ(Record(*group->GetChild(i)), Record(*copies.GetChild(i))) << "child " << i;
    }
}

TEST_F(ForeignFileImport, PostScriptWithNothingToDrawSaysWhy)
{
    AnswerVectors();
    FileChoice chooser(scratch.Write("vide.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n"));
    view.Handle(33033);
    EXPECT_EQ(Live(), 0);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0].rfind("Le fichier vide.eps n'a donné aucun dessin : ", 0), 0u)
        << responder.Texts()[0];
}

TEST_F(ForeignFileImport, DxfInMillimetresComesInAtItsSize)
{
    const std::string path = (scratch.Path() / "plan.dxf").string();
    const std::string script = scratch.Write("plan.py", "import ezdxf, sys\n"
                                                        "doc = ezdxf.new('R2000', units=4)\n"
                                                        "doc.modelspace().add_lwpolyline([(0, 0), (254, 0), (254, "
                                                        "127), (0, 127)], close=True)\n"
                                                        "doc.saveas(sys.argv[1])\n");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str()), 0) << "python3-ezdxf";
    FileChoice chooser(path);
    view.Handle(33032);
    ASSERT_EQ(Live(), 1);
    const IRect bounds = doc.elements.back()->GetBoundRect(false);
    // 254 by 127 mm: 10 by 5 inches.
    EXPECT_NEAR(bounds.right - bounds.left, 100000, 2);
    EXPECT_NEAR(std::abs(bounds.bottom - bounds.top), 50000, 2);
    EXPECT_TRUE(responder.Texts().empty());
}

// Pictures of the formats Qt has no reader for, written by GraphicsMagick and netpbm, arrive
// at their size with their pixels; one too large is told as too large, with its size.
TEST_F(ForeignFileImport, OlderPictureFormatsAndTooLargePictures)
{
    // A 12 by 8 picture: red left half, blue right half.
    std::string ppm = "P6\n12 8\n255\n";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ppm += x < 6 ? std::string("\xFF\x00\x00", 3) : std::string("\x00\x00\xFF", 3);
    const std::string source = scratch.Write("source.ppm", ppm);
    const std::string out = scratch.Path().string() + "/photo";
    ASSERT_EQ(std::system(("gm convert '" + source + "' '" + out + ".pcx' && gm convert '" + source + "' '" + out +
                           ".ras' && gm convert '" + source + "' 'PICT:" + out + ".pct'")
                              .c_str()),
              0)
        << "graphicsmagick is needed";
    for (const char* extension : {".pcx", ".ras", ".pct"}) {
        SCOPED_TRACE(extension);
        FileChoice chooser(out + extension);
        view.Handle(33038);
        EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
        ASSERT_TRUE(!doc.elements.empty() && doc.elements.back()->IsBitmap());
        auto* picture = static_cast<EBitmap*>(doc.elements.back().get());
        const plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        EXPECT_EQ(bitmap.width, 12);
        EXPECT_EQ(bitmap.height, 8);
        EXPECT_EQ(bitmap.GetPixelColor(1, 1), plat::gdi::MakeColor(255, 0, 0));
        EXPECT_EQ(bitmap.GetPixelColor(10, 6), plat::gdi::MakeColor(0, 0, 255));
    }

    // A PNG whose header claims 100,000 by 100,000 pixels (its chunk check as the PNG
    // definition computes it: CRC-32 of the chunk type and data).
    const auto chunk = [](const std::string& typeAndData) {
        uint32_t crc = 0xFFFFFFFFu;
        for (const unsigned char byte : typeAndData) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        std::string bytes;
        const uint32_t length = static_cast<uint32_t>(typeAndData.size() - 4);
        for (const int shift : {24, 16, 8, 0})
            bytes += static_cast<char>((length >> shift) & 0xFF);
        bytes += typeAndData;
        for (const int shift : {24, 16, 8, 0})
            bytes += static_cast<char>((crc >> shift) & 0xFF);
        return bytes;
    };
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            chunk(std::string("IHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x02\0\0\0", 17)) +
                            chunk(std::string("IDAT\x78\x9c\x03\0\0\0\0\x01", 12)) + chunk("IEND");
    FileChoice chooser(scratch.Write("immense.png", png));
    const std::size_t before = doc.elements.size();
    view.Handle(33038);
    EXPECT_EQ(doc.elements.size(), before);
    EXPECT_EQ(responder.Texts(),
              std::vector<std::string>{"L'image immense.png est trop grande : 100000 x 100000 pixels, il faudrait 74,5 Go de mémoire pour la lire."});
}

// An MNG picture written by GraphicsMagick arrives at the frame size its header declares; an
// MNG whose first chunk is no header (a PNG body behind the MNG signature, which Qt's reader
// would decode into rows it makes up) is refused as a bad format, and so is a JPEG file whose
// frame header claims far more pixels than its data can code; an MNG whose header declares
// 100,000 by 100,000 pixels is told as too large, with its size. The document is kept.
TEST_F(ForeignFileImport, MngJpegAndCalsFilesTooShortForTheirPicture)
{
    std::string ppm = "P6\n12 8\n255\n";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ppm += x < 6 ? std::string("\xFF\x00\x00", 3) : std::string("\x00\x00\xFF", 3);
    const std::string source = scratch.Write("source.ppm", ppm);
    const std::string mng = scratch.Path().string() + "/anime.mng";
    const std::string png = scratch.Path().string() + "/anime.png";
    const std::string jpeg = scratch.Path().string() + "/photo.jpg";
    const std::string cals = scratch.Path().string() + "/plan.cal";
    ASSERT_EQ(std::system(("gm convert '" + source + "' '" + mng + "' && gm convert '" + source + "' '" + png +
                           "' && gm convert '" + source + "' '" + jpeg + "' && gm convert '" + source + "' '" +
                           cals + "'")
                              .c_str()),
              0)
        << "graphicsmagick is needed";
    // Imports the file through the import command; the picture it adds, null when none.
    const auto imported = [&](const std::string& path) -> const plat::imaging::Bitmap* {
        FileChoice chooser(path);
        view.Handle(33038);
        EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
        if (doc.elements.empty() || !doc.elements.back()->IsBitmap())
            return nullptr;
        return &static_cast<EBitmap*>(doc.elements.back().get())->m_imageData->bitmap;
    };
    const plat::imaging::Bitmap* animation = imported(mng);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->width, 12);
    EXPECT_EQ(animation->height, 8);
    EXPECT_EQ(animation->GetPixelColor(1, 1), plat::gdi::MakeColor(255, 0, 0));
    EXPECT_EQ(animation->GetPixelColor(10, 6), plat::gdi::MakeColor(0, 0, 255));
    // Black and white, at its size.
    const plat::imaging::Bitmap* plan = imported(cals);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->width, 12);
    EXPECT_EQ(plan->height, 8);
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string written = read(mng);
    ASSERT_EQ(written.substr(12, 4), "MHDR");
    // The PNG's chunks behind the MNG signature.
    const std::string headless = std::string("\x8AMNG\r\n\x1A\n", 8) + read(png).substr(8);
    // The MHDR's frame size set to 100,000 by 100,000, its check value made again (CRC-32 of
    // the chunk type and data, as the PNG definition computes it).
    std::string immense = written;
    immense.replace(16, 8, std::string("\0\x01\x86\xa0\0\x01\x86\xa0", 8));
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : immense.substr(12, 4 + 28)) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        immense[44 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    // The baseline frame header (FFC0: length, precision, height, width) set to 8201 by
    // 13,572 pixels, in a file of a few hundred bytes.
    std::string tall = read(jpeg);
    const std::size_t frame = tall.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    tall.replace(frame + 5, 4, std::string("\x35\x04\x20\x09", 4));
    // The CALS header's line count set to 16,016, with the few bytes that code 8 lines.
    std::string longPlan = read(cals);
    const std::size_t count = longPlan.find("rpelcnt: 000012,000008");
    ASSERT_NE(count, std::string::npos);
    longPlan.replace(count, 22, "rpelcnt: 000012,016016");
    struct Case {
        const char* name;
        const std::string& bytes;
        std::string message;
    } const cases[] = {
        {"sans-entete.mng", headless, "Mauvais format de fichier."},
        {"tronquee.jpg", tall, "Mauvais format de fichier."},
        {"plan-long.cal", longPlan, "Mauvais format de fichier."},
        {"immense.mng", immense, "L'image immense.mng est trop grande : 100000 x 100000 pixels, il faudrait 74,5 Go de mémoire pour la lire."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        responder.Clear();
        FileChoice chooser(scratch.Write(c.name, c.bytes));
        const std::size_t before = doc.elements.size();
        view.Handle(33038);
        EXPECT_EQ(doc.elements.size(), before);
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.message});
    }
}

// A logo group file opens the logo library on its folder with the group chosen; the logo
// picked there lands in the drawing.
TEST_F(ForeignFileImport, LogoGroupFileOpensTheLogoLibrary)
{
    const auto path = scratch.Path() / "enseignes.pic";
    WriteLogoGroupFile(path, 6);
    std::string folder, group;
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgNewLogo>([&](CDlgNewLogo& library) {
        folder = library.collectionFolder;
        group = library.currentGroupFile;
        library.LoadThumbnails();
        library.SelectGroupListItem(0);
        if (!library.OpenGroup())
            return int{Dialog::IDCANCEL};
        library.ClickButton(CDlgNewLogo::IDC_NEXT);
        library.PreTranslateKey('A');
        return library.GetResult() ? library.GetResult() : int{Dialog::IDCANCEL};
    }));
    const std::string savedLogoFolder = CurrentProgramFolders().LogoFolder;
    FileChoice chooser(path.string());
    view.Handle(33167);
    EXPECT_EQ(folder, scratch.Path().string());
    EXPECT_EQ(group, "enseignes.pic");
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, savedLogoFolder);
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
    ASSERT_EQ(Live(), 1);
    EXPECT_EQ(logo::Name(*doc.elements.back()), "L5");
}

// An import that fails, out of memory or otherwise, leaves the document as it was: its
// elements, their selection, its undo levels and its modified flag; the user is told.
TEST_F(ForeignFileImport, AFailedImportPutsTheDocumentBack)
{
    SElem* kept = Add(MakeRect(0, 0, 1000, 1000));
    kept->Select(true);
    doc.SetModifiedFlag(false);
    const int32_t levels = doc.docUndoLevel;
    struct Case {
        bool memory;
        const char* said;
    } const cases[] = {
        {true, "Mémoire insuffisante pour importer le fichier dessin.eps.\nLe document est resté tel qu'il était."},
        {false, "L'importation du fichier dessin.eps a échoué : lecteur perdu.\nLe document est resté tel qu'il "
                "était."},
    };
    for (const Case& c : cases) {
        responder.Clear();
        const bool done = RunGuardedImport(doc, scratch.Write("dessin.eps", "%!PS\n"), [&] {
            doc.ClearSelection(&view);
            doc.StashElements();
            doc.AddElement(MakeRect(5000, 5000, 6000, 6000), true);
            doc.AddElement(MakeRect(7000, 5000, 8000, 6000), true);
            if (c.memory)
                throw std::bad_alloc();
            throw std::runtime_error("lecteur perdu");
        });
        EXPECT_FALSE(done);
        ASSERT_EQ(doc.elements.size(), 1u);
        EXPECT_EQ(doc.elements.front().get(), kept);
        EXPECT_TRUE(kept->IsSelected());
        EXPECT_TRUE(doc.stashList.empty());
        EXPECT_EQ(doc.docUndoLevel, levels);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.said});
    }
}

} // namespace
