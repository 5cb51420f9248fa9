// The frame block of the document file: guide lines, palette, job card and attachment, laid
// out by version.

#include "DocFileTestSupport.h"
#include "FrameBlockSamples.h"

#include "colours/elements/PalInfo.h"
#include "elements/DocumentHost.h"
#include "platform/Errors.h"

namespace {

using frame_block_test::ReadBlock;
using frame_block_test::SampleFrame;
using frame_block_test::WriteBlock;

} // namespace

// Blocks are written and read at a given version, and the version isn't taken from the block
// itself. The tests therefore pass the same number to both sides, or set it on the frame before
// loading.
class FrameBlockFile : public DocFileFixture {};

TEST_F(FrameBlockFile, FreshBlockBytesByVersion)
{
    for (const int32_t version : {0, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(version);
        // A new frame for each version, so that nothing set while writing one can show up in the
        // next.
        FrameBlock frame;
        EXPECT_EQ(WriteBlock(frame, version), FreshFrameBlockBytes(version).Bytes());
    }
}

TEST_F(FrameBlockFile, GuideLinesPaletteCardAndAttachmentReadBack)
{
    FrameBlock frame = SampleFrame();
    FrameBlock copy;
    ReadBlock(copy, 10, WriteBlock(frame, 10));
    EXPECT_EQ(copy.showColourPalette, 0);
    EXPECT_EQ(copy.verticalBaseLines, frame.verticalBaseLines);
    EXPECT_EQ(copy.horizontalBaseLines, frame.horizontalBaseLines);
    // The stored palette is the document's own: it is kept, not replaced by the defaults.
    ASSERT_EQ(copy.documentPalette.size(), 2u);
    EXPECT_EQ(copy.documentPalette[0].name, "Rouge");
    EXPECT_EQ(copy.documentPalette[0].group, "Vinyle");
    EXPECT_EQ(copy.documentPalette[0].swatch, (IRect{1, 2, 3, 4}));
    EXPECT_EQ(copy.documentPalette[1].name, "Bleu é");
    EXPECT_EQ(copy.printColourMap, frame.printColourMap);
    // Red has an entry in the map and gives 0x000080. A colour without an entry comes back
    // unchanged, as the next line checks.
    EXPECT_EQ(copy.MapPrintColor(0x0000FF), 0x000080u);
    EXPECT_EQ(copy.MapPrintColor(0x123456), 0x123456u);
    // The end date is the one field set by hand before the cards are compared as a whole: the copy
    // must carry today's date.
    frame.jobCard.endDate = Today();
    EXPECT_EQ(copy.jobCard, frame.jobCard);
    EXPECT_EQ(copy.attachmentData, frame.attachmentData);
    EXPECT_EQ(copy.attachmentName, "pièce");
}

TEST_F(FrameBlockFile, OlderVersionsHoldNoAttachment)
{
    for (const int32_t version : {6, 7, 8, 9}) {
        SCOPED_TRACE(version);
        FrameBlock frame = SampleFrame();
        FrameBlock copy;
        // Filled beforehand, so an empty result shows that reading an older version clears a
        // former attachment and doesn't just pass over it.
        copy.attachmentData = {9};
        ReadBlock(copy, version, WriteBlock(frame, version));
        EXPECT_TRUE(copy.attachmentData.empty());
        EXPECT_TRUE(copy.attachmentName.empty());
        EXPECT_EQ(copy.verticalBaseLines, frame.verticalBaseLines);
        EXPECT_EQ(copy.documentPalette.size(), 2u);
        EXPECT_EQ(copy.jobCard.customerName, "Atelier");
    }
}

TEST_F(FrameBlockFile, EmptyAttachmentIsFollowedByItsName)
{
    FileBytes block;
    block.I32(1).I32(0).I32(1).I32(0).I32(0).U16(0).Zeros(16);
    for (int i = 0; i < 15; ++i)
        block.Str("");
    // The attachment's length is 0, yet its name follows. Near the end come the number of vertical
    // lines, 1, and of horizontal lines, 0. Both counts stand before the first line, which is
    // stored as its colour and then its position, 42.
    block.F64(0.0).U32(0).Str("nom").I32(0).I32(1).I32(0).U32(0x00ABCDEF).I32(42);
    FrameBlock frame;
    ReadBlock(frame, 10, block.Bytes());
    EXPECT_EQ(frame.attachmentName, "nom");
    EXPECT_EQ(frame.verticalBaseLines, (std::vector<FrameBlock::BaseLine>{{0x00ABCDEF, 42}}));
    // The job card's dates are what the file says, even when empty.
    EXPECT_EQ(frame.jobCard.endDate, "");
}

TEST_F(FrameBlockFile, CountOfZeroOrLessKeepsTheGuideLines)
{
    FileBytes block;
    block.I32(1).I32(0).I32(1).I32(0).I32(0).U16(0).Zeros(16);
    for (int i = 0; i < 15; ++i)
        block.Str("");
    // A block of version 9 has no attachment length or name here. The vertical count is -3 and the
    // horizontal one 0, and no line data follows either.
    block.F64(0.0).I32(0).I32(-3).I32(0);
    FrameBlock frame;
    // Lines are present before the read. A count that isn't positive leaves them in place, so
    // reading into a used frame doesn't empty them.
    frame.verticalBaseLines = {{1, 2}};
    frame.horizontalBaseLines = {{3, 4}};
    ReadBlock(frame, 9, block.Bytes());
    EXPECT_EQ(frame.verticalBaseLines, (std::vector<FrameBlock::BaseLine>{{1, 2}}));
    EXPECT_EQ(frame.horizontalBaseLines, (std::vector<FrameBlock::BaseLine>{{3, 4}}));
}

TEST_F(FrameBlockFile, PaletteOfAnUnknownFormIsNotRead)
{
    FileBytes block;
    // The second value is where the palette's count stands, and -2 is not a form the reader knows.
    block.I32(1).I32(-2).I32(7);
    FrameBlock frame;
    // One entry is set beforehand. It must be gone after the read, even though no new palette was
    // loaded and the load ended in an exception.
    frame.documentPalette = {PalInfo{}};
    frame.SetFileVersion(10);
    plat::MemoryFile file(block.Bytes());
    plat::Archive archive(file, plat::Archive::Mode::Load);
    // The job card that follows cannot be read from what is left.
    EXPECT_THROW(frame.Serialize(archive), plat::ArchiveException);
    EXPECT_TRUE(frame.documentPalette.empty());
}

TEST_F(FrameBlockFile, DamagedCountsAndShortBlocksAreArchiveErrors)
{
    // The count is given but no entry data that could match it, so the reader runs out of bytes
    // whichever sign the count has.
    const auto palette = [](int32_t count) {
        FileBytes b;
        b.I32(1).I32(count).I32(1).I32(0).I32(0);
        return b.Bytes();
    };
    std::vector<uint8_t> hugeLines = FreshFrameBlockBytes(10).Bytes();
    // The last eight bytes are the two line counts. The new vertical count is 0x0FFFFFFF, or
    // 268435455 lines, with no data behind it.
    hugeLines.resize(hugeLines.size() - 8);
    hugeLines.insert(hugeLines.end(), {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0});
    std::vector<uint8_t> hugeAttachment = FreshFrameBlockBytes(10).Bytes();
    // Counted back from the end: two line counts (8), one more value (4), the empty name (1) and
    // the length itself (4). Setting its highest byte to 0x7F makes the length 0x7F000000, over
    // two thousand million bytes.
    const std::size_t attachmentAt = hugeAttachment.size() - 4 - 1 - 4 - 8;
    hugeAttachment[attachmentAt + 3] = 0x7F;
    std::vector<uint8_t> shortReserved = FreshFrameBlockBytes(10).Bytes();
    // Ends the block 10 bytes into the run of 16 zeros that follows the 2-byte value.
    shortReserved.resize(4 + 4 + 4 + 8 + 2 + 10);

    // INT32_MIN is listed apart from the other negative count because its positive counterpart
    // doesn't fit in 32 bits.
    const std::vector<uint8_t> cases[] = {palette(-100000), palette(INT32_MIN), palette(100000),
                                          hugeLines,        hugeAttachment,     shortReserved};
    for (const std::vector<uint8_t>& bytes : cases) {
        FrameBlock frame;
        frame.SetFileVersion(10);
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(frame.Serialize(archive), plat::ArchiveException);
    }
}

// The palette read is handed to the window side (the colour window shows it:
// tests/colours/FrameBlockPaletteTest).
TEST_F(FrameBlockFile, ReadPaletteGoesToTheHost)
{
    class PaletteHost final : public SilentDocumentHost {
    public:
        // The former host is remembered before this one takes its place, and the destructor puts
        // it back. Since the object is local to the test, that also happens when an ASSERT leaves
        // the test early.
        PaletteHost() : previous_(&DocumentHost::Get()) { DocumentHost::Register(this); }
        ~PaletteHost() override { DocumentHost::Register(previous_); }
        // Keeps a copy of each palette received, so the checks below can count the calls as well
        // as look at the content.
        void ShowDocumentPalette(const std::vector<PalInfo>& palette) override { shown.push_back(palette); }
        std::vector<std::vector<PalInfo>> shown;

    private:
        DocumentHost* previous_;
    } host;
    FrameBlock frame = SampleFrame();
    FrameBlock copy;
    ReadBlock(copy, 10, WriteBlock(frame, 10));
    // Exactly one call for a write followed by a read: the host is told once and not once per
    // colour.
    ASSERT_EQ(host.shown.size(), 1u);
    ASSERT_EQ(host.shown[0].size(), 2u);
    EXPECT_EQ(host.shown[0][1].name, "Bleu é");
}

TEST_F(FrameBlockFile, SaveKeepsTheEndDateTheCardHolds)
{
    FrameBlock frame;
    frame.jobCard.endDate = "12/31/1999";
    FrameBlock copy;
    ReadBlock(copy, 10, WriteBlock(frame, 10));
    EXPECT_EQ(frame.jobCard.endDate, "12/31/1999");
    EXPECT_EQ(copy.jobCard.endDate, "12/31/1999");

    FrameBlock blank;
    // Cleared explicitly, so the test doesn't depend on what a new card holds.
    blank.jobCard.endDate.clear();
    // Writing fills an empty end date in the frame itself and not only in the bytes, so saving
    // changes the object that is saved.
    WriteBlock(blank, 10);
    EXPECT_EQ(blank.jobCard.endDate, Today());
}
