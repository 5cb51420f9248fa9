// The drill point element: its box, its passes in a router job, its transforms, its record and
// its undo states.

#include "CutJobFixtures.h"
#include "ElementRecordSupport.h"

#include "cutting/CPointDrille.h"
#include "document/SDoc.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <regex>

using cut_test::CutJobTest;
using cut_test::HpglRecord;

namespace {

std::unique_ptr<CPointDrille> DrillAt(int32_t x, int32_t y, double depth, int32_t passes)
{
    auto drill = std::make_unique<CPointDrille>();
    drill->Setup(x, y, depth);
    drill->SetEngraveDepth({depth, passes, 0});
    return drill;
}

// The depth commands of a router job, in order.
std::vector<std::string> DepthCommands(const std::string& bytes)
{
    std::vector<std::string> found;
    const std::regex depth("ZD-[0-9]+;");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), depth); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    return found;
}

using DrillRecord = ElementRecordTest;

} // namespace

TEST_F(CutJobTest, DrillPointPlungesOncePerPass)
{
    struct Case {
        double depth;
        int32_t passes;
        bool deleted;
        std::vector<std::string> depths; // at 1016 steps per inch
    } cases[] = {
        {3.0, 3, false, {"ZD-1016;", "ZD-2032;", "ZD-3048;"}},
        {0.5, 1, false, {"ZD-508;"}},
        {3.0, 0, false, {}},
        {3.0, 3, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        auto drill = DrillAt(10000, 0, c.depth, c.passes);
        drill->m_deleted = c.deleted ? 1 : 0;
        PInformation record = HpglRecord();
        record.type = "ZRF ROUTER";
        const std::string bytes =
            FileJob(record, [&](NDecoupe& e) { drill->AppendToCutJob(0, 0, &e, &job); });
        EXPECT_EQ(DepthCommands(bytes), c.depths);
    }
}

TEST(DrillPoint, BoxFollowsThePoint)
{
    auto drill = DrillAt(1000, 2000, 0.25, 2);
    EXPECT_EQ(drill->GetBoundRect(false), (IRect{500, 1500, 1500, 2500}));
    drill->Move(0, 0, 250, -100);
    EXPECT_EQ(drill->m_position, (IPoint{1250, 1900}));
    EXPECT_EQ(drill->GetBoundRect(false), (IRect{750, 1400, 1750, 2400}));

    const struct {
        IPoint centre;
        double factor;
    } scales[] = {{{0, 0}, 2.0}, {{-3000, 7000}, 0.5}, {{1250, 1900}, 3.0}};
    for (const auto& s : scales) {
        drill->ScaleAbout(s.centre.x, s.centre.y, s.factor, 0);
        const IRect b = drill->GetBoundRect(false);
        EXPECT_EQ(drill->m_position, (IPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    }
    EXPECT_EQ(drill->GetEngraveDepth().depth, 0.25) << "the depth is not scaled";
    EXPECT_EQ(drill->GetEngraveDepth().passes, 2);
    EXPECT_TRUE(drill->IsPointDrille());
}

TEST(DrillPoint, DrawsACrossedSquare)
{
    SDoc doc;
    SView view{&doc};
    view.SetClientSize(400, 300);
    view.scaleX = view.scaleY = 10.0;
    auto drill = DrillAt(1000, 1000, 0.1, 1);
    plat::gdi::RecordingDC dc;
    drill->Draw(&view, &dc, {}, plat::gdi::rop::CopyPen);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 1u);
    EXPECT_EQ(dc.CallsNamed("LineTo").size(), 2u);
}

TEST_F(DrillRecord, PointDepthAndPassesFromVersion104)
{
    struct Case {
        int32_t code;
        bool carried;
    } cases[] = {{100, false}, {103, false}, {104, true}, {105, true}, {107, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto drill = DrillAt(-4000, 9000, 0.375, 4);
        auto read = Read<CPointDrille>(Write(*drill, c.code));
        ASSERT_TRUE(read);
        if (c.carried) {
            EXPECT_EQ(read->m_position, (IPoint{-4000, 9000}));
            EXPECT_EQ(read->GetEngraveDepth().depth, 0.375);
            EXPECT_EQ(read->GetEngraveDepth().passes, 4);
        } else {
            EXPECT_EQ(read->m_position, (IPoint{0, 0}));
            EXPECT_EQ(read->GetBoundRect(false), (IRect{-500, -500, 500, 500}));
        }
    }
}

TEST(DrillPoint, UndoBringsBackTheDepthAndPassesTogether)
{
    SDoc doc;
    SView view{&doc};
    ScopedSettings settings;
    settings->undoLevels = 10;
    auto added = DrillAt(0, 0, 0.5, 2);
    CPointDrille* drill = added.get();
    doc.AddElement(std::move(added), true);
    drill->Select(true);
    doc.SaveUndoState(drill, false, 0, true);
    drill->SetEngraveDepth({1.0, 5, 0});
    doc.Undo(&view, nullptr);
    EXPECT_EQ(drill->GetEngraveDepth().depth, 0.5);
    EXPECT_EQ(drill->GetEngraveDepth().passes, 2);

    // An erased drill point is hidden after an undo snapshot, and comes back whole.
    doc.SaveUndoState(drill, true, 0, true);
    EXPECT_EQ(drill->m_deleted, 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(drill->m_deleted, 0);
    EXPECT_EQ(drill->m_position, (IPoint{0, 0}));
    EXPECT_EQ(drill->GetEngraveDepth().passes, 2);
}
