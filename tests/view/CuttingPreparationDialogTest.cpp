// The cutting preparation dialog: the quality buttons accept it, and the overlap member
// follows the check box however often it is clicked.

#include "pathops/view/SetQualite.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// Opens the dialog for each row, clicks the overlap box a number of times, leaves by one button
// and compares result, quality and overlap. The overlap member must be set before OnInitDialog,
// which sets the box from it.
TEST(CuttingPreparationDialog, QualityButtonsAcceptWithTheBoxAsLeft)
{
    // An odd number of clicks flips the overlap and an even number restores it: 0 with 3 clicks
    // ends at 1, 0 with 2 clicks at 0.
    const struct {
        int initialOverlap;
        int boxClicks;
        int button; // 0: Annuler
        int result;
        int quality;
        int overlap;
    } cases[] = {
        {1, 1, SetQualite::IDC_LOW, SetQualite::IDOK, 1, 0},
        {0, 2, SetQualite::IDC_HIGH, SetQualite::IDOK, 3, 0},
        {0, 3, SetQualite::IDC_MEDIUM, SetQualite::IDOK, 2, 1},
        {1, 0, SetQualite::IDC_HIGH, SetQualite::IDOK, 3, 1},
        {0, 1, 0, SetQualite::IDCANCEL, 2, 1},
    };
    for (const auto& c : cases) {
        SetQualite dialog;
        dialog.m_overlap = c.initialOverlap;
        ASSERT_TRUE(dialog.OnInitDialog());
        auto* box = dialog.Item<QCheckBox>(SetQualite::IDC_OVERLAP);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), c.initialOverlap == 1) << "the box opens as stored";
        for (int i = 0; i < c.boxClicks; ++i)
            box->click();
        if (c.button == 0)
            dialog.ClickButton(SetQualite::IDCANCEL);
        else
            dialog.ClickButton(c.button);
        EXPECT_EQ(dialog.GetResult(), c.result) << c.button;
        // Cancelling leaves the quality at 2, yet the overlap still follows the box.
        EXPECT_EQ(dialog.m_quality, c.quality) << c.button;
        EXPECT_EQ(dialog.m_overlap, c.overlap) << c.button << " after " << c.boxClicks << " clicks";
        EXPECT_EQ(dialog.m_overlap, box->isChecked() ? 1 : 0);
    }
}

} // namespace
