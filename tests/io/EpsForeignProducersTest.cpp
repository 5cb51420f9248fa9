// PostScript and PDF files written by other programs (Ghostscript's eps2write, ps2write and
// pdfwrite, cairo through rsvg-convert, gnuplot, and a file written by hand with no
// procedures at all) imported, each compared with Ghostscript's own rendering of the file.
// Files whose producer the interpreter does not know are read through Ghostscript.

#include "support/ViewDocumentFixtures.h"

#include "document/OutputRendering.h"
#include "io/eps/GhostscriptFlattening.h"
#include "io/eps/PrintFileImport.h"
#include "platform/imaging/Bitmap.h"
#include "settings/ModelSettings.h"

#include "support/GreyRaster.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace imaging = plat::imaging;
namespace gdi = plat::gdi;

constexpr int32_t ProducerDpi = 50;
constexpr int32_t ProducerUnitsPerPixel = 10000 / ProducerDpi;

std::string Corpus(const std::string& name)
{
    return std::string(CALQUERIX_FIXTURES_DIR) + "/eps/foreign/" + name;
}

class EpsForeignProducers : public ViewDocumentTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        savedRendering = RenderingForOutput;
    }
    void TearDown() override
    {
        RenderingForOutput = savedRendering;
        ViewDocumentTest::TearDown();
    }

    // Ghostscript's rendering of the file on its page.
    Raster Theirs(const std::string& file)
    {
        const fs::path pgm = scratch.Path() / "theirs.pgm";
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" + std::to_string(ProducerDpi) +
                                    " -sOutputFile='" + pgm.string() + "' -f '" + file + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadPgm(pgm);
    }

    // Our own drawing of what the import gave, over its bounds and a margin.
    Raster Ours()
    {
        doc.SelectAll();
        IRect area = doc.GetBoundsOfList(doc.elements, true, false);
        const auto snap = [](int32_t v, int32_t by) { return (v / ProducerUnitsPerPixel + by) * ProducerUnitsPerPixel; };
        area = {snap(area.left, -5), snap(area.top, -5), snap(area.right, 5), snap(area.bottom, 5)};
        if (area.bottom < area.top)
            std::swap(area.top, area.bottom);
        const int32_t width = (area.right - area.left) / ProducerUnitsPerPixel,
                      height = (area.bottom - area.top) / ProducerUnitsPerPixel;
        imaging::Bitmap bitmap;
        EXPECT_EQ(imaging::CreateBitmap(bitmap, width, height, 24), imaging::status::Success);
        imaging::SetResolution(bitmap, ProducerDpi, ProducerDpi);
        imaging::FillBitmap(bitmap, gdi::MakeColor(255, 255, 255));
        RenderingForOutput = 1;
        EXPECT_TRUE(doc.RenderSelectionToImage(nullptr, bitmap, area, 0, 0));
        Raster raster{width, height, {}};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const gdi::Color c = bitmap.GetPixelColor(x, y);
                raster.grey.push_back(
                    static_cast<uint8_t>((gdi::RedOf(c) + gdi::GreenOf(c) + gdi::BlueOf(c)) / 3));
            }
        return raster;
    }

    TestFolder scratch{"eps-foreign"};
    int32_t savedRendering = 0;
};

TEST_P(EpsForeignProducers, ImportsAsGhostscriptDrawsIt)
{
    ASSERT_FALSE(FindGhostscript().empty()) << "Ghostscript (Debian package ghostscript) is needed";
    const std::string file = Corpus(GetParam());
    PrintFileNotes notes;
    ASSERT_TRUE(ImportPrintFile(file, &doc, &view, &notes)) << notes.nothing;
    EXPECT_TRUE(notes.stopped.empty()) << notes.stopped;
    // Any colour is ink: Ghostscript's grey of pure red is 129.
    Raster theirs = Theirs(file), ours = Ours();
    theirs.inkBelow = ours.inkBelow = 230;
    const double found = AlignedInkOverlap(theirs, ours), extra = AlignedInkOverlap(ours, theirs);
    EXPECT_GE(found, 0.95) << "their ink we drew";
    EXPECT_GE(extra, 0.95) << "our ink they drew";
    // Same size: the ink boxes agree within two pixels each way.
    const InkBox a = InkBoxOf(theirs), b = InkBoxOf(ours);
    EXPECT_NEAR(a.right - a.left, b.right - b.left, 2);
    EXPECT_NEAR(a.bottom - a.top, b.bottom - b.top, 2);
}

INSTANTIATE_TEST_SUITE_P(Corpus, EpsForeignProducers,
                         ::testing::Values("plain.eps", "eps2write.eps", "ps2write.ps", "pdfwrite.ai",
                                           "cairo.eps", "cairo-pdf.ai", "gnuplot.eps"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The plain file goes through Ghostscript; a file of a producer the interpreter knows does not.
TEST_F(EpsForeignProducers, OnlyUnknownProducersGoThroughGhostscript)
{
    PrintFileNotes notes;
    ASSERT_TRUE(ImportPrintFile(Corpus("plain.eps"), &doc, &view, &notes));
    EXPECT_TRUE(notes.throughGhostscript);
    SDoc other;
    ASSERT_TRUE(ImportPrintFile(std::string(CALQUERIX_FIXTURES_DIR) + "/eps/rect.ai", &other, nullptr, &notes));
    EXPECT_FALSE(notes.throughGhostscript);
}

// What yields nothing says why: no Ghostscript, a file Ghostscript cannot read, one that
// runs past the time limit, and one with nothing to draw.
TEST_F(EpsForeignProducers, NothingComesWithItsReason)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* ghostscript; // nullptr: the one found on the PATH
        const char* reason;
    } const cases[] = {
        {"none.eps", "%!PS\n10 10 moveto 50 50 lineto stroke\n", "", "n'est pas installé"},
        {"broken.eps", "%!PS\n10 10 moveto 50 50 linto stroke\n", nullptr, "Ghostscript ne lit pas ce fichier"},
        {"empty.eps", "%!PS\n%%BoundingBox: 0 0 10 10\nshowpage\n", nullptr, "n'y trouvent de tracé"},
    };
    const char* saved = std::getenv("CALQUERIX_GHOSTSCRIPT");
    const std::string savedValue = saved ? saved : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ghostscript)
            setenv("CALQUERIX_GHOSTSCRIPT", c.ghostscript, 1);
        else if (saved)
            setenv("CALQUERIX_GHOSTSCRIPT", savedValue.c_str(), 1);
        else
            unsetenv("CALQUERIX_GHOSTSCRIPT");
        PrintFileNotes notes;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(ImportPrintFile(scratch.Write(c.name, c.bytes), &doc, &view, &notes));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(12));
        EXPECT_NE(notes.nothing.find(c.reason), std::string::npos) << notes.nothing;
        EXPECT_TRUE(doc.elements.empty());
    }
    if (saved)
        setenv("CALQUERIX_GHOSTSCRIPT", savedValue.c_str(), 1);
    else
        unsetenv("CALQUERIX_GHOSTSCRIPT");

    // A file that never ends is stopped at the time limit (here two seconds).
    GhostscriptLimits limits;
    limits.seconds = 2;
    const auto started = std::chrono::steady_clock::now();
    const Flattening endless = FlattenWithGhostscript(scratch.Write("endless.ps", "%!PS\n{} loop\n"), limits);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_TRUE(endless.illustratorText.empty());
    EXPECT_EQ(endless.failure, "Ghostscript n'a pas fini en 2 secondes");
}

} // namespace
