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

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

class ContourAtTheCoordinateLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Profile& profile = plat::Profile::Application();
        profile.DeleteAll();
        // A round contour outside at 0.1 inch.
        profile.WriteInt("Preference", "Outline", 1000);
        profile.WriteInt("Preference", "TypeCoin", 2);
        profile.WriteInt("Preference", "CheckOutline", 1);
        profile.WriteInt("Preference", "CheckInline", 0);
        profile.WriteInt("Preference", "CheckContourOnly", 0);
        previousRunner_ = Dialog::SetModalRunner([](Dialog&) { return Dialog::IDCANCEL; });
        ASSERT_TRUE(app.InitInstance({"calquerix"}));
        ASSERT_NE(app.MainFrame(), nullptr);
    }
    void TearDown() override
    {
        if (app.MainFrame()) {
            for (std::size_t i = 0; i < app.DocumentCount(); ++i)
                app.Document(i)->SetModified(false);
            ViewTools::Select(GetActiveView(), nullptr, tool::Selection, true);
            app.MainFrame()->OnClose();
            app.CloseAllDocuments();
            app.ExitInstance();
        }
        Dialog::SetModalRunner(previousRunner_);
        plat::Profile::Application().DeleteAll();
    }
    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    CCalquerixApp& app = TheApp();
    plat::ui::ScriptedResponder messages;
    Dialog::ModalRunner previousRunner_;
};

} // namespace

TEST_F(ContourAtTheCoordinateLimit, ASquareInACornerGetsItsContourAndPastTheLimitNoneAndTheUserIsTold)
{
    constexpr int32_t Limit = CoordinateLimit;
    const char* const beyond =
        "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé.";
    struct Case {
        const char* name;
        IRect square; // left, bottom, right, top
        bool made;
    } cases[] = {
        {"top right corner, the contour reaching near the limit", {Limit - 21100, Limit - 21100, Limit - 1100, Limit - 1100},
         true},
        {"bottom left corner, the contour reaching near the limit",
         {-Limit + 1100, -Limit + 1100, -Limit + 21100, -Limit + 21100}, true},
        {"the contour reaching past the right edge", {Limit - 20900, 0, Limit - 900, 20000}, false},
        {"the square itself past the bottom edge", {0, -Limit - 30000, 20000, -Limit - 10000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        SDoc* doc = app.NewDocument();
        ASSERT_NE(doc, nullptr);
        auto owned = std::make_unique<EPath>(c.square.left, c.square.top, c.square.right, c.square.bottom, 1);
        owned->Recalc(0);
        owned->Select(true);
        EPath* square = owned.get();
        doc->AddElementNoUndo(std::move(owned));
        doc->AddSelectionKind(square);
        SView* view = GetActiveView();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetDocument(), doc);
        doc->RefreshSelection(view);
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
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{beyond});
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
