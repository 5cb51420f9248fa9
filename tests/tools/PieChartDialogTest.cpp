// The pie chart's dialog: the lines added, changed and removed with their colours and legends,
// the result flags after OK, and what Annuler leaves.

#include "platform/ui/Choosers.h"
#include "settings/ModelSettings.h"
#include "tools/CDlgMakeTarte.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

// Drives one open pie chart dialog through its fields and buttons and compares its list with the
// colours and legends kept beside it. SetUp opens the dialog, Add and Select act as the user
// would, and Lines and Selected read the list back. Row, colour and legend share an index, so
// adding, changing or deleting a line must keep the three in step. The values and flags meant for
// the caller are read after OnOK, while a cancel is expected to empty the colours. The readout
// test builds its own dialogs, because each case needs the opening state.
class PieChartDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three decimals are why an added 12 is listed as "12.000 " in the tests.
        EditSettings().displayPrecision = 3;
        dialog.OnInitDialog();
    }

    // A value the dialog refuses simply adds no line, so callers compare Lines() to learn what was
    // taken.
    void Add(const char* typed)
    {
        dialog.SetDlgItemText(CDlgMakeTarte::IDC_VALUE, typed);
        dialog.ClickButton(CDlgMakeTarte::IDC_ADD);
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        auto* list = dialog.Item<QListWidget>(CDlgMakeTarte::IDC_LIST);
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    int Selected() { return dialog.Item<QListWidget>(CDlgMakeTarte::IDC_LIST)->currentRow(); }
    void Select(int row)
    {
        auto* list = dialog.Item<QListWidget>(CDlgMakeTarte::IDC_LIST);
        list->setCurrentRow(row);
        // In Qt, setCurrentRow moves the selection but does not send itemClicked, which comes from
        // the mouse. It is emitted by hand so that handlers of either signal run.
        emit list->itemClicked(list->item(row));
    }
    bool Enabled(int id) { return dialog.IsItemEnabled(id); }

    CDlgMakeTarte dialog;

private:
    // Declared after dialog, so it is built after it and destroyed before it. Both exist by the
    // time SetUp changes the precision.
    ScopedSettings settings_;
};

const std::vector<std::string> ThreeLegends = {"Légende 1", "Légende 2", "Légende 3"};

} // namespace

TEST_F(PieChartDialog, AddedValuesAreGreyLinesWithNumberedLegendsAndTheLastSelected)
{
    for (int id : {CDlgMakeTarte::IDC_DELETE, CDlgMakeTarte::IDC_CHANGE, CDlgMakeTarte::IDC_LEGEND,
                   CDlgMakeTarte::IDC_INCLUDE_LEGEND})
        EXPECT_FALSE(Enabled(id)) << id;
    // 0 and -3 are refused and use up no legend number: 23 is the fourth value typed but gets
    // "Légende 2".
    for (const char* typed : {"12", "0", "-3", "23", "45"})
        Add(typed);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"12.000 ", "23.000 ", "45.000 "}));
    EXPECT_EQ(dialog.colours, (std::vector<plat::gdi::Color>(3, 0x808080)));
    EXPECT_EQ(dialog.legends, ThreeLegends);
    // Rows count from 0, so this is the third line, the one added last.
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgMakeTarte::IDC_LEGEND), "Légende 3");
    EXPECT_TRUE(Enabled(CDlgMakeTarte::IDC_DELETE));
    EXPECT_TRUE(Enabled(CDlgMakeTarte::IDC_CHANGE));
    EXPECT_TRUE(Enabled(CDlgMakeTarte::IDC_INCLUDE_LEGEND));

    ASSERT_TRUE(dialog.OnOK());
    std::vector<double> values;
    std::vector<plat::gdi::Color> colours;
    std::vector<std::string> legends;
    dialog.GetData(values, colours, legends);
    EXPECT_EQ(values, (std::vector<double>{12.0, 23.0, 45.0}));
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_EQ(legends, ThreeLegends);
}

TEST_F(PieChartDialog, SelectingChangingAndRenamingALineKeepItsColour)
{
    Add("12");
    Add("23");
    // Written straight into the dialog to give the line a colour other than the default grey;
    // otherwise a change that reset the colour would go unnoticed.
    dialog.colours[0] = 0x0000FF;
    Select(0);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgMakeTarte::IDC_VALUE), "12");
    EXPECT_EQ(dialog.GetDlgItemText(CDlgMakeTarte::IDC_LEGEND), "Légende 1");
    // The text goes to the selected line's legend without any button, and must outlast the value
    // changes that follow.
    dialog.SetDlgItemText(CDlgMakeTarte::IDC_LEGEND, "Ventes");
    // Only a size a wedge can have replaces the line.
    for (const char* typed : {"0", "-2", "7.5"}) {
        dialog.SetDlgItemText(CDlgMakeTarte::IDC_VALUE, typed);
        dialog.ClickButton(CDlgMakeTarte::IDC_CHANGE);
    }
    // A replaced line is written with six decimals, while an added one follows the display
    // precision and ends in a space.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"7.500000", "23.000 "}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(dialog.colours[0], 0x0000FFu);
    EXPECT_EQ(dialog.legends, (std::vector<std::string>{"Ventes", "Légende 2"}));
}

TEST_F(PieChartDialog, DeletingLinesSelectsTheFirstAndTheLastOneDisablesTheLegend)
{
    Add("1");
    Add("2");
    // The state is set first and the click then runs the handler, which enables the legend field
    // according to that state.
    dialog.CheckDlgButton(CDlgMakeTarte::IDC_INCLUDE_LEGEND, true);
    dialog.ClickButton(CDlgMakeTarte::IDC_INCLUDE_LEGEND);
    EXPECT_TRUE(Enabled(CDlgMakeTarte::IDC_LEGEND));
    // Add left the second line selected, so this removes "2" and the selection moves to the line
    // that remains.
    dialog.ClickButton(CDlgMakeTarte::IDC_DELETE);
    EXPECT_EQ(Lines(), std::vector<std::string>{"1.000 "});
    EXPECT_EQ(dialog.legends, std::vector<std::string>{"Légende 1"});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(dialog.GetDlgItemText(CDlgMakeTarte::IDC_VALUE), "1");

    // Works without a new Select because the previous deletion selected row 0.
    dialog.ClickButton(CDlgMakeTarte::IDC_DELETE);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(dialog.colours.empty());
    for (int id : {CDlgMakeTarte::IDC_DELETE, CDlgMakeTarte::IDC_CHANGE, CDlgMakeTarte::IDC_LEGEND,
                   CDlgMakeTarte::IDC_INCLUDE_LEGEND})
        EXPECT_FALSE(Enabled(id)) << id;
    ASSERT_TRUE(dialog.OnOK());
    // The box was ticked above, but with no line left there is no legend to include.
    EXPECT_EQ(dialog.includeLegend, 0);
    EXPECT_EQ(dialog.legendText, "");
}

TEST_F(PieChartDialog, OneOfTheTwoReadoutsStaysChosenAndTheFlagsFollowIncludeValues)
{
    // The dialog opens with the numbers chosen. A click on the percentage gives both (1, 1); a
    // further click on the numbers leaves the percentage alone (0, 1). With the values not
    // included, both flags are 0 whatever is chosen.
    const struct {
        std::vector<int> clicks;
        bool includeValues;
        int shownNumbers;
        int percentages;
    } cases[] = {
        {{}, true, 1, 0},
        {{CDlgMakeTarte::IDC_PERCENT}, true, 1, 1},
        {{CDlgMakeTarte::IDC_PERCENT, CDlgMakeTarte::IDC_NUMERIC}, true, 0, 1},
        {{CDlgMakeTarte::IDC_NUMERIC}, true, 1, 0}, // the only chosen one cannot go
        {{CDlgMakeTarte::IDC_PERCENT, CDlgMakeTarte::IDC_PERCENT}, true, 1, 0},
        {{CDlgMakeTarte::IDC_PERCENT}, false, 0, 0},
    };
    for (const auto& c : cases) {
        CDlgMakeTarte d;
        d.OnInitDialog();
        for (int id : c.clicks)
            d.ClickButton(id);
        // Checked right after the clicks: no sequence may leave both readouts off.
        EXPECT_TRUE(d.IsDlgButtonChecked(CDlgMakeTarte::IDC_NUMERIC) ||
                    d.IsDlgButtonChecked(CDlgMakeTarte::IDC_PERCENT));
        d.CheckDlgButton(CDlgMakeTarte::IDC_INCLUDE_VALUES, c.includeValues);
        d.ClickButton(CDlgMakeTarte::IDC_INCLUDE_VALUES);
        EXPECT_EQ(d.IsItemEnabled(CDlgMakeTarte::IDC_PERCENT), c.includeValues);
        ASSERT_TRUE(d.OnOK());
        EXPECT_EQ(d.includeValues, c.shownNumbers) << c.clicks.size();
        EXPECT_EQ(d.percentages, c.percentages) << c.clicks.size();
    }
}

TEST_F(PieChartDialog, AClickOnTheSwatchChoosesTheSelectedLinesColour)
{
    // Takes the place of the colour chooser: it records the colour offered at the start and
    // answers with green.
    struct Chooser : plat::ui::ChooserResponder {
        plat::gdi::Color offered = 0;
        std::optional<plat::gdi::Color> RespondColor(const plat::ui::ColorRequest& request) override
        {
            offered = request.initial;
            return 0x00FF00;
        }
    } chooser;
    // The responder is a local object, so the previous one must be put back before the test
    // returns; the checks in between are EXPECTs, which do not leave early.
    plat::ui::ChooserResponder* previous = plat::ui::SetChooserResponder(&chooser);
    const plat::Point inside{(dialog.swatch.left + dialog.swatch.right) / 2,
                             (dialog.swatch.top + dialog.swatch.bottom) / 2};
    // Five units past the right edge, so a press here does not start on the swatch.
    const plat::Point outside{dialog.swatch.right + 5, dialog.swatch.top};

    dialog.OnLButtonDown(inside);
    dialog.OnLButtonUp(inside); // no line yet: nothing to colour
    Add("5");
    Add("6");
    dialog.OnLButtonDown(outside);
    dialog.OnLButtonUp(inside); // the press was elsewhere
    EXPECT_EQ(dialog.colours, (std::vector<plat::gdi::Color>{0x808080, 0x808080}));
    dialog.OnLButtonDown(inside);
    dialog.OnLButtonUp(inside);
    plat::ui::SetChooserResponder(previous);
    // The chooser opens on the selected line's current colour. Only the line with 6, selected by
    // the last Add, turns green; the first stays grey.
    EXPECT_EQ(chooser.offered, 0x808080u);
    EXPECT_EQ(dialog.colours, (std::vector<plat::gdi::Color>{0x808080, 0x00FF00}));

    dialog.ClickButton(Dialog::IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    EXPECT_TRUE(dialog.colours.empty());
}
