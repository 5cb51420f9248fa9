// Text kept as text in the metafiles LibreOffice writes comes in at the size it drew it: the
// glyphs of "Calque" in Liberation Sans at an em of half an inch span 1.6816 by 0.4839 inch in
// the producer's rendering (tests/fixtures/metafiles/expected.txt), through the import command
// as a user takes it.

#include "ShippedLetteringTest.h"

#include "dialogs/CDlgWmfToVec.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MetafileTextSize : public ShippedLetteringTest {
protected:
    MetafileTextSize() : ShippedLetteringTest("metafile-text") {}
    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        SetActiveView(&view);
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        ShippedLetteringTest::TearDown();
    }
    plat::ui::ScriptedResponder responder;
};

TEST_F(MetafileTextSize, LetteringComesInAtTheSizeTheProducerDrewIt)
{
    for (const char* file : {"text.libreoffice.emf", "text.libreoffice.wmf"}) {
        SCOPED_TRACE(file);
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return plat::ui::Dialog::IDOK; }));
        FileChoice chooser(std::string(CALQUERIX_FIXTURES_DIR) + "/metafiles/" + file);
        const std::size_t before = doc.elements.size();
        view.Handle(33032);
        ASSERT_GT(doc.elements.size(), before);
        ETextLine* line = nullptr;
        std::vector<SElem*> pending{doc.elements.back().get()};
        while (!pending.empty()) {
            SElem* e = pending.back();
            pending.pop_back();
            if (auto* t = dynamic_cast<ETextLine*>(e))
                line = t;
            if (auto* g = dynamic_cast<EPicture*>(e))
                for (int32_t i = 0; i < g->GetChildCount(); ++i)
                    pending.push_back(g->GetChild(i));
        }
        if (!line) {
            ADD_FAILURE() << "no text line";
            continue;
        }
        const IRect r = line->GetBoundRect(false);
        EXPECT_NEAR(std::abs(r.right - r.left), 16816, 16816 * 0.005);
        EXPECT_NEAR(std::abs(r.top - r.bottom), 4839, 4839 * 0.005);
        doc.elements.clear();
    }
}

} // namespace
