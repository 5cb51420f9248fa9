// The presentation background sheet opened on a background record: its two pages, what they
// enable for each choice, the preview, and the record it gives back.

#include "dialogs/CBkgSheet.h"
#include "imaging/window/CPreviewBkg.h"
#include "logos/window/CDlgNewLogo.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

using Words = std::array<int32_t, 14>;

// A page's background record (words 1 to 14) as the library hands it over: a gradient from
// white to black, no effect, and values the sheet only passes through.
const Words Handed = {1002, 0xFFFFFF, 0x000000, 256, 1000, 150, 10, 1, 1, 0, 0xFFFFFF, 1, 128, 0xCC0020};

class BackgroundSheet : public ::testing::Test {
protected:
    void Open(const Words& words, int32_t count)
    {
        sheet.SetValues(words, count);
        ASSERT_TRUE(sheet.OnInitDialog());
    }
    // Chooses the text in the page's list, as the user does.
    static void Choose(plat::ui::PropertyPage& page, int list, const std::string& text)
    {
        auto* combo = page.Item<plat::ui::ComboBox>(list);
        ASSERT_NE(combo, nullptr);
        const int index = combo->FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        combo->SetCurSel(index);
        emit combo->activated(index);
    }
    std::string Selected(plat::ui::PropertyPage& page, int list)
    {
        auto* combo = page.Item<plat::ui::ComboBox>(list);
        return combo->GetText(combo->GetCurSel());
    }

    CBkgSheet sheet;
};

TEST_F(BackgroundSheet, BackgroundNotYetDefinedOpensOnAucun)
{
    Words words = Handed;
    words[0] = CBkgStyle::NoType;
    Open(words, 3);
    CBkgStyle& style = sheet.StylePage();
    EXPECT_EQ(Selected(style, CBkgStyle::IDC_TYPE), "Aucun");
    EXPECT_FALSE(style.IsItemEnabled(CBkgStyle::IDC_SECOND));
    EXPECT_FALSE(style.IsItemEnabled(CBkgStyle::IDC_SECOND_LABEL));
    ASSERT_TRUE(sheet.OnOK());
    Words back{};
    int32_t count = 0;
    EXPECT_EQ(sheet.GetValues(back, count), 0);
    EXPECT_EQ(count, 1);
}

TEST_F(BackgroundSheet, SecondaryColourOnlyForCrossedDiagonalsAndGradients)
{
    Open(Handed, 1);
    CBkgStyle& style = sheet.StylePage();
    const struct {
        const char* type;
        bool second;
    } cases[] = {{"Solide", false},
                 {"Lignes horizontales", false},
                 {"Lignes croisées", false},
                 {"Diagonale croisée", true},
                 {"Dégradé gauche à droite.", true},
                 {"Dégradé centre à ellipse", true},
                 {"Aucun", false}};
    for (const auto& c : cases) {
        Choose(style, CBkgStyle::IDC_TYPE, c.type);
        EXPECT_EQ(style.HasSecondaryColor(), c.second) << c.type;
        EXPECT_EQ(style.IsItemEnabled(CBkgStyle::IDC_SECOND), c.second) << c.type;
    }
}

TEST_F(BackgroundSheet, WandControlsFollowTheEffect)
{
    Words words = Handed;
    words[11] = 80; // wand width
    Open(words, 1);
    ASSERT_TRUE(sheet.SetActivePage(1));
    CEffectBkg& effects = sheet.EffectPage();
    EXPECT_EQ(Selected(effects, CEffectBkg::IDC_EFFECT), "Aucun effet");
    EXPECT_EQ(effects.GetDlgItemText(CEffectBkg::IDC_WIDTH), "50") << "a width above 50 is cut";
    const struct {
        const char* effect;
        bool wand;
    } cases[] = {
        {"Gauche à droite", true}, {"Bas vers haut", false}, {"Haut vers bas", true}, {"Explosion", false}};
    for (const auto& c : cases) {
        Choose(effects, CEffectBkg::IDC_EFFECT, c.effect);
        EXPECT_EQ(effects.UsesWand(), c.wand) << c.effect;
        for (int id : {CEffectBkg::IDC_WIDTH, CEffectBkg::IDC_WIDTH_SPIN, CEffectBkg::IDC_WAND_LABEL})
            EXPECT_EQ(effects.IsItemEnabled(id), c.wand) << c.effect << " " << id;
    }
}

TEST_F(BackgroundSheet, UnknownEffectOpensAsNoEffect)
{
    Words words = Handed;
    words[4] = 8003;
    Open(words, 1);
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.EffectPage().effect, 1000);
    EXPECT_EQ(Selected(sheet.EffectPage(), CEffectBkg::IDC_EFFECT), "Aucun effet");
}

TEST_F(BackgroundSheet, PageCountRunsFromOneToThePagesLeft)
{
    const struct {
        int32_t pagesLeft;
        int ups;
        int32_t expected;
    } cases[] = {{1, 1, 1}, {1, 3, 1}, {4, 2, 3}, {4, 4, 1}};
    for (const auto& c : cases) {
        CBkgSheet fresh;
        fresh.SetValues(Handed, c.pagesLeft);
        ASSERT_TRUE(fresh.OnInitDialog());
        CBkgStyle& style = fresh.StylePage();
        EXPECT_EQ(style.GetDlgItemText(CBkgStyle::IDC_COUNT), "1");
        for (int i = 0; i < c.ups; ++i)
            style.GetSpin(CBkgStyle::IDC_COUNT_SPIN)->Step(true);
        ASSERT_TRUE(fresh.OnOK());
        Words back{};
        int32_t count = 0;
        fresh.GetValues(back, count);
        EXPECT_EQ(count, c.expected) << c.pagesLeft << " " << c.ups;
    }
}

TEST_F(BackgroundSheet, PreviewShowsTheLastAppliedValues)
{
    Open(Handed, 1);
    EXPECT_EQ(sheet.Preview().Effect().style, 1002);
    EXPECT_EQ(sheet.PreviewValues(), Handed);
    CBkgStyle& style = sheet.StylePage();
    Choose(style, CBkgStyle::IDC_TYPE, "Dégradé gauche à droite.");
    EXPECT_EQ(sheet.Preview().Effect().style, 1002) << "unchanged until Apply";
    sheet.ClickButton(CBkgSheet::IDC_APPLY);
    EXPECT_EQ(sheet.Preview().Effect().style, 1000);
    EXPECT_EQ(sheet.PreviewValues()[0], 1000);
}

TEST_F(BackgroundSheet, ChoicesComeBackAsTheRecordAndPassThroughTheRest)
{
    struct Chooser : plat::ui::ChooserResponder {
        std::optional<plat::gdi::Color> RespondColor(const plat::ui::ColorRequest&) override
        {
            return 0x3366CC;
        }
    } chooser;
    plat::ui::ChooserResponder* previous = plat::ui::SetChooserResponder(&chooser);
    Words words = Handed;
    words[6] = 33; // passed through
    words[7] = 4;
    words[13] = 0x8800C6;
    Open(words, 5);
    CBkgStyle& style = sheet.StylePage();
    Choose(style, CBkgStyle::IDC_TYPE, "Diagonale croisée");
    style.OnSwatchClick(1);
    style.GetSpin(CBkgStyle::IDC_COUNT_SPIN)->Step(true);
    ASSERT_TRUE(sheet.SetActivePage(1));
    CEffectBkg& effects = sheet.EffectPage();
    Choose(effects, CEffectBkg::IDC_EFFECT, "Gauche à droite");
    effects.OnSwatchClick();
    effects.GetSpin(CEffectBkg::IDC_GRAIN_SPIN)->Step(true);
    effects.GetSpin(CEffectBkg::IDC_WIDTH_SPIN)->Step(true);
    ASSERT_TRUE(sheet.OnOK());
    plat::ui::SetChooserResponder(previous);

    Words back{};
    int32_t count = 0;
    EXPECT_EQ(sheet.GetValues(back, count), 1);
    EXPECT_EQ(count, 2);
    const Words expected = {6, 0xFFFFFF, 0x3366CC, 256,      2000, 151,      33,
                            4, 1,        0,        0xFFFFFF, 2,    0x3366CC, 0x8800C6};
    EXPECT_EQ(back, expected);
}

} // namespace

namespace {

// The pages of a presentation take the sheet's choice from the page shown on, as many as the
// sheet says and never past the last; Annuler changes none.
TEST(PageBackgrounds, ChoiceGoesToThePagesFromTheCurrentOne)
{
    const struct {
        int32_t page;
        int ups; // presses of the page count's upper arrow
        bool ok;
        int32_t changed;
        std::vector<int32_t> changedPages; // from 1
    } cases[] = {{2, 1, true, 2, {2, 3}}, {4, 3, true, 1, {4}}, {1, 0, true, 1, {1}}, {2, 2, false, 0, {}}};
    for (const auto& c : cases) {
        std::vector<CDlgNewLogo::Def_BackGround> pages(4);
        const int ups = c.ups;
        const bool ok = c.ok;
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CBkgSheet>([ups, ok](CBkgSheet& sheet) {
            sheet.OnInitDialog();
            CBkgStyle& style = sheet.StylePage();
            EXPECT_EQ(style.Item<plat::ui::ComboBox>(CBkgStyle::IDC_TYPE)->currentText().toStdString(),
                      "Aucun");
            auto* list = style.Item<plat::ui::ComboBox>(CBkgStyle::IDC_TYPE);
            const int index = list->FindStringExact(-1, "Dégradé centre à ellipse");
            list->SetCurSel(index);
            emit list->activated(index);
            for (int i = 0; i < ups; ++i)
                style.GetSpin(CBkgStyle::IDC_COUNT_SPIN)->Step(true);
            if (!ok)
                return plat::ui::Dialog::IDCANCEL;
            sheet.OnOK();
            return plat::ui::Dialog::IDOK;
        }));
        EXPECT_EQ(CBkgSheet::EditPageBackgrounds(pages, c.page), c.changed) << c.page;
        plat::ui::Dialog::SetModalRunner({});
        for (int32_t page = 1; page <= 4; ++page) {
            const bool changed =
                std::find(c.changedPages.begin(), c.changedPages.end(), page) != c.changedPages.end();
            const CDlgNewLogo::Def_BackGround& record = pages[static_cast<std::size_t>(page - 1)];
            EXPECT_EQ(record.values[0], changed ? 1 : 0) << c.page << " " << page;
            EXPECT_EQ(record.values[1], changed ? 4001 : 1002) << c.page << " " << page;
            EXPECT_EQ(record.values[14], 0xCC0020) << "passed through";
        }
    }
}

} // namespace
