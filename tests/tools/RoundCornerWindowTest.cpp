// The "Arrondir les coins" window: the values it opens with, what "Appliquer" stores and does
// to the active drawing, and its one instance.

#include "ToolTestSupport.h"

#include "elements/EPath.h"
#include "geometry/Units.h"
#include "pathops/RoundCornerProfile.h"
#include "platform/settings/Profile.h"
#include "tools/RoudCorner.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Types values into the window, clicks its button, and checks both the profile keys and the active
// drawing. The button stores the radius times 10000 in RAYON, its unit in RAYONUNITE and the angle
// in ANGLE at once, but the drawing is rounded by posted work, so a test calls Settle before it
// looks at the paths. The window, the active view, the profile and the measure unit are shared by
// the whole program, which is why SetUp and TearDown reset them.
class RoundCornerWindow : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // Values stored by an earlier test would otherwise show in place of the defaults.
        for (const char* key : {"ANGLE", "RAYON", "RAYONUNITE"})
            profile().DeleteKey("Preference", key);
        SetActiveView(&view);
    }
    void TearDown() override
    {
        // Work still posted runs here while the window, the view and the document exist.
        Settle();
        RoudCorner::CloseWindow();
        SetActiveView(nullptr);
        EditGeometrySettings().MeasureUnit = 1;
        ToolFixture::TearDown();
    }
    static plat::Profile& profile() { return plat::Profile::Application(); }
    // The default is a number no test stores, so a missing key cannot pass for a stored value.
    static int32_t Stored(const char* key) { return profile().GetInt("Preference", key, -12345); }
    // Lets posted work run, as the event loop would.
    static void Settle()
    {
        // Work posted during one pass may only run in the next, hence more than one.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    RoudCorner& Open()
    {
        RoudCorner::OpenWindow(nullptr);
        RoudCorner* window = RoudCorner::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static int CountArcs(const EPath& path)
    {
        int arcs = 0;
        for (int32_t kind : path.m_kinds)
            arcs += kind == PathArc ? 1 : 0;
        return arcs;
    }
};

TEST_F(RoundCornerWindow, FirstUseShowsHalfAUnitAndNinetyDegrees)
{
    RoudCorner& window = Open();
    EXPECT_EQ(window.GetDlgItemText(RoudCorner::IDC_RADIUS), "0.5");
    EXPECT_EQ(window.GetDlgItemText(RoudCorner::IDC_ANGLE), "90");
    EXPECT_DOUBLE_EQ(window.radiusScale, 10000.0);
}

TEST_F(RoundCornerWindow, ApplyStoresTheTypedValuesTruncated)
{
    const struct {
        int unit;
        const char* typed;
        int32_t stored;
    } cases[] = {{0, "1", 10000}, {1, "0.25", 2500}, {1, "0.00001", 0}, {5, "12.5", 125000}};
    // Stored is the typed number times 10000 with the fraction cut off: 0.25 gives 2500, while
    // 0.00001 gives 0.1 and so 0.
    for (const auto& c : cases) {
        EditGeometrySettings().MeasureUnit = c.unit;
        RoudCorner& window = Open();
        window.SetDlgItemText(RoudCorner::IDC_RADIUS, c.typed);
        window.SetDlgItemText(RoudCorner::IDC_ANGLE, "45");
        window.ClickButton(RoudCorner::IDOK);
        EXPECT_EQ(Stored("RAYON"), c.stored) << c.typed;
        EXPECT_EQ(Stored("RAYONUNITE"), c.unit) << c.typed;
        EXPECT_EQ(Stored("ANGLE"), 45);
        EXPECT_NE(RoudCorner::Instance(), nullptr) << "the window stays open";
        // OpenWindow keeps a window that is already open, so each case closes its own to get a new
        // one under the next unit.
        RoudCorner::CloseWindow();
    }
}

TEST_F(RoundCornerWindow, ARadiusKeepsItsLengthWhenTheUnitChanges)
{
    RoudCorner& window = Open(); // inches
    window.SetDlgItemText(RoudCorner::IDC_RADIUS, "0.5");
    window.ClickButton(RoudCorner::IDOK);
    RoudCorner::CloseWindow();

    EditGeometrySettings().MeasureUnit = 0; // centimetres
    // RAYON holds 5000 with the inch as its unit, and reading in centimetres converts it: 0.5 x
    // 2.54 = 1.27.
    EXPECT_NEAR(RoundCornerProfile::ReadRadius(0), 1.27, 1e-9) << "0.5 inch, not 0.5 cm";
    EXPECT_EQ(Open().GetDlgItemText(RoudCorner::IDC_RADIUS), "1.27");

    // The drawing is rounded with half an inch too: 5000 units give fillets of 2500.
    profile().WriteInt("Preference", "ANGLE", 45);
    EPath* square = AddRectangle(0, 40000, 40000, 0, true);
    view.OnRoundCornersAccepted();
    std::size_t p = 0;
    int arcs = 0;
    for (int32_t kind : square->m_kinds) {
        if (kind == PathArc) {
            const IPoint start = square->m_points[p - 1], centre = square->m_points[p];
            EXPECT_NEAR(std::hypot(start.x - centre.x, start.y - centre.y), 2500.0, 1.0);
            ++arcs;
        }
        p += kind == PathArc || kind == PathBezier ? 3 : 1;
    }
    EXPECT_EQ(arcs, 4);
}

TEST_F(RoundCornerWindow, ProfileValuesAreReadWithinTheWindowsRanges)
{
    // RAYON is divided by 10000 and then held in range: -5000 gives 0, 2000000000 would be 200000
    // and stops at 99999, 7500 gives 0.75. Angles stop at -360 and 360. SetUp removed RAYONUNITE,
    // and the values come back in inches unconverted.
    const struct {
        int32_t rayon;
        int32_t angle;
        double radius;
        int32_t angleRead;
    } cases[] = {{-5000, -720, 0.0, -360}, {2000000000, 100000, 99999.0, 360}, {7500, 30, 0.75, 30}};
    for (const auto& c : cases) {
        profile().WriteInt("Preference", "RAYON", c.rayon);
        profile().WriteInt("Preference", "ANGLE", c.angle);
        EXPECT_DOUBLE_EQ(RoundCornerProfile::ReadRadius(1), c.radius) << c.rayon;
        EXPECT_EQ(RoundCornerProfile::ReadAngle(90), c.angleRead) << c.angle;
    }
}

TEST_F(RoundCornerWindow, EachApplyRoundsTheActiveDrawingOnceInItsOwnUndoStep)
{
    EPath* square = AddRectangle(0, 40000, 40000, 0, true);
    RoudCorner& window = Open();
    window.SetDlgItemText(RoudCorner::IDC_RADIUS, "0.3");
    window.SetDlgItemText(RoudCorner::IDC_ANGLE, "45");
    window.ClickButton(RoudCorner::IDOK);
    EXPECT_EQ(CountArcs(*square), 0) << "the view is told after the click is over";
    Settle();
    EXPECT_EQ(CountArcs(*square), 4);
    EXPECT_EQ(doc.docUndoLevel, 1);
    window.ClickButton(RoudCorner::IDOK);
    Settle();
    // The second click works on an already rounded square and still takes an undo level of its
    // own.
    EXPECT_EQ(doc.docUndoLevel, 2);

    SetActiveView(nullptr);
    window.ClickButton(RoudCorner::IDOK);
    Settle();
    EXPECT_EQ(doc.docUndoLevel, 2) << "no drawing window: nothing is asked";
}

TEST_F(RoundCornerWindow, OneWindowAtATimeAndClosingDeletesIt)
{
    RoudCorner& first = Open();
    RoudCorner::OpenWindow(nullptr);
    EXPECT_EQ(RoudCorner::Instance(), &first);
    // Closing only posts the removal, so the object outlives the call that closes it; Settle lets
    // the removal run.
    first.OnCancel();
    EXPECT_EQ(RoudCorner::Instance(), &first) << "removed once the closing is over";
    Settle();
    EXPECT_EQ(RoudCorner::Instance(), nullptr);
    RoudCorner::OpenWindow(nullptr);
    // The instance was cleared with the window, so it can be opened again.
    EXPECT_NE(RoudCorner::Instance(), nullptr);
}

} // namespace
