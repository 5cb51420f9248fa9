// The outer size of the page's mark set, as the cutter that reads marks by itself receives it
// when the job opens on its line.

#include "CutJobFixtures.h"

#include "cutting/CRegistre.h"
#include "document/SDoc.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using cut_test::CutJobTest;
using cut_test::HpglRecord;
using cut_test::PtyCutter;

// Sends a mark set's size from the page to the bytes on a cutter's line. The document derives
// height and width from four marks, the engine takes them as distances, and OpenJob writes them to
// a pseudo terminal whose other end the test reads. The distances have to be set before OpenJob.
TEST_F(CutJobTest, MarkSetSizeOpensTheJobOfAMarkReadingCutter)
{
    SDoc doc;
    for (int32_t x : {0, 5000, 10000, 15000}) {
        auto mark = std::make_unique<CRegistre>(CRegistre::SquareMark);
        mark->BuildFrameShape(CRegistre::SquareMark);
        mark->m_frameHeight = 100000.0;
        mark->m_frameWidth = 50000.0;
        mark->Move(0, 0, x, 0);
        doc.AddElementNoUndo(std::move(mark));
    }
    double height = 0.0, width = 0.0;
    ASSERT_TRUE(doc.GetCropMarkSpan(height, width));

    PtyCutter cutter;
    const std::string line = cutter.Device();

    PInformation r = HpglRecord();
    r.vinylCmd = "JAGUARIII";
    r.port = "LPT1";
    auto engine = MakeEngine(r);
    // The engine writes to this node, so the bytes reach the pseudo terminal although the record
    // names LPT1.
    engine->deviceNode = line;
    engine->markDistanceY = height;
    engine->markDistanceX = width;
    EXPECT_EQ(engine->OpenJob(&job, 10000, 0), 1);
    engine->CloseJob(&job, 1);

    std::string received;
    const int master = cutter.Master();
    pollfd p{master, POLLIN, 0};
    // Reading ends once the line has been quiet for 200 ms.
    while (::poll(&p, 1, 200) > 0 && (p.revents & POLLIN)) {
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    // Height comes first. With 10000 units to the inch and 1016 plotter steps, 100000 becomes
    // 10160 and 50000 becomes 5080.
    EXPECT_NE(received.find("\x1b.D1;10160;5080:"), std::string::npos) << received;
}

} // namespace
