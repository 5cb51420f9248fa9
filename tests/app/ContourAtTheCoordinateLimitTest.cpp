// The contour from the started program's menu ("Outils" > "Contour") and its page's apply
// button, at the edge of the document's coordinate range: a square in a corner of the range
// gets its contour; one whose contour would reach past the limit gets none, the page is left
// as it was (no undo level) and the user is told why.

#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "document/SDoc.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "imaging/window/CMyPropertyContour.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include "support/StartedProgram.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ContourAtTheCoordinateLimit : public StartedProgramFixture {
protected:
    void PrepareProfile(plat::Profile& profile) override
    {
        // A round contour outside at 0.1 inch.
        profile.WriteInt("Preference", "Outline", 1000);
        profile.WriteInt("Preference", "TypeCoin", 2);
        profile.WriteInt("Preference", "CheckOutline", 1);
        profile.WriteInt("Preference", "CheckInline", 0);
        profile.WriteInt("Preference", "CheckContourOnly", 0);
    }

    // A square selected in the active view's new document.
    static EPath* AddSelectedSquare(SDoc& doc, const IRect& r)
    {
        auto owned = std::make_unique<EPath>(r.left, r.top, r.right, r.bottom, 1);
        owned->Recalc(0);
        owned->Select(true);
        EPath* square = owned.get();
        doc.AddElementNoUndo(std::move(owned));
        doc.AddSelectionKind(square);
        SView* view = GetActiveView();
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(view ? view->GetDocument() : nullptr, &doc);
        doc.RefreshSelection(view);
        return square;
    }

    plat::ui::ScriptedResponder messages;
    CancelledDialogs cancelled_;
};

} // namespace

constexpr int32_t Edge = CoordinateLimit;
const char* const ContourRefusal =
    "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé.";

TEST_F(ContourAtTheCoordinateLimit, ASquareInACornerGetsItsContourAndPastTheLimitNoneAndTheUserIsTold)
{
    struct Case {
        const char* name;
        IRect square; // left, bottom, right, top
        bool made;
    } cases[] = {
        {"top right corner, the contour reaching near the limit",
         {Edge - 21100, Edge - 21100, Edge - 1100, Edge - 1100},
         true},
        {"bottom left corner, the contour reaching near the limit",
         {-Edge + 1100, -Edge + 1100, -Edge + 21100, -Edge + 21100},
         true},
        {"the contour reaching past the right edge", {Edge - 20900, 0, Edge - 900, 20000}, false},
        {"the square itself past the bottom edge", {0, -Edge - 30000, 20000, -Edge - 10000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        SDoc* doc = app.NewDocument();
        ASSERT_NE(doc, nullptr);
        EPath* square = nullptr;
        ASSERT_NO_FATAL_FAILURE(square = AddSelectedSquare(*doc, c.square));
        const PointList before = square->m_points;
        const int32_t level = doc->docUndoLevel;

        ASSERT_TRUE(app.router.Execute(cmd::Contour));
        Pump();
        ASSERT_NE(ActiveContourPage, nullptr);
        ActiveContourPage->Item<QAbstractButton>(CMyPropertyContour::IDC_APPLY)->click();
        Pump();

        std::vector<EPath*> added;
        for (auto& element : doc->elements)
            if (element.get() != square && !element->m_deleted && element->IsPath())
                added.push_back(static_cast<EPath*>(element.get()));
        EXPECT_EQ(square->m_points, before);
        EXPECT_FALSE(square->m_deleted);
        if (!c.made) {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{ContourRefusal});
            EXPECT_TRUE(added.empty());
            EXPECT_EQ(doc->docUndoLevel, level);
            continue;
        }
        EXPECT_TRUE(messages.Texts().empty());
        ASSERT_EQ(added.size(), 1u);
        const IRect bounds = added[0]->GetBoundRect(false);
        const IRect square1000 = {c.square.left - 1000, c.square.top - 1000, c.square.right + 1000,
                                  c.square.bottom + 1000};
        EXPECT_NEAR(std::min(bounds.left, bounds.right), square1000.left, 30);
        EXPECT_NEAR(std::max(bounds.left, bounds.right), square1000.right, 30);
        EXPECT_NEAR(std::min(bounds.top, bounds.bottom), square1000.top, 30);
        EXPECT_NEAR(std::max(bounds.top, bounds.bottom), square1000.bottom, 30);
        EXPECT_EQ(doc->GetUndoMenuText(), "&Annule   Contour\tCtrl+Z");
    }
}

TEST_F(ContourAtTheCoordinateLimit, APreviewPastTheLimitShowsNoContourAndTellsTheUserOnce)
{
    SDoc* doc = app.NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NO_FATAL_FAILURE(AddSelectedSquare(*doc, {Edge - 20900, 0, Edge - 900, 20000}));
    SView* view = GetActiveView();
    ASSERT_TRUE(app.router.Execute(cmd::Contour));
    Pump();
    ASSERT_NE(ActiveContourPage, nullptr);
    messages.Clear();
    const int32_t level = doc->docUndoLevel;

    // Each change of the page previews again: the first preview past the limit says why it shows
    // nothing, the next ones say it no more.
    for (const int corner : {CMyPropertyContour::IDC_SHARP, CMyPropertyContour::IDC_ROUND}) {
        SCOPED_TRACE(corner);
        ActiveContourPage->Item<QAbstractButton>(corner)->click();
        Pump();
        EXPECT_TRUE(view->contourList.empty());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{ContourRefusal});
    }
    EXPECT_EQ(doc->docUndoLevel, level);

    // Applying tells again; a square moved back within the limit previews its contour silently.
    ActiveContourPage->Item<QAbstractButton>(CMyPropertyContour::IDC_APPLY)->click();
    Pump();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{ContourRefusal, ContourRefusal}));
    messages.Clear();
    doc->MoveSelection(0, 0, -Edge / 2, 0, false);
    doc->RefreshSelection(view);
    ActiveContourPage->Item<QAbstractButton>(CMyPropertyContour::IDC_SHARP)->click();
    Pump();
    EXPECT_FALSE(view->contourList.empty());
    EXPECT_TRUE(messages.Texts().empty());
}
