// Pictures as large as the program holds, through the picture import command on a program
// folder filled from data/: a PCX of 12,000 by 12,000 pixels written by netpbm comes in whole,
// every pixel checked, within 2 GB; a picture past the program's size, or past the memory the
// program can still take, is refused with its size and the memory it needs, and the document
// keeps what it held.

#include "generated/CommandIds.h"
#include "view/ShippedLetteringTest.h"

#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/ScriptedResponder.h"

#include "support/BoundedRun.h"
#include "support/FileChoice.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr int64_t TwoGigabytes = int64_t{2} << 30;

// The resident size of this process.
int64_t ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

class LargePictureImport : public ShippedLetteringTest {
protected:
    LargePictureImport() : ShippedLetteringTest("large-picture-import") {}

    // The picture import of `path` in a child process under `memory` bytes more than the test
    // holds: what the import said (one line a message, in the file `said`), and how the child
    // ended. `check` looks at the document afterwards and gives the child's exit code.
    BoundedRun ImportBounded(const std::string& path, int64_t memory, const std::function<int()>& check,
                             std::string& said)
    {
        const std::string saidPath = (scratch.Path() / "said.txt").string();
        const BoundedRun run = RunBounded(
            [&] {
                plat::ui::ScriptedResponder responder;
                FileChoice chooser(path);
                view.Handle(cmd::ImportImage);
                std::ofstream out(saidPath);
                for (const std::string& text : responder.Texts())
                    out << text << '\n';
                out.close();
                return check();
            },
            memory, 120);
        std::ifstream in(saidPath);
        said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    TestFolder scratch{"large-picture-import"};
};

// The left half red and the right half blue, at 12,000 pixels a side: PCX files of 256 colours
// (4.4 MB, 144 MB of pixels in the program) and of true colour (432 MB), and a Sun raster file.
TEST_F(LargePictureImport, APcxOfTwelveThousandPixelsASideComesInWithin2GB)
{
    constexpr int Side = 12000;
    struct Case {
        const char* file;
        const char* writer;
        int32_t depth;
    } const cases[] = {{"palette.pcx", "ppmtopcx -8bit", 8},
                       {"truecolour.pcx", "ppmtopcx -24bit", 24},
                       // Read through GraphicsMagick, its cache beside the decoded rows.
                       {"sun.ras", "pnmtorast", 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (scratch.Path() / c.file).string();
        const std::string make = "(ppmmake red 6000 12000 > '" + scratch.Path().string() + "/left.ppm' && ppmmake blue 6000 12000 > '" +
                                 scratch.Path().string() + "/right.ppm' && pnmcat -lr '" + scratch.Path().string() + "/left.ppm' '" +
                                 scratch.Path().string() + "/right.ppm' | " + c.writer + " > '" + path + "') 2>/dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0) << "netpbm is needed";
        std::filesystem::remove(scratch.Path() / "left.ppm");
        std::filesystem::remove(scratch.Path() / "right.ppm");
        // What the import takes is counted above what the test process already holds.
        const int64_t held = ResidentBytes();
        std::string said;
        const BoundedRun run = ImportBounded(path, TwoGigabytes, [&] {
            if (doc.elements.empty() || !doc.elements.back()->IsBitmap())
                return 1;
            const plat::imaging::Bitmap& bitmap = static_cast<EBitmap*>(doc.elements.back().get())->m_imageData->bitmap;
            if (bitmap.width != Side || bitmap.height != Side || bitmap.bitsPerPixel != c.depth)
                return 2;
            const plat::gdi::Color red = plat::gdi::MakeColor(255, 0, 0), blue = plat::gdi::MakeColor(0, 0, 255);
            for (int y = 0; y < Side; ++y)
                for (int x = 0; x < Side; ++x)
                    if (bitmap.GetPixelColor(x, y) != (x < Side / 2 ? red : blue))
                        return 3;
            return 0;
        }, said);
        EXPECT_TRUE(run.exited && !run.killed) << run.code;
        EXPECT_EQ(run.code, 0) << said;
        EXPECT_EQ(said, "");
        EXPECT_LT(run.peakBytes - held, TwoGigabytes);
        std::printf("%s: %.1f s, at most %.0f MB above the %.0f MB held\n", c.file, run.seconds,
                    (run.peakBytes - held) / 1048576.0, held / 1048576.0);
        std::filesystem::remove(path);
    }
}

// Past the program's size, the header alone is read; past the memory left (a child given
// 40 MB more than it holds), the load gives up; a file too short for its lines is of a bad
// format. Each time the document keeps what it had.
TEST_F(LargePictureImport, RefusalsNameTheSizeAndTheMemoryNeeded)
{
    // A header of 256 colours declaring the size, runs of colour 7 for `lines` lines, the palette.
    const auto pcx = [](int width, int height, int lines) {
        std::string bytes(128, '\0');
        bytes[0] = 10;
        bytes[1] = 5;
        bytes[2] = 1;
        bytes[3] = 8;
        bytes[8] = static_cast<char>((width - 1) & 0xFF);
        bytes[9] = static_cast<char>((width - 1) >> 8);
        bytes[10] = static_cast<char>((height - 1) & 0xFF);
        bytes[11] = static_cast<char>((height - 1) >> 8);
        bytes[65] = 1;
        bytes[66] = static_cast<char>(width & 0xFF);
        bytes[67] = static_cast<char>(width >> 8);
        std::string line;
        for (int left = width; left > 0; left -= 63)
            line += std::string{static_cast<char>(0xC0 | std::min(left, 63)), '\x07'};
        for (int y = 0; y < lines; ++y)
            bytes += line;
        std::string palette(1 + 768, '\0');
        palette[0] = 12;
        return bytes + palette;
    };
    struct Case {
        const char* file;
        int width, height, lines;
        int64_t memory;
        const char* message;
    } const cases[] = {
        // 900 million pixels: past what the program holds.
        {"immense.pcx", 30000, 30000, 1, TwoGigabytes,
         "L'image immense.pcx est trop grande : 30000 x 30000 pixels, il faudrait 858 Mo de mémoire pour la lire."},
        // A whole file of 144 MB of pixels, with 40 MB to spare.
        {"grande.pcx", 12000, 12000, 12000, int64_t{40} << 20,
         "Mémoire insuffisante pour l'image grande.pcx : 12000 x 12000 pixels, il faudrait 142 Mo de mémoire pour la lire."},
        // Within both, but its file holds one line of the 12,000 it declares.
        {"tronquee.pcx", 12000, 12000, 1, TwoGigabytes, "Mauvais format de fichier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = scratch.Write(c.file, pcx(c.width, c.height, c.lines));
        std::string said;
        const BoundedRun run = ImportBounded(path, c.memory, [&] { return doc.elements.empty() ? 0 : 1; }, said);
        EXPECT_TRUE(run.exited && !run.killed) << run.code;
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(said, std::string(c.message) + "\n");
    }
}

} // namespace
