// The view's path and cutting preparation commands: what each does to the drawing, what it
// stores, and when it is enabled.

#include "cutting/CPointDrille.h"
#include "cutting/window/IDPATHTOPOINT.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/GeometrySettings.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

class CutPrepCommands : public ViewDocumentTest {
protected:
    // The unit is set after the base set-up so that it is in force when a test body starts; a
    // typed 0.25 then means a quarter inch.
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
    }
    // Runners hold references to locals of the test body, so the runner is cleared before anything
    // else could open a dialog.
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }
    // The inches of these tests are given back at the end.
    ScopedGeometrySettings geometry_;
    // A closed square path, selected or not.
    EPath* Square(int32_t left, int32_t bottom, int32_t side, bool selected)
    {
        // The corners go in as left, top, right, bottom with y growing upwards: Square(2000, 2000,
        // 1000, ...) gives 2000, 3000, 3000, 2000.
        auto path = std::make_unique<EPath>(left, bottom + side, left + side, bottom, 1);
        path->Recalc(0);
        path->Select(selected);
        EPath* raw = Add(std::move(path));
        // Select was called on the path itself, so the document's record of selected kinds is
        // rebuilt from the whole list.
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }
    // Keeps the order of the document's list, which the ordering checks below compare element by
    // element.
    std::vector<SElem*> Live()
    {
        std::vector<SElem*> live;
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                live.push_back(element.get());
        return live;
    }
    bool Enabled(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui.enabled;
    }
    static std::string Stored(const char* key)
    {
        // The default "missing" tells a key that was never written from one that holds "0".
        return plat::Profile::Application().GetString("Preference", key, "missing");
    }
};

TEST_F(CutPrepCommands, EqualDistancePointsReplaceThePathAndKeepTheTypedValues)
{
    // Both keys start at 0. A stored distance of 0 is shown as 0.1, while a stored depth of 0 is
    // shown as it is.
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Preference", "DistanceEntrePoint", 0);
    profile.WriteInt("Preference", "Profondeur", 0);
    EPath* square = Square(0, 0, 10000, true);
    const struct {
        const char* distance;
        const char* depth;
        bool accept;
        double shownDistance;
        double shownDepth;
        const char* storedDistance;
        const char* storedDepth;
    } steps[] = {
        {"0.5", "0.25", false, 0.1, 0.0, "0", "0"},     // Annuler: nothing stored
        {"0.25", "0.3", true, 0.1, 0.0, "0.25", "0.3"}, // kept as typed, not cut to 0 and 0
        {"0.5", "0.3", false, 0.25, 0.3, "0.25", "0.3"},
    };
    for (const auto& step : steps) {
        // Values no step expects, so a dialog that never opens fails the checks.
        double shown = -1.0, shownDepth = -1.0;
        int32_t shownPasses = -1;
        Dialog::SetModalRunner(Dialog::RunnerFor<IDPATHTOPOINT>([&](IDPATHTOPOINT& d) {
            // The runner replaces the modal loop, so it has to initialise the dialog itself before
            // reading the members.
            d.OnInitDialog();
            shown = d.distance;
            shownPasses = d.passes;
            shownDepth = d.depth;
            d.SetDlgItemText(IDPATHTOPOINT::IDC_DISTANCE, step.distance);
            d.SetDlgItemText(IDPATHTOPOINT::IDC_DEPTH, step.depth);
            d.ClickButton(step.accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        // Steps build on each other: the cancelled first leaves 0 and 0, the accepted second
        // stores 0.25 and 0.3, and the third must show those, although the square is already
        // replaced by then.
        view.Handle(33388);
        EXPECT_DOUBLE_EQ(shown, step.shownDistance) << step.distance;
        EXPECT_DOUBLE_EQ(shownDepth, step.shownDepth) << step.distance;
        EXPECT_EQ(shownPasses, 1);
        EXPECT_EQ(Stored("DistanceEntrePoint"), step.storedDistance) << step.distance;
        EXPECT_EQ(Stored("Profondeur"), step.storedDepth) << step.distance;
    }

    // A 1-inch square at a quarter inch: points all round it, the square gone.
    EXPECT_TRUE(square->m_deleted);
    const auto live = Live();
    // The outline is 4 x 10000 units long and the step is 2500, which makes 16 points; the bound
    // leaves room for more.
    EXPECT_GE(live.size(), 16u);
    for (SElem* element : live)
        EXPECT_NE(dynamic_cast<CPointDrille*>(element), nullptr);
    // The last step was cancelled, so the conversion is still the newest undo level.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live(), (std::vector<SElem*>{square})) << "one undo takes the whole conversion back";
}

TEST_F(CutPrepCommands, ClippingMaskNeedsTwoElementsAndCanBeUndone)
{
    EPath* back = Square(0, 0, 4000, true);
    {
        // Catches the message box for this block only, so the later successful call runs without
        // it.
        plat::ui::ScriptedResponder responder;
        view.Handle(33401);
        EXPECT_EQ(responder.Texts(),
                  std::vector<std::string>{"Il doit y avoir un minimum deux éléments de sélectionnés."});
        EXPECT_EQ(Live(), (std::vector<SElem*>{back}));
    }
    // One plain selected path is no clipping mask, so the command that breaks a mask is off.
    EXPECT_FALSE(Enabled(33402));
    EPath* front = Square(1000, 1000, 4000, true);
    view.Handle(33401);
    const auto live = Live();
    // Fatal, because live[0] is read next.
    ASSERT_EQ(live.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(live[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->HasClipMaskChild());
    for (SElem* member : {static_cast<SElem*>(back), static_cast<SElem*>(front)})
        EXPECT_EQ(std::count(live.begin(), live.end(), member), 0) << "no longer on the page by itself";

    // The selection now holds the group instead of the two paths; the record is rebuilt before the
    // enabled state is asked for.
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_TRUE(Enabled(33402));
    view.Handle(33402);
    EXPECT_EQ(Live().size(), 2u) << "the mask is broken into its two members";
    EXPECT_TRUE(group->m_deleted);
}

TEST_F(CutPrepCommands, PathCleaningCommands)
{
    // Smaller than the selected square goes, the same size and larger stay.
    EPath* small = Square(20000, 0, 1000, false);
    // Side 2000 is the measure: 1000 is below it and goes, 2000 and 3000 stay. The squares lie
    // apart, so only size can decide.
    EPath* selected = Square(0, 0, 2000, true);
    EPath* same = Square(5000, 0, 2000, false);
    EPath* large = Square(10000, 0, 3000, false);
    view.Handle(33417);
    EXPECT_TRUE(small->m_deleted);
    EXPECT_EQ(Live(), (std::vector<SElem*>{selected, same, large}));
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(small->m_deleted);

    // Selected inner shapes come before the shapes that hold them; the others keep their order.
    for (SElem* element : Live())
        element->m_deleted = 1;
    // Added as outer, apart, inner. The inner square spans 2000 to 3000 within 0 to 10000, so it
    // moves ahead of outer, while outer and apart keep their order.
    EPath* outer = Square(0, 0, 10000, true);
    EPath* apart = Square(20000, 0, 1000, true);
    EPath* inner = Square(2000, 2000, 1000, true);
    view.Handle(33378);
    EXPECT_EQ(Live(), (std::vector<SElem*>{inner, outer, apart}));
}

TEST_F(CutPrepCommands, OrientationIsOneUndoLevel)
{
    Square(0, 0, 1000, true);
    Square(3000, 0, 1000, true);
    view.Handle(33356);
    // Two paths are turned by one command, so the level is 1 and not 2.
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_NE(doc.GetUndoMenuText().find("Annuler l'orientation des chemins"), std::string::npos);
}

TEST_F(CutPrepCommands, CropMarksCommandFramesTheSelection)
{
    Square(0, 0, 10000, true);
    view.Handle(33404);
    int marks = 0;
    for (SElem* element : Live())
        marks += element->IsRegistre() ? 1 : 0;
    EXPECT_EQ(marks, 4);
}

TEST_F(CutPrepCommands, EnablingRules)
{
    // Enabled even on an empty drawing. 33401 is among them: with too few elements it answers with
    // a message instead of being greyed.
    const int always[] = {33316, 33356, 33378, 33388, 33401, 33404, 33416, 33417, 33419, 4235};
    const int withPath[] = {33380, 33386, 33422, 33381, 33382};
    for (int id : always)
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : withPath)
        EXPECT_FALSE(Enabled(id)) << id;
    Square(0, 0, 1000, true);
    for (int id : withPath)
        EXPECT_TRUE(Enabled(id)) << id;
}

} // namespace
