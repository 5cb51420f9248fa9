// Cut, copy and paste through the desktop clipboard (in this process): a copy pastes once as
// one undo level with its lower-left corner at the middle of the view; a metafile from another
// program pastes as elements; HTML text keeps its faces and styles; a clipboard that names a
// file outside the program's own private folder pastes nothing.

#include "dialogs/CProgressDlg.h"
#include "document/Clipboard.h"
#include "document/MetafileImportTest.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/archive/DiskFile.h"
#include "platform/gdi/DC.h"
#include "platform/system/SystemClipboard.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PathBuilders.h"
#include "view/TwoRectangles.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives cut, copy and paste on a drawing of two rectangles whose first is selected at the start
// of each test. A test fills the clipboard through the view's own commands, by writing bytes under
// a MIME type or by filling HeldClipboard, then usually sends paste through view.Handle and checks
// the element list, the undo level and the selection. Both clipboards outlive a test, so the
// fixture empties them around each one. Pasted elements go to the end of doc.elements, where
// back() finds them, while cut ones stay in the list with m_deleted set, so some tests count live
// elements instead of using size().
class ViewClipboard : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        SelectFirst();
        plat::system::ClearClipboard();
    }
    void TearDown() override
    {
        plat::system::ClearClipboard();
        HeldClipboard.reset();
        TwoRectangles::TearDown();
    }
    // The client rectangle is taken into document units first, so the scroll origin and scale are
    // already in the result. Its edges can come out in reversed order, hence the normalising
    // before the halves are taken.
    IPoint ViewCentre()
    {
        const IRect client = view.ClientRectToDoc(view.GetClientRect());
        const IRect visible = NormalizedRect(client.left, client.top, client.right, client.bottom);
        // Half the extent is added to the low edge, so odd sizes round toward that edge even at
        // negative coordinates: edges -5 and 0 give -5 + 2 = -3, where halving their sum would
        // give -2.
        return {visible.left + (visible.right - visible.left) / 2,
                visible.top + (visible.bottom - visible.top) / 2};
    }
    static IRect Bounds(SElem& element)
    {
        const IRect r = element.GetBoundRect(false);
        return NormalizedRect(r.left, r.top, r.right, r.bottom);
    }
    bool PasteEnabled()
    {
        // Only the id is filled in, as for a menu about to open; the view's update handler decides
        // the rest from what the clipboard holds at that moment.
        plat::ui::CommandUI ui;
        ui.id = 57637;
        view.Update(ui);
        return ui.enabled;
    }
};

TEST_F(ViewClipboard, CopyThenPasteLandsAsOneUndoLevelAtTheViewCentre)
{
    view.originX = -20000; // the visible area does not start at the document origin
    view.originY = 5000;
    EXPECT_FALSE(PasteEnabled());
    view.Handle(57634);
    EXPECT_TRUE(PasteEnabled());
    // Read after the copy, so that the single step expected below counts the paste alone.
    const int32_t level = doc.docUndoLevel;
    view.Handle(57637);
    ASSERT_EQ(doc.elements.size(), 3u);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    SElem& pasted = *doc.elements.back();
    const IRect bounds = Bounds(pasted);
    const IPoint centre = ViewCentre();
    EXPECT_EQ(bounds.left, centre.x);
    EXPECT_EQ(bounds.top, centre.y); // the lower edge: document y grows upward
    EXPECT_EQ(bounds.Width(), 1000);
    EXPECT_TRUE(pasted.IsSelected());
    // The earlier drawing stays below, unmoved.
    EXPECT_EQ(doc.elements.front().get(), first);
    EXPECT_EQ(Bounds(*first).left, 1000);
    EXPECT_FALSE(first->IsSelected());

    // Pasting again gives a second copy at the same place.
    view.Handle(57637);
    ASSERT_EQ(doc.elements.size(), 4u);
    EXPECT_EQ(Bounds(*doc.elements.back()).left, centre.x);

    // Each paste was one level, so two undos must take back both copies. Counting by m_deleted
    // holds whether undo drops an element from the list or only marks it: 4 - 2 = 2.
    view.OnEditUndo();
    view.OnEditUndo();
    int live = 0;
    for (auto& element : doc.elements)
        live += element->m_deleted == 0;
    EXPECT_EQ(live, 2);
}

TEST_F(ViewClipboard, CutRemovesTheSelectionInOneUndoLevelAndPastesItBack)
{
    const int32_t level = doc.docUndoLevel;
    view.Handle(57635);
    // The cut element is only marked, so the pointer in first stays valid after the command.
    EXPECT_EQ(first->m_deleted, 1);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_FALSE(doc.HasSelection());
    view.Handle(57637);
    int live = 0;
    for (auto& element : doc.elements)
        live += element->m_deleted == 0;
    // The rectangle that was never cut and the pasted one; the cut original is still in the list
    // but not counted.
    EXPECT_EQ(live, 2);
}

TEST_F(ViewClipboard, CutWithNothingSelectedDeletesNothingAndOffersNothing)
{
    doc.DeselectAllElements();
    doc.RecomputeSelectionKinds(doc.elements);
    // The cut command is greyed without a selection, so its handler is called directly to show
    // that it copes with the empty case by itself.
    view.OnEditCut();
    EXPECT_EQ(first->m_deleted, 0);
    EXPECT_FALSE(ClipboardOffersExchangeFile());
}

TEST_F(ViewClipboard, CancellingTheTransferOffersNothingAndACutDeletesNothing)
{
    struct Case {
        int command;
        const char* name;
    };
    // Both rounds use the one selection made in SetUp. The cut round can start only because the
    // cancelled copy left the rectangle live and selected, which the checks at the end of the
    // round confirm.
    for (const Case& c : {Case{57634, "copy"}, Case{57635, "cut"}}) {
        SCOPED_TRACE(c.name);
        // The user presses "Annuler" as soon as the transfer dialog answers events.
        bool pressed = false;
        std::string caption;
        // Handle does not return until the transfer is over, so the click has to be queued
        // beforehand. The timer fires once the dialog lets events through, while the locals it
        // captures by reference are still alive.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QString::number(CProgressDlg::IDD) && widget->isVisible())
                    if (auto* button = widget->findChild<QPushButton*>("2")) {
                        // The caption is read before the click, since the click may close the
                        // dialog and take the window with it.
                        caption = widget->windowTitle().toStdString();
                        button->click();
                        pressed = true;
                    }
        });
        const int32_t level = doc.docUndoLevel;
        view.Handle(c.command);
        // Without the click the transfer would simply finish, and the checks below would be
        // judging a completed copy or cut.
        ASSERT_TRUE(pressed);
        EXPECT_EQ(caption, "Transfert vers le presse-papiers...");
        EXPECT_FALSE(ClipboardOffersExchangeFile());
        EXPECT_EQ(HeldClipboard, nullptr);
        EXPECT_EQ(first->m_deleted, 0);
        EXPECT_TRUE(first->IsSelected());
        EXPECT_EQ(doc.docUndoLevel, level);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->objectName() == QString::number(CProgressDlg::IDD) && widget->isVisible());
    }
}

TEST_F(ViewClipboard, AMetafileCopiedFromTheDesktopPastesAsElements)
{
    namespace emr = plat::metafile::emr;
    using metafile_test::EmfBuilder;
    // A single polyline of three points, so exactly one element is expected on top of the two
    // rectangles.
    const auto bytes =
        EmfBuilder({0, 0, 2540, 1270}).MapMode(4).Poly(emr::Polyline, {{0, 0}, {100, 50}, {200, 0}}).Bytes();
    ASSERT_TRUE(plat::system::SetClipboardData("image/x-emf", bytes));
    EXPECT_TRUE(PasteEnabled());
    const int32_t level = doc.docUndoLevel;
    view.Handle(57637);
    ASSERT_EQ(doc.elements.size(), 3u);
    EXPECT_GT(doc.docUndoLevel, level);
    SElem& pasted = *doc.elements.back();
    EXPECT_TRUE(pasted.IsSelected());
    EXPECT_EQ(Bounds(pasted).left, ViewCentre().x);
}

TEST_F(ViewClipboard, AClipboardNamingAFileOutsideThePrivateFolderPastesNothing)
{
    const std::filesystem::path planted = std::filesystem::temp_directory_path() / "QORA00-1-00000000.tmp";
    {
        // A well-formed exchange file: only where it lies makes the paste refuse it.
        SElem::ElemList list;
        list.push_back(MakeRect(0, 0, 500, 500));
        plat::DiskFile file(planted, plat::DiskFile::Mode::Write);
        WriteExchangeRecords(file, list);
        // Closed before the paste, so that an incomplete file cannot be the cause of the refusal.
        file.Close();
    }
    const std::string text = planted.string();
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The clipboard carries the path as text ended by a zero byte, not the contents of the file.
    bytes.push_back(0);
    ASSERT_TRUE(plat::system::SetClipboardData(ExchangeFileMimeType, bytes));
    // Has to exist before the paste, to take the message the refusal shows; exactly one is
    // expected.
    plat::ui::ScriptedResponder responder;
    view.Handle(57637);
    EXPECT_EQ(doc.elements.size(), 2u);
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(doc.elements.front().get(), first); // the drawing came back whole
    // Nothing may remain set aside in the stash once the paste has given up.
    EXPECT_TRUE(doc.stashList.empty());
    std::filesystem::remove(planted);
}

TEST_F(ViewClipboard, HtmlTextPastesAsATextLineWithItsFacesAndStyles)
{
    const std::string html =
        "<html><body><p><span style=\"font-family:'Liberation Sans'; font-size:36pt; "
        "font-weight:700; color:#ff0000\">AB</span><i style=\"font-family:'DejaVu Serif'\">c</i>"
        "<u>d</u></p></body></html>";
    ASSERT_TRUE(plat::system::SetClipboardData("text/html", std::vector<uint8_t>(html.begin(), html.end())));
    view.Handle(57637);
    ASSERT_EQ(doc.elements.size(), 3u);
    auto* line = dynamic_cast<ETextLine*>(doc.elements.back().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText().substr(0, 4), "ABcd");
    ASSERT_GE(line->m_chars.size(), 4u);
    EXPECT_STREQ(line->m_chars[0].m_logFont.faceName, "Liberation Sans");
    EXPECT_EQ(line->m_chars[0].m_logFont.weight, 700);
    EXPECT_EQ(line->m_chars[0].m_brushColor, 0x0000FFu); // red as 0x00BBGGRR
    // Heights are in twentieths of a point: 36pt gives 720.
    EXPECT_EQ(line->m_chars[0].m_logFont.height, 36 * 20);
    EXPECT_STREQ(line->m_chars[2].m_logFont.faceName, "DejaVu Serif");
    EXPECT_EQ(line->m_chars[2].m_logFont.italic, 1);
    EXPECT_EQ(line->m_chars[3].m_logFont.underline, 1);
    // The "d" comes after the closing italic tag, so the style must end with its tag and not run
    // on to the next character.
    EXPECT_EQ(line->m_chars[3].m_logFont.italic, 0);
    EXPECT_EQ(line->m_brushColor, 0x0000FFu);

    // The line draws with its characters' own faces.
    auto dc = plat::gdi::DC::CreateRaster(1000, 1000, 0xFFFFFF);
    view.OnPrepareDC(*dc);
    view.OnDraw(*dc);
}

TEST_F(ViewClipboard, LongRichTextIsBrokenAtASpace)
{
    std::string words;
    // "mot0 " to "mot9 " take 5 characters each and "mot10 " to "mot29 " take 6, so the paragraph
    // has 170 characters and no line break of its own.
    for (int i = 0; i < 30; ++i)
        words += "mot" + std::to_string(i) + " ";
    const std::string html = "<p>" + words + "</p>";
    ASSERT_TRUE(plat::system::SetClipboardData("text/html", std::vector<uint8_t>(html.begin(), html.end())));
    view.Handle(57637);
    auto* line = dynamic_cast<ETextLine*>(doc.elements.back().get());
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->GetLineCount(), 2);
}

TEST_F(ViewClipboard, PlainTextPastesAsOneTextLineAndBlankTextAsNothing)
{
    const std::string blank = " \t \r\n";
    ASSERT_TRUE(
        plat::system::SetClipboardData("text/plain", std::vector<uint8_t>(blank.begin(), blank.end())));
    view.Handle(57637);
    EXPECT_EQ(doc.elements.size(), 2u);
    // The leading tab must go: if it were kept, the first seven characters would be "\tBonjou".
    const std::string text = "\tBonjour ";
    ASSERT_TRUE(plat::system::SetClipboardData("text/plain", std::vector<uint8_t>(text.begin(), text.end())));
    view.Handle(57637);
    ASSERT_EQ(doc.elements.size(), 3u);
    auto* line = dynamic_cast<ETextLine*>(doc.elements.back().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText().substr(0, 7), "Bonjour");
}

TEST_F(ViewClipboard, TheHolderPastesEachElementAsItsOwnUndoLevel)
{
    // The desktop clipboard is empty after SetUp, so the paste can only draw on this holder.
    // Unlike an exchange file, which pastes as one level, it adds a level per element.
    HeldClipboard = std::make_unique<Clipboard>();
    auto one = MakeRect(0, 0, 100, 100);
    auto two = MakeRect(200, 0, 300, 100);
    HeldClipboard->AddCopy(*one);
    HeldClipboard->AddCopy(*two);
    const int32_t level = doc.docUndoLevel;
    view.Handle(57637);
    EXPECT_EQ(doc.elements.size(), 4u);
    EXPECT_EQ(doc.docUndoLevel, level + 2);
}

} // namespace
