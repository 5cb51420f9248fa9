// Windows and enhanced metafiles through the import commands, as Inkscape writes them: the
// vector-or-picture question, a Windows metafile drawn into a picture at its size on the page,
// and an enhanced metafile, which comes in as a drawing whatever the answer, as the question
// says. On a program folder filled from data/.

#include "dialogs/CDlgWmfToVec.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "platform/gdi/DCTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "support/FileChoice.h"
#include "support/ShippedProgramFolder.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

class MetafileImportChoice : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(FillAsAtFirstStart(program));
        EditProgramFolders().ImageFolder = (program / "Images").string();
    }
    void TearDown() override
    {
        Dialog::SetModalRunner({});
        ViewDocumentTest::TearDown();
    }

    // Answers the question with the button, keeping what it showed.
    void Answer(int button)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWmfToVec>([this, button](CDlgWmfToVec& dialog) {
            questions.push_back(dialog.GetDlgItemText(CDlgWmfToVec::IDC_QUESTION));
            notes.push_back(dialog.GetDlgItem(CDlgWmfToVec::IDC_NOTE)
                                ? dialog.GetDlgItemText(CDlgWmfToVec::IDC_NOTE)
                                : std::string());
            return button;
        }));
    }

    static std::string Fixture(const std::string& name)
    {
        return std::string(CALQUERIX_FIXTURES_DIR) + "/metafiles/" + name;
    }

    std::vector<std::string> questions, notes;
    TestFolder program{"calquerix-metafile-choice"};
    ScopedProgramFolders folders_;
    plat::ui::ScriptedResponder messages;
};

constexpr const char* Question = "Voulez-vous ouvrir ce fichier en mode vectoriel ?";
constexpr const char* EnhancedNote =
    "Un fichier EMF ne peut pas être ouvert en mode bitmap : il sera importé comme dessin.";

// The source drawing (fixtures/metafiles/source/rect.svg): a red rectangle outlined in blue,
// on a page of 4 by 3 inches, which is the frame Inkscape gives its metafile. GraphicsMagick's
// own command (gm convert -density 96) draws that file as 384 by 288 pixels, the rectangle
// stretched over the frame: red inside, the blue outline along the edges.
TEST_F(MetafileImportChoice, AWindowsMetafileChosenAsBitmapIsDrawnIntoAPictureAtItsSizeOnThePage)
{
    Answer(Dialog::IDCANCEL); // "&Bitmap"
    FileChoice chooser(Fixture("rect.inkscape.wmf"));
    view.Handle(33038);
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(questions, std::vector<std::string>{Question});
    EXPECT_EQ(notes, std::vector<std::string>{""});
    ASSERT_EQ(doc.elements.size(), 1u);
    ASSERT_TRUE(doc.elements.back()->IsBitmap());
    EXPECT_TRUE(doc.elements.back()->IsSelected());
    auto* picture = static_cast<EBitmap*>(doc.elements.back().get());
    const plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
    // Drawn at 96 dots an inch: the frame's 4 by 3 inches on the page.
    EXPECT_EQ(bitmap.width, 384);
    EXPECT_EQ(bitmap.height, 288);
    const IRect bounds = picture->GetBoundRect(false);
    EXPECT_NEAR(std::abs(bounds.right - bounds.left), 40000, 30);
    EXPECT_NEAR(std::abs(bounds.bottom - bounds.top), 30000, 30);
    const plat::gdi::Color red = plat::gdi::MakeColor(255, 0, 0), blue = plat::gdi::MakeColor(0, 0, 255);
    EXPECT_EQ(bitmap.GetPixelColor(192, 144), red);
    EXPECT_EQ(bitmap.GetPixelColor(60, 40), red);
    for (const auto& [x, y] :
         {std::pair{1, 144}, std::pair{382, 144}, std::pair{192, 1}, std::pair{192, 286}})
        EXPECT_EQ(bitmap.GetPixelColor(x, y), blue) << x << "," << y;
    EXPECT_EQ(CurrentProgramFolders().ImageFolder,
              std::filesystem::path(Fixture("x")).parent_path().string());
}

TEST_F(MetafileImportChoice, EachMetafileComesInAsTheAnswerAndItsKindAllow)
{
    struct Case {
        const char* file;
        int button;
        bool picture;
        const char* note;
    };
    const Case cases[] = {
        {"rect.inkscape.wmf", Dialog::IDOK, false, ""},
        {"rect.libreoffice.wmf", Dialog::IDCANCEL, true, ""},
        {"rect.inkscape.emf", Dialog::IDOK, false, EnhancedNote},
        // No reader of the system draws an enhanced metafile: a drawing, as the note said.
        {"rect.inkscape.emf", Dialog::IDCANCEL, false, EnhancedNote},
        {"rect.libreoffice.emf", Dialog::IDCANCEL, false, EnhancedNote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.button == Dialog::IDOK ? " vectors" : " bitmap"));
        questions.clear();
        notes.clear();
        Answer(c.button);
        const std::size_t before = doc.elements.size();
        FileChoice chooser(Fixture(c.file));
        view.Handle(33167);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
        EXPECT_EQ(questions, std::vector<std::string>{Question});
        EXPECT_EQ(notes, std::vector<std::string>{c.note});
        ASSERT_EQ(doc.elements.size(), before + 1);
        SElem* added = doc.elements.back().get();
        EXPECT_EQ(added->IsBitmap(), c.picture);
        if (!c.picture) {
            auto* group = dynamic_cast<EPicture*>(added);
            ASSERT_NE(group, nullptr);
            EXPECT_GE(group->GetChildCount(), 1);
        }
        EXPECT_TRUE(added->IsSelected());
    }
}

// A damaged Windows metafile chosen as a picture is told as a bad format and adds nothing.
TEST_F(MetafileImportChoice, AWindowsMetafileThatDrawsNothingIsABadFormat)
{
    Answer(Dialog::IDCANCEL);
    FileChoice chooser(program.Write("abime.wmf", std::string("\xD7\xCD\xC6\x9A\0\0garbage", 13)));
    view.Handle(33038);
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Mauvais format de fichier."});
}

} // namespace
