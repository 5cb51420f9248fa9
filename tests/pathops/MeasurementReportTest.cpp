// The measurement report of the selection and the property lines with the counts of the
// drawing, on screen and on the clipboard.

#include "elements/RecordCodes.h"

#include "document/DocumentFixtures.h"
#include "document/KindProbe.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "geometry/Units.h"
#include "pathops/MeasurementReport.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/system/SystemClipboard.h"
#include "support/PathBuilders.h"
#include "tools/elements/CMesureInfo.h"

#include <gtest/gtest.h>

namespace {

// An absent text entry and an empty one both come back as an empty string.
std::string ClipboardText()
{
    const auto bytes = plat::system::GetClipboardData("text/plain");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class MeasurementReport : public DocumentTest {
protected:
    // The two scoped settings members are constructed before SetUp and destroyed after TearDown,
    // so they span every change made to the settings in between.
    void SetUp() override
    {
        DocumentTest::SetUp();
        EditGeometrySettings().MeasureUnit = 1;
        // Stands in for the dialog: it copies the numbers out of the records, so the tests hold no
        // pointer to them after the call, and answers with addReport. Clearing first means shown
        // holds the latest call only.
        ShowMeasurementDialog = [this](const MeasureRecords& records) {
            shown.clear();
            for (const auto& record : records)
                shown.push_back({record->m_length, record->m_area, record->m_angle});
            return addReport;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does; a later call
        // would otherwise reach a destroyed object.
        ShowMeasurementDialog = nullptr;
        DocumentTest::TearDown();
    }
    template <typename T> T* AddSelected(std::unique_ptr<T> element)
    {
        // The element is moved away by Add, so the raw pointer is what the test keeps for
        // selecting and changing it.
        T* raw = Add(std::move(element));
        raw->Select(true);
        return raw;
    }

    struct Row {
        double length, area, angle;
    };
    std::vector<Row> shown;
    // The answer given to the dialog: true asks for the report to be added. It is false again for
    // each test, as every test gets a new fixture.
    bool addReport = false;

private:
    ScopedGeometrySettings unit_;
    ScopedMeasurementSettings measurement_;
};

TEST_F(MeasurementReport, SquarePathCircleAndAngleInTheDisplayUnit)
{
    // In this unit 10000 document units count as 1, so the square has length 4 and area 1. The
    // circle of diameter 1 gives Pi and Pi / 4, and the two legs of the open corner give length 2,
    // no area and 90 degrees.
    AddSelected(MakeRect(0, 0, 10000, 10000));
    AddSelected(std::make_unique<ECircle>(20000, 0, 30000, 10000));
    auto corner = std::make_unique<EPath>();
    // Kinds and points are filled by hand and must agree: a move and two lines take one point
    // each. Recalc comes once both are complete.
    corner->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
    corner->m_points = {{40000, 10000}, {40000, 0}, {50000, 0}};
    corner->m_closed = 0;
    corner->Recalc(1);
    AddSelected(std::move(corner));
    Add(MakeRect(0, 0, 5000, 5000)); // not selected

    plat::gdi::RecordingDC dc;
    doc.ShowMeasurements(&view, &dc);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[0].length, 4.0, 1e-6);
    EXPECT_NEAR(shown[0].area, 1.0, 1e-6);
    EXPECT_NEAR(shown[0].angle, 0.0, 1e-9);
    EXPECT_NEAR(shown[1].length, 3.14159265, 1e-6);
    EXPECT_NEAR(shown[1].area, 0.78539816, 1e-6);
    EXPECT_NEAR(shown[2].length, 2.0, 1e-6);
    EXPECT_NEAR(shown[2].area, 0.0, 1e-9);
    EXPECT_NEAR(shown[2].angle, 90.0, 1e-6);

    // Every number is written twice at one place: after the dialog it is gone.
    const auto texts = dc.CallsNamed("TextOut");
    // Three shapes written in two passes of the same order, so call i pairs with call i + 3.
    ASSERT_EQ(texts.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(texts[i].arguments, texts[i + 3].arguments);
    EXPECT_TRUE(doc.measureLabels.empty());
    EXPECT_FALSE(doc.measureNumbersShown);
}

TEST_F(MeasurementReport, DrawingScaleMultipliesLengthsAndSquaresSurfaces)
{
    AddSelected(MakeRect(0, 0, 10000, 10000));
    // A factor of 2 turns the length 4 into 8, but the area 1 into 4, since it applies to both
    // dimensions.
    EditMeasurementSettings().DrawingScaleFactor = 2.0;
    doc.ShowMeasurements(&view, nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].length, 8.0, 1e-6);
    EXPECT_NEAR(shown[0].area, 4.0, 1e-6);
}

// The view pastes the report as text lines (tests/view/MeasurementReportPasteTest).
TEST_F(MeasurementReport, AddPutsTheReportOnTheClipboardAndAsksTheViewToPasteIt)
{
    AddSelected(MakeRect(0, 0, 10000, 10000));
    AddSelected(MakeRect(0, 0, 20000, 10000));
    addReport = true;
    doc.ShowMeasurements(&view, nullptr);
    EXPECT_EQ(view.textPastes, 1);
    // The text is compared exactly. Each row ends in a newline and a space, so the second row
    // starts with two spaces and the report ends with one. The 2 by 1 rectangle gives 6.000 and
    // 2.000.
    EXPECT_EQ(ClipboardText(), "Numéro          Longueur           Surface         Angle\n"
                               " 01                    4.000               1.000             0.000\n "
                               " 02                    6.000               2.000             0.000\n ");
}

TEST_F(MeasurementReport, NothingMeasurableShowsAnEmptyList)
{
    AddSelected(MakeBitmap());
    // A leftover row shows that the dialog was really called with an empty list; without the call
    // it would still be there.
    shown.push_back({1, 1, 1});
    doc.ShowMeasurements(&view, nullptr);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MeasurementReport, PropertyCountsAndClipboardLines)
{
    EPath* selected = Add(MakeRect(0, 0, 1000, 1000));
    selected->Select(true);
    Add(MakeRect(0, 0, 2000, 2000));
    EPath* gone = Add(MakeRect(0, 0, 3000, 3000));
    gone->Select(true);
    // Deleted while still selected: it counts among the 3 objects and as the 1 deleted, but not
    // among the 2 active or the 1 selected, and its description is not listed.
    gone->m_deleted = 1;

    std::vector<std::string> description;
    selected->GetDescription(&view, description);
    // The element's own description is fetched and inserted, so this test fixes the frame around
    // it and not its wording.
    std::vector<std::string> expected{"Vers l'arrière", std::string(41, '-')};
    expected.insert(expected.end(), description.begin(), description.end());
    expected.insert(expected.end(),
                    {std::string(41, '-'), "Vers l'avant", "3 objet(s)", "1 objet(s) effacé(s).",
                     "2 objet(s) actif(s).", "1 objet(s) sélectionné(s)."});
    EXPECT_EQ(doc.DescribeElements(&view), expected);

    doc.ShowElementProperties(&view);
    // The clipboard gets the same lines, each closed by a newline, the last one included.
    std::string text;
    for (const std::string& line : expected)
        text += line + "\n";
    EXPECT_EQ(ClipboardText(), text);
}

TEST_F(MeasurementReport, NothingSelectedListsOnlyHeadingsAndCounts)
{
    Add(MakeRect(0, 0, 1000, 1000));
    const std::vector<std::string> lines = doc.DescribeElements(&view);
    // With no description to close, the second dashed line is absent and one rule stands between
    // the two headings. Counts of zero are still printed.
    EXPECT_EQ(lines, (std::vector<std::string>{"Vers l'arrière", std::string(41, '-'), "Vers l'avant",
                                               "1 objet(s)", "0 objet(s) effacé(s).", "1 objet(s) actif(s).",
                                               "0 objet(s) sélectionné(s)."}));
}

} // namespace
