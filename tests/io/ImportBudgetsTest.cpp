// Hostile files end within their budgets: each import below runs in a child process held to
// two gigabytes, ends within ten seconds and says what it left out, keeping what it read.

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "io/CPlt.h"
#include "io/eps/CImportEpsCorel.h"
#include "io/eps/CPile.h"
#include "io/eps/GhostscriptFlattening.h"
#include "io/eps/PrintFileImport.h"
#include "platform/imaging/ImageFile.h"

#include "support/BoundedRun.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <string>

namespace {

// The limit handed to each bounded run and then compared again with the peak it reports. The tests
// below build an input in the parent, import or count it inside RunBounded, and learn the outcome
// from the exit code, the timings and, for whole imports, a note file. The braces make the 2 a
// 64-bit value before the shift: 2 << 30 is 2,147,483,648, one more than a 32-bit int holds.
constexpr int64_t TwoGigabytes = int64_t{2} << 30;

// Elements marked m_deleted stay in the document's list, so they are skipped here. A picture adds
// its deep child count in place of one, which lets 60,000 shapes inside one group meet the same
// minimum as 60,000 loose ones.
int32_t LiveLeaves(SDoc& doc)
{
    int32_t count = 0;
    for (const auto& element : doc.elements)
        if (!element->m_deleted)
            count += element->IsPicture() ? static_cast<EPicture&>(*element).CountChildrenDeep() : 1;
    return count;
}

// The bytes deflated as one zlib stream, `copies` times over, without holding them whole.
std::string DeflateRepeated(const std::string& head, const std::string& unit, int64_t copies)
{
    // Zeroed fields give zlib null allocator pointers, which make it use its own malloc and free;
    // deflateInit reads them.
    z_stream stream{};
    deflateInit(&stream, 6);
    std::string out;
    std::string block;
    // Units go in 4096 at a time to save calls: the 34-byte square used below makes blocks of
    // 139,264 bytes.
    for (int i = 0; i < 4096; ++i)
        block += unit;
    char buffer[1 << 16];
    // A full output buffer can mean that deflate holds more, so it is called again until it leaves
    // room. Stopping earlier would lose bytes from the stream. The const_cast is there because
    // next_in is not const; deflate does not write through it.
    const auto feed = [&](const std::string& bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    // The count is rounded up to whole blocks: 7,500,000 copies become 1,832 blocks, or 7,503,872
    // units. Zero copies feed no block, leaving just the head in the stream.
    for (int64_t done = 0; done < copies; done += 4096)
        feed(block, Z_NO_FLUSH);
    // No new input: this flushes what deflate still holds and writes the end of the stream with
    // its checksum.
    feed({}, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

class ImportBudgets : public ::testing::Test {
protected:
    TestFolder scratch{"import-budgets"};
};

TEST_F(ImportBudgets, HostilePostScriptEndsWithinItsBudgetsAndSaysSo)
{
    std::string fountains = "%!PS-Adobe-2.0 EPSF-2.0\n%%Creator: CorelDRAW 9\n%%BoundingBox: 0 0 128 10\n"
                            "%%EndComments\n%%BeginProlog\n/AutoSteps 0 def\n%%EndProlog\n%%BeginSetup\n"
                            "%%EndSetup\n0 0 1 1 @E 0 0 m 1 0 L 1 1 L @c\n";
    // Ten fountains of 100,000 steps each ask for a million bands. AutoSteps is 0 in the prolog
    // above, as in the fountain tests of the producers.
    for (int i = 0; i < 10; ++i)
        fountains += "0 0 128 10 @E\n0 0 m 128 0 L 128 10 L 0 10 L @c\n"
                     "0 [0 0 0 0 0 0 0 0 1 100000] 2 100000 0 0 0 0 0 0 50 @x\nF\n";
    fountains += "%%EOF\n";

    const std::string illustrator = "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 9.0\n%%EndSetup\n";
    // About 255 MB of squares once inflated, far more than the 100,000 elements that the case
    // below insists on keeping.
    const std::string bomb = DeflateRepeated(illustrator, "0 g 0 0 m 10 0 l 10 10 l 0 10 l f\n", 7'500'000);
    // Length is taken from the deflated bytes, which may hold zeros; std::string carries them
    // through the concatenation.
    const std::string bombFile = "%PDF-1.4\n1 0 obj\n<< /Length " + std::to_string(bomb.size()) +
                                 " /Filter /FlateDecode >>\nstream\n" + bomb + "\nendstream\nendobj\n%%EOF\n";

    std::string shapes = illustrator;
    for (int i = 0; i < 60000; ++i) {
        // Unit squares two units apart, 300 to a row and 200 rows, so that neighbours do not
        // touch: i = 301 gives x = 2, y = 2.
        const int x = i % 300 * 2, y = i / 300 * 2;
        shapes += "0 g " + std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x + 1) + " " +
                  std::to_string(y) + " l " + std::to_string(x + 1) + " " + std::to_string(y + 1) + " l " +
                  std::to_string(x) + " " + std::to_string(y + 1) + " l f\n";
    }
    // The same shapes in one Illustrator group.
    const std::string grouped = illustrator + "u\n" + shapes.substr(illustrator.size()) + "U\n";
    struct Case {
        const char* name;
        std::string bytes;
        int32_t leastKept; // elements that must arrive
        const char* stopped; // words of the note; null: read to the end
    } const cases[] = {
        {"fountains.eps", fountains, 1, "bandes"},
        {"bomb.ai", bombFile, 100000, "éléments"},
        {"shapes.ai", shapes, 60000, nullptr},
        {"grouped.ai", grouped, 60000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.Write(c.name, c.bytes);
        const std::string notePath = scratch.Path().string() + "/note.txt";
        // The note of the case before must not pass for this one's if the child ends before
        // writing its own.
        std::remove(notePath.c_str());
        const BoundedRun run = RunBounded(
            [&] {
                // As the import command reads it: without an undo record per element.
                SDoc doc;
                PrintFileNotes notes;
                {
                    // The inner block ends this object before the elements are counted.
                    SDoc::ReaderOutput output(doc);
                    ImportPrintFile(path, &doc, nullptr, &notes);
                }
                // The child's memory is not the parent's, so the result travels in a file: the
                // element count on the first line, the reader's note after it.
                if (FILE* note = std::fopen(notePath.c_str(), "w")) {
                    std::fprintf(note, "%d\n%s", LiveLeaves(doc), notes.stopped.c_str());
                    std::fclose(note);
                }
                return 0;
            },
            TwoGigabytes, 30);
        EXPECT_TRUE(run.exited && run.code == 0) << run.code;
        EXPECT_LT(run.seconds, 10.0);
        EXPECT_LT(run.peakBytes, TwoGigabytes);
        const std::string note = scratch.Read("note.txt");
        const int32_t kept = std::atoi(note.c_str());
        EXPECT_GE(kept, c.leastKept) << note;
        // Without a newline, find gives npos and adding 1 wraps to 0, so the whole text is taken.
        const std::string said = note.substr(note.find('\n') + 1);
        if (c.stopped)
            EXPECT_NE(said.find(c.stopped), std::string::npos) << said;
        else
            EXPECT_TRUE(said.empty()) << said;
        std::printf("%s: %.2f s, %lld MB, %d elements\n", c.name, run.seconds,
                    static_cast<long long>(run.peakBytes >> 20), kept);
    }
}

// 9,000 strokes each starting where the one before ended are joined into one path.
TEST_F(ImportBudgets, ChainedStrokesJoinInLinearTime)
{
    std::string hpgl = "IN;SP1;";
    // The strokes form a zigzag: (0,0) to (40,40), then (40,40) to (80,0), then (80,0) to
    // (120,40).
    for (int i = 0; i < 9000; ++i)
        hpgl += "PU" + std::to_string(i * 40) + "," + std::to_string(i % 2 * 40) + ";PD" +
                std::to_string(i * 40 + 40) + "," + std::to_string((i + 1) % 2 * 40) + ";";
    const std::string path = scratch.Write("chain.plt", hpgl);
    const BoundedRun run = RunBounded(
        [&] {
            SDoc doc;
            {
                SDoc::ReaderOutput output(doc);
                CPlt reader(path, 1);
                reader.Import(&doc);
                doc.JoinAllPoints(nullptr, 1);
            }
            int32_t live = 0;
            // Joined strokes may stay in the list marked deleted, so the list's size proves
            // nothing; exactly one live element must remain, and the exit code says whether it
            // does.
            for (const auto& element : doc.elements)
                live += element->m_deleted == 0;
            return live == 1 ? 0 : 1;
        },
        TwoGigabytes, 30);
    EXPECT_TRUE(run.exited && run.code == 0) << run.code;
    EXPECT_LT(run.seconds, 10.0);
    EXPECT_LT(run.peakBytes, TwoGigabytes);
    std::printf("9000 strokes: %.2f s, %lld MB\n", run.seconds, static_cast<long long>(run.peakBytes >> 20));
}

// The transparency settings a PDF keeps in its compressed object streams are counted, each
// once, whatever the stream's end; a stream that inflates to gigabytes of settings is read only
// up to its bounds, in bounded time and memory.
TEST_F(ImportBudgets, TransparenciesInObjectStreamsAreCountedWithinBounds)
{
    const auto pdf = [](const std::string& stream) {
        return "%PDF-1.5\n1 0 obj\n<< /Type /ObjStm /N 2 /First 8 /Filter /FlateDecode /Length " +
               std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream\nendobj\n%%EOF\n";
    };
    // Two of these three count: the first, once although it sets both ca and CA, and the one with
    // a soft mask. A ca of 1 is opaque.
    const std::string settings = "5 0 6 40 << /Type /ExtGState /ca 0.5 /CA 0.5 >> << /Type /ExtGState /ca 1 >> "
                                 "<< /Type /ExtGState /SMask 7 0 R >>";
    const std::string whole = DeflateRepeated(settings, "", 0);
    struct Case {
        const char* name;
        std::string file;
        // The exact count, or -1 where the cut leaves open how much inflates; then at most 2 is
        // accepted.
        int32_t count;
    };
    const Case cases[] = {
        {"inflated whole", pdf(whole), 2},
        // Cut short: what inflates before the cut is read.
        {"cut short", pdf(whole.substr(0, whole.size() / 2)), -1},
        {"not deflated", pdf("x\x9c garbage"), 0},
        // Another filter after deflate: not read as settings.
        {"two filters", std::string("%PDF-1.5\n<< /Type /ObjStm /Filter [/FlateDecode /ASCII85Decode] >>\nstream\n") +
                            whole + "\nendstream\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t counted = CountTransparencies(c.file);
        if (c.count >= 0)
            EXPECT_EQ(counted, c.count);
        else
            EXPECT_LE(counted, 2);
    }
    // 235 MB of settings in a few hundred kilobytes of deflate.
    const std::string bomb = pdf(DeflateRepeated("", "<< /ca 0.5 >> ", int64_t{1} << 24));
    const BoundedRun run = RunBounded(
        [&] {
            const int32_t counted = CountTransparencies(bomb);
            // A setting takes 14 bytes, so 16 MiB of inflated text holds 1,198,372 of them, and
            // one more is allowed at the edge. Reading everything would give 16,777,216; refusing
            // the stream would give 0. Both fail.
            return counted > 0 && counted <= (16 << 20) / 14 + 1 ? 0 : 1;
        },
        TwoGigabytes, 60);
    EXPECT_TRUE(run.exited && run.code == 0) << run.code;
    EXPECT_LT(run.seconds, 10.0);
    // A quarter of the memory that the child was allowed.
    EXPECT_LT(run.peakBytes, int64_t{512} << 20);
}

} // namespace
