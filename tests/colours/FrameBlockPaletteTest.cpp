// The palette of a document's frame block, read from its file, goes to the colour window (the
// block itself: tests/document/DocFileFrameBlockTest).

#include "document/DocFileTestSupport.h"

#include "colours/window/CDlgColorSetting.h"
#include "document/FrameBlockSamples.h"

#include <gtest/gtest.h>

namespace {

using frame_block_test::ReadBlock;
using frame_block_test::SampleFrame;
using frame_block_test::WriteBlock;

} // namespace

class FrameBlockFile : public DocFileFixture {};

TEST_F(FrameBlockFile, ReadPaletteGoesToThePalettePanel)
{
    CDlgColorSetting panel;
    CDlgColorSetting* saved = ColorPanel;
    ColorPanel = &panel;
    FrameBlock frame = SampleFrame();
    FrameBlock copy;
    ReadBlock(copy, 10, WriteBlock(frame, 10));
    ColorPanel = saved;
    ASSERT_EQ(panel.Palette().size(), 2u);
    EXPECT_EQ(panel.Palette()[1].name, "Bleu é");
}
