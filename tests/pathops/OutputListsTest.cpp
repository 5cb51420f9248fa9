// Output lists that stand in for the page while it is printed, exported or sent, the shadow
// question of printing, images of the selection and the colour-matching choices.

#include "cutting/CRegistre.h"
#include "document/DocumentFixtures.h"
#include "document/KindProbe.h"
#include "document/OutputRendering.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace imaging = plat::imaging;

// Counts pixels that are not pure white, so faint edge pixels count as dark too; the image test
// uses it to tell whether anything was drawn. The list tests swap doc.elements for a print or
// export list and check that RestoreOutputList gives the page back. The others look for shadows in
// a page and pass the colour-matching choices through the application profile to a second
// document.
int DarkPixels(const imaging::Bitmap& bitmap)
{
    int dark = 0;
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x)
            dark += bitmap.GetPixelColor(x, y) != 0xFFFFFFu;
    return dark;
}

class OutputLists : public DocumentTest {
protected:
    // Returns the element pointers in page order, so comparing two results shows that the very
    // same objects are back in the same order, not equal copies.
    std::vector<SElem*> List()
    {
        std::vector<SElem*> list;
        for (auto& element : doc.elements)
            list.push_back(element.get());
        return list;
    }
};

TEST_F(OutputLists, ThePrintListHoldsTheLiveSelectionUntilThePageIsGivenBack)
{
    SElem* kept = Add(MakeRect(0, 0, 1000, 1000));
    SElem* selected = Add(MakeRect(2000, 0, 3000, 1000));
    SElem* deleted = Add(MakeRect(4000, 0, 5000, 1000));
    selected->Select(true);
    deleted->Select(true);
    // Deleted while still selected, to show that deletion outweighs selection in the print list.
    deleted->m_deleted = 1;
    const std::vector<SElem*> page = List();

    // Called before any list was prepared, it must leave the page as it is.
    doc.RestoreOutputList();
    EXPECT_EQ(List(), page) << "nothing to give back";

    doc.PreparePrintList();
    ASSERT_EQ(doc.elements.size(), 1u);
    // Compared by bounds and not by pointer, so the check holds whether the list carries the
    // element or a copy of it.
    EXPECT_EQ(doc.elements.front()->GetBoundRect(false), selected->GetBoundRect(false));
    doc.RestoreOutputList();
    EXPECT_EQ(List(), page);
    EXPECT_FALSE(kept->m_deleted);

    // Nothing selected: the list is empty until it is given back.
    selected->Select(false);
    doc.PreparePrintList();
    EXPECT_TRUE(doc.elements.empty());
    doc.RestoreOutputList();
    EXPECT_EQ(List(), page);
}

TEST_F(OutputLists, BelowCode100ARegistrationMarkIsExportedAsItsPaths)
{
    auto mark = std::make_unique<CRegistre>();
    mark->BuildShape(2, {}, {});
    Add(std::move(mark));
    Add(MakeRect(0, 0, 1000, 1000));
    struct Case {
        int32_t code;
        std::size_t elements;
        bool markKept;
    };
    // The page holds the mark and one rectangle. At code 100 both are exported as they are, two
    // elements. At 90 the mark gives way to two paths, which makes three with the rectangle.
    for (const Case& c : {Case{100, 2, true}, Case{90, 3, false}}) {
        doc.BuildExportList(c.code, false);
        EXPECT_EQ(doc.elements.size(), c.elements) << c.code;
        bool markSeen = false;
        for (auto& element : doc.elements)
            markSeen = markSeen || element->IsRegistre();
        EXPECT_EQ(markSeen, c.markKept) << c.code;
        // The page has to be given back before the next round builds its list; the mark is then in
        // front again, unchanged by the export.
        doc.RestoreOutputList();
        ASSERT_EQ(doc.elements.size(), 2u);
        EXPECT_TRUE(doc.elements.front()->IsRegistre());
    }
}

TEST_F(OutputLists, ShadowsAreFoundAloneInGroupsAndInPlaceholders)
{
    struct Case {
        const char* name;
        bool grouped;
        bool deleted;
        bool found;
    };
    const Case cases[] = {
        {"a live shadow", false, false, true},
        {"a deleted shadow", false, true, false},
        {"a shadow in a group", true, false, true},
        {"a shadow in a deleted group", true, true, true},
    };
    for (const Case& c : cases) {
        // A fresh document per case, so the one element added decides the answer.
        SDoc page;
        std::unique_ptr<SElem> shadow = std::make_unique<KindProbe>(KindProbe::Shadow);
        if (c.grouped) {
            auto group = std::make_unique<EPicture>();
            // The shadow has to move into the group before the variable is reused for the group
            // itself.
            group->m_children.push_back(std::move(shadow));
            shadow = std::move(group);
        }
        // In the grouped cases this marks the group, not the shadow within it. That is why a
        // shadow in a deleted group is still found, while a shadow deleted itself is not.
        shadow->m_deleted = c.deleted ? 1 : 0;
        page.elements.push_back(std::move(shadow));
        EXPECT_EQ(page.HasSpecialElements(), c.found) << c.name;
    }
    EXPECT_FALSE(doc.HasSpecialElements());
}

TEST_F(OutputLists, AnImageOfTheSelectionOrOfTheWholePageWhenPrinting)
{
    EPath* square = Add(MakeRect(2000, 2000, 8000, 8000));
    imaging::Bitmap bitmap;
    // The area is 10000 units wide for a bitmap of 20 pixels, or 500 units a pixel, which puts the
    // square's near corner at pixel 4, well away from pixel (0, 0).
    const IRect area{0, 0, 10000, 10000};
    EXPECT_FALSE(doc.RenderSelectionToImage(nullptr, bitmap, area, 0, 0)) << "no picture to draw into";

    ASSERT_EQ(imaging::CreateBitmap(bitmap, 20, 20, 24), imaging::status::Success);
    imaging::SetResolution(bitmap, 20, 20);
    imaging::FillBitmap(bitmap, 0xFFFFFF);
    EXPECT_FALSE(doc.RenderSelectionToImage(nullptr, bitmap, area, 0, 0)) << "nothing selected";
    EXPECT_EQ(DarkPixels(bitmap), 0);

    {
        // While this scope lives, RenderingForOutput is 1 and the whole page is drawn, so the
        // unselected square appears. Outside it the same call drew nothing.
        const OutputRenderingScope output;
        EXPECT_TRUE(doc.RenderSelectionToImage(nullptr, bitmap, area, 0, 0));
        EXPECT_EQ(RenderingForOutput, 1) << "the flag keeps the value it had";
    }
    EXPECT_GT(DarkPixels(bitmap), 0);

    // Wiped again, or the dark pixels of the previous drawing would satisfy the next check.
    imaging::FillBitmap(bitmap, 0xFFFFFF);
    square->Select(true);
    EXPECT_TRUE(doc.RenderSelectionToImage(nullptr, bitmap, area, 0, 0));
    EXPECT_EQ(RenderingForOutput, 0);
    EXPECT_GT(DarkPixels(bitmap), 0);
    EXPECT_EQ(bitmap.GetPixelColor(0, 0), 0xFFFFFFu) << "the corner lies outside the square";
    imaging::FreeBitmap(bitmap);
}

TEST_F(OutputLists, ColourMatchingChoicesSurviveTheProfile)
{
    // Every field gets a different value, so two that were swapped while saving or loading would
    // be noticed.
    doc.colorMatchSetup.flags = 4;
    doc.colorMatchSetup.renderIntent = 2;
    doc.colorMatchSetup.proofingIntent = 3;
    doc.colorMatchSetup.monitorProfile = "sRGB.icc";
    doc.colorMatchSetup.printerProfile = "Printer.icc";
    doc.colorMatchSetup.targetProfile = "Target.icc";
    doc.SaveColorMatching();
    const plat::Profile& profile = plat::Profile::Application();
    EXPECT_EQ(profile.GetString("Preference", "UseColorProfileststTargetProfile"), "Target.icc");

    SDoc other;
    other.colorMatchSetup.monitorProfile = "kept";
    // The profile is shared by both documents. Removing this one name leaves the others in place,
    // so only the monitor profile falls back to what the record held.
    plat::Profile::Application().DeleteKey("Preference", "UseColorProfilestMonitorProfile");
    other.LoadColorMatching();
    EXPECT_EQ(other.colorMatchSetup.flags, 4u);
    EXPECT_EQ(other.colorMatchSetup.renderIntent, 2u);
    EXPECT_EQ(other.colorMatchSetup.proofingIntent, 3u);
    EXPECT_EQ(other.colorMatchSetup.monitorProfile, "kept") << "a missing name keeps the record's";
    EXPECT_EQ(other.colorMatchSetup.printerProfile, "Printer.icc");

    plat::Profile::Application().WriteString("Preference", "UseColorProfilestMonitorProfile",
                                             std::string(300, 'm'));
    // A name of 300 characters is cut to its first 259 on loading.
    other.LoadColorMatching();
    EXPECT_EQ(other.colorMatchSetup.monitorProfile, std::string(259, 'm'));
}

} // namespace
