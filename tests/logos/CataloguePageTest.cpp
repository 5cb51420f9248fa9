// Catalogue pages and zoomed logos painted into the library's list area: which quarters are
// framed, where each logo shows and at what size, and that a paint leaves the group, the view
// and the pictures' markers as they were.

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/SElem.h"
#include "logos/CLogo.h"
#include "platform/gdi/RecordingDC.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A logo that notes, each time it is drawn, its bounds in client pixels of the view as the
// view then maps them, and what the pictures beside it carried at that moment.
class DrawProbe : public SElem {
public:
    explicit DrawProbe(IRect bounds) { SetBoundRect(bounds); }
    void Draw(ViewMapping* view, plat::gdi::DC*, const IRect&, int32_t) override
    {
        const IRect c = view->DocRectToClient(GetBoundRect(false));
        drawn.push_back({std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                         std::max(c.top, c.bottom)});
    }
    std::unique_ptr<SElem> Clone() override { return std::make_unique<DrawProbe>(GetBoundRect(false)); }
    std::vector<IRect> drawn;
};

class CataloguePage : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        group.m_opened = true;
    }

    // n probes of growing sizes, wider than high, spread over the drawing.
    std::vector<DrawProbe*> Fill(int count)
    {
        std::vector<DrawProbe*> probes;
        for (int i = 0; i < count; ++i) {
            auto probe = std::make_unique<DrawProbe>(
                IRect{3000 * i, 1000 * i, 3000 * i + 2000 + 400 * i, 1000 * i + 900});
            probes.push_back(probe.get());
            group.m_logos.push_back(std::move(probe));
        }
        group.m_logoCount = count;
        group.m_prices.assign(static_cast<std::size_t>(count), 0.0);
        group.m_logoTexts.assign(static_cast<std::size_t>(count), std::string());
        return probes;
    }

    void Paint(int32_t number, bool zoom, const IRect& rect = Area)
    {
        infoTexts.assign(4, std::string());
        group.DrawPage(&dc, &view, rect, number, zoom, true, true, &infoTexts);
    }

    int FramedQuarters() const
    {
        // Each framed quarter has two bevels.
        return static_cast<int>(dc.CallsNamed("Draw3dRect").size()) / 2;
    }

    static constexpr IRect Area{20, 10, 620, 410};
    CLogo group;
    plat::gdi::RecordingDC dc{640, 480};
    std::vector<std::string> infoTexts;
};

TEST_F(CataloguePage, FramesTheQuartersThePageFills)
{
    struct Case {
        int logos;
        int page;
        int framed;
    };
    const Case cases[] = {{6, 1, 4}, {6, 2, 2}, {6, 3, 0}, {8, 2, 4}, {0, 1, 4}, {0, 7, 4}, {5, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.logos) + " logos, page " + std::to_string(c.page));
        group.m_logos.clear();
        Fill(c.logos);
        dc.Clear();
        Paint(c.page, false);
        EXPECT_EQ(FramedQuarters(), c.framed);
    }
}

TEST_F(CataloguePage, DrawsEachLogoOfThePageInItsQuarterAtAThirdOfThePage)
{
    const std::vector<DrawProbe*> probes = Fill(6);
    std::vector<IRect> before;
    for (auto& logo : group.m_logos)
        before.push_back(logo->GetBoundRect(false));
    const SZoomRecord mapping = view.CurrentZoomRecord();

    Paint(2, false);
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(probes[n]->drawn.empty()) << n + 1;
    // Logos 5 and 6 in quarters A and B: centres (170, 110) and (470, 110); the wider side
    // spans a third of the page width, 200 pixels.
    const int centres[2][2] = {{170, 110}, {470, 110}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 5);
        ASSERT_EQ(probes[4 + i]->drawn.size(), 1u);
        const IRect shown = probes[4 + i]->drawn[0];
        EXPECT_NEAR((shown.left + shown.right) / 2.0, centres[i][0], 1.5);
        EXPECT_NEAR((shown.top + shown.bottom) / 2.0, centres[i][1], 1.5);
        EXPECT_NEAR(shown.right - shown.left, 200, 1.5);
    }
    // Nothing of the group or of the view has moved.
    for (std::size_t n = 0; n < before.size(); ++n)
        EXPECT_EQ(group.m_logos[n]->GetBoundRect(false), before[n]) << n + 1;
    EXPECT_EQ(view.CurrentZoomRecord(), mapping);
}

TEST_F(CataloguePage, RepeatedPaintsLeaveTheLogosExactlyWhereTheyWere)
{
    auto logo = std::make_unique<EPicture>();
    auto square = MakeRect(1234, 5678, 4567, 9011);
    square->Recalc(0);
    logo->AddChildCopy(*square, nullptr);
    logo->Recalc(0);
    EPicture* stored = logo.get();
    group.m_logos.push_back(std::move(logo));
    group.m_logoCount = 1;
    group.m_prices.assign(1, 0.0);
    group.m_logoTexts.assign(1, std::string());
    const IRect before = stored->GetBoundRect(false);
    const PointList points = dynamic_cast<EPath&>(*stored->GetChild(0)).m_points;
    for (int i = 0; i < 50; ++i) {
        Paint(1, false);
        Paint(1, true);
    }
    EXPECT_EQ(stored->GetBoundRect(false), before);
    EXPECT_EQ(dynamic_cast<EPath&>(*stored->GetChild(0)).m_points, points);
}

TEST_F(CataloguePage, ZoomFillsTheAreaAndCopesWithALogoWithoutExtent)
{
    const std::vector<DrawProbe*> probes = Fill(3);
    // Logo 2: 2400 x 900 units, 240 x 90 pixels at the view's scale: its width becomes
    // 600 / 1.2 = 500 pixels, centred on the area.
    Paint(2, true);
    ASSERT_EQ(probes[1]->drawn.size(), 1u);
    IRect shown = probes[1]->drawn[0];
    EXPECT_NEAR(shown.right - shown.left, 500, 1.5);
    EXPECT_NEAR((shown.left + shown.right) / 2.0, 320, 1.5);
    EXPECT_NEAR((shown.top + shown.bottom) / 2.0, 210, 1.5);
    EXPECT_TRUE(probes[0]->drawn.empty());

    // A logo reduced to a point is drawn at the centre, unscaled, without dividing by zero.
    probes[2]->SetBoundRect({7000, 2000, 7000, 2000});
    Paint(3, true);
    ASSERT_EQ(probes[2]->drawn.size(), 1u);
    shown = probes[2]->drawn[0];
    EXPECT_EQ(shown.right - shown.left, 0);
    EXPECT_NEAR(shown.left, 320, 1);
    EXPECT_NEAR(shown.top, 210, 1);

    // Out of range: nothing.
    dc.Clear();
    Paint(4, true);
    Paint(0, true);
    EXPECT_TRUE(dc.CallsNamed("Draw3dRect").empty());
}

TEST_F(CataloguePage, ZoomOverTheWholeScreenWidthShowsHowToLeaveWhenAsked)
{
    Fill(1);
    const IRect wholeWidth{0, 0, 640, 480};
    for (bool notice : {false, true}) {
        SCOPED_TRACE(notice);
        group.m_escapeNotice = notice;
        dc.Clear();
        Paint(1, true, wholeWidth);
        const auto texts = dc.CallsNamed("TextOut");
        if (notice) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].arguments, "10,465,\"Appuyez sur ESC pour quitter.\"");
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
}

TEST_F(CataloguePage, NothingIsPaintedForAGroupNotReadFromAFileOrAnEmptyArea)
{
    Fill(2);
    struct Case {
        bool opened;
        IRect rect;
    };
    const Case cases[] = {
        {false, Area}, {true, {0, 0, 0, 0}}, {true, {100, 100, 100, 300}}, {true, {100, 300, 400, 200}}};
    for (const Case& c : cases) {
        group.m_opened = c.opened;
        dc.Clear();
        Paint(1, false, c.rect);
        Paint(1, true, c.rect);
        EXPECT_TRUE(dc.Calls().empty());
    }
}

// A leaf that notes what the picture beside it carries while the logo is drawn.
class MarkerWitness : public DrawProbe {
public:
    MarkerWitness() : DrawProbe({0, 0, 100, 100}) {}
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t mode) override
    {
        DrawProbe::Draw(view, dc, clip, mode);
        comment = picture->m_imageData->commentPath;
        ruler = picture->m_imageData->measureScale;
    }
    std::unique_ptr<SElem> Clone() override { return std::make_unique<MarkerWitness>(); }
    EBitmap* picture = nullptr;
    std::string comment = "unset";
    double ruler = -1.0;
};

TEST_F(CataloguePage, PicturesShowNoMarkersAndKeepThem)
{
    auto logo = std::make_unique<EPicture>();
    auto picture = std::make_unique<EBitmap>(0, 0, 1000, 1000);
    picture->m_imageData->commentPath = "note.wav";
    picture->m_imageData->measureScale = 2.5;
    logo->InsertChild(0, std::move(picture));
    logo->InsertChild(1, std::make_unique<MarkerWitness>());
    auto* shown = dynamic_cast<EBitmap*>(logo->GetChild(0));
    auto* witness = dynamic_cast<MarkerWitness*>(logo->GetChild(1));
    ASSERT_TRUE(shown && witness);
    witness->picture = shown;
    logo->Recalc(0);
    group.m_logos.push_back(std::move(logo));
    group.m_logoCount = 1;
    group.m_prices.assign(1, 0.0);
    group.m_logoTexts.assign(1, std::string());

    for (bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        witness->comment = "unset";
        Paint(1, zoom);
        EXPECT_EQ(witness->comment, "");
        EXPECT_EQ(witness->ruler, 0.0);
        EXPECT_EQ(shown->m_imageData->commentPath, "note.wav");
        EXPECT_EQ(shown->m_imageData->measureScale, 2.5);
    }
}

// A leaf whose copies all note, in one shared list, where they show when drawn.
class SharedProbe : public SElem {
public:
    SharedProbe(IRect bounds, std::shared_ptr<std::vector<IRect>> log) : log_(std::move(log))
    {
        SetBoundRect(bounds);
    }
    void Draw(ViewMapping* view, plat::gdi::DC*, const IRect&, int32_t) override
    {
        const IRect c = view->DocRectToClient(GetBoundRect(false));
        log_->push_back({std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                         std::max(c.top, c.bottom)});
    }
    std::unique_ptr<SElem> Clone() override
    {
        return std::make_unique<SharedProbe>(GetBoundRect(false), log_);
    }

private:
    std::shared_ptr<std::vector<IRect>> log_;
};

TEST_F(CataloguePage, PrintPreviewShowsTheLogoOnThePrinterPageWithoutChangingIt)
{
    auto shown = std::make_shared<std::vector<IRect>>();
    auto logo = std::make_unique<EPicture>();
    logo->InsertChild(0, std::make_unique<SharedProbe>(IRect{0, 0, 20000, 10000}, shown));
    logo->Recalc(0);
    EPicture* stored = logo.get();
    group.m_logos.push_back(std::move(logo));
    group.m_logoCount = 1;
    const IRect before = stored->GetBoundRect(false);
    // A letter sheet in document units; at 10 units a pixel it is 850 x 1100 pixels, and its
    // height fills the area less a sixth: 400 / 1.2 pixels, so 33 pixels of the view make one.
    const IRect sheet{0, 0, 85000, 110000};
    const double reduction = 33.0;
    struct Case {
        bool centred;
        double left, top, width, height; // where the logo shows, in pixels
    };
    const Case cases[] = {
        // Fitted to the sheet's width and centred on it.
        {true, 320 - 8500 / reduction / 2, 210 - 4250 / reduction / 2, 8500 / reduction, 4250 / reduction},
        // Where it lies on the sheet: the sheet's lower-left corner.
        {false, 320 - 8500 / reduction / 2, 210 + 11000 / reduction / 2 - 1000 / reduction, 2000 / reduction,
         1000 / reduction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centred);
        shown->clear();
        dc.Clear();
        group.DrawPrintPagePreview(&dc, &view, Area, 1, sheet, c.centred);
        ASSERT_EQ(shown->size(), 1u);
        const IRect r = shown->front();
        EXPECT_NEAR(r.left, c.left, 1.5);
        EXPECT_NEAR(r.top, c.top, 1.5);
        EXPECT_NEAR(r.right - r.left, c.width, 1.5);
        EXPECT_NEAR(r.bottom - r.top, c.height, 1.5);
        EXPECT_EQ(stored->GetChildCount(), 1);
        EXPECT_EQ(stored->GetBoundRect(false), before);
    }
    // Nothing for a logo the group does not have.
    shown->clear();
    group.DrawPrintPagePreview(&dc, &view, Area, 2, sheet, true);
    EXPECT_TRUE(shown->empty());
}

} // namespace
