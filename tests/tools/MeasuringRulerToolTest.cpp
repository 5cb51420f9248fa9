// The measuring ruler through the view: calibrating a picture with a chosen ruler, reading
// distances on it afterwards, and what abandons a calibration.

#include "ToolTestSupport.h"

#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "settings/ProgramFiles.h"
#include "support/TestFolder.h"

#include "elements/CTemplate.h"
#include "elements/EBitmap.h"
#include "elements/RulerMode.h"
#include "geometry/Units.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/CDlgGaugelet.h"
#include "tools/SToolGaugelet.h"
#include "tools/ToolList.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <string>

namespace {

using plat::ui::Answer;
using plat::ui::Dialog;

// A measuring tool is driven through a view over a 5 by 4 inch picture: a click on an uncalibrated
// picture asks a question, two points follow, and a ruler picked in a dialog gives the scale. That
// scale is the ruler's length divided by the distance between the points, and later drags multiply
// distances by it. Dialogs and messages are answered by a modal runner and a scripted responder,
// which must be in place before the click that opens them. The tool and RulerModeScale are shared
// between tests, so the fixture restarts the one and restores the other.
constexpr int32_t RulerToolId = 49;

// A hundred document units per pixel: the 5 x 4 inch picture is 500 x 400 pixels.
class MeasuringRuler : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        view.scaleX = view.scaleY = 100.0;
        EditProgramFolders().ProgramFolder.clear(); // no ruler list file: the two default rulers
        // The expected read-outs are written with three decimals, as in 12.000.
        settings_->displayPrecision = 3;
        savedScale_ = RulerModeScale;
        tool = ToolList::FindAs<SToolGaugelet>(RulerToolId);
        ASSERT_NE(tool, nullptr);
        Choose(RulerToolId);
        // The tool belongs to ToolList and not to the fixture, so a state or picture left by an
        // earlier use is dropped before the test begins.
        tool->Restart();
        auto image = std::make_unique<EBitmap>(0, 0, 50000, 40000);
        // The document takes ownership below; `picture` is a plain pointer, good only while the
        // element stays in the document.
        picture = image.get();
        doc.AddElementNoUndo(std::move(image));
    }
    void TearDown() override
    {
        // Runners set by the tests may refer to their local variables, which are gone by now, so
        // the runner must not outlive the test.
        Dialog::SetModalRunner(nullptr);
        RulerModeScale = savedScale_;
        ToolFixture::TearDown();
    }

    // The ruler dialog is answered by `choose` and accepted, or cancelled.
    void Rulers(std::function<void(CDlgGaugelet&)> choose, bool accept = true)
    {
        // `choose` and `accept` are captured by value because the dialog opens long after Rulers
        // has returned. The dialog is initialised before `choose` runs, so that there are rows and
        // fields to act on.
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgGaugelet>([choose, accept](CDlgGaugelet& d) {
            d.OnInitDialog();
            choose(d);
            d.ClickButton(accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
    }
    // Asks to calibrate the picture, marks the first point, and drags to the second.
    void Calibrate(IPoint first, IPoint second)
    {
        plat::ui::ScriptedResponder yes({Answer::Yes});
        Click(At({40000, 30000}));
        Click(At(first));
        Drag(At(second), At(second));
    }
    // Starts a measurement at `from` and drags to `to`; the read-out at the end of the drag.
    std::string Measure(IPoint from, IPoint to, uint32_t modifiers = 0)
    {
        Click(At(from));
        view.OnLButtonDown(MouseFlag::LButton | modifiers, At(from));
        view.OnMouseMove(MouseFlag::LButton | modifiers, At(to));
        // The text is taken while the button is still down, so it is the read-out of the last move
        // whatever the release does to it.
        const std::string shown = view.lastCoordinatesText;
        view.OnLButtonUp(modifiers, At(to));
        return shown;
    }

    SToolGaugelet* tool = nullptr;
    EBitmap* picture = nullptr;

private:
    ScopedProgramFolders folders_;
    double savedScale_ = 0.0;
    ScopedSettings settings_;
};

// GetUnitName and measureUnit number the units differently: name 1 is the one shown for a picture
// whose measureUnit is 0.
const std::string Inch = GetUnitName(1);

} // namespace

TEST_F(MeasuringRuler, TheDefaultRulerAcrossTwoInchesGivesScaleTwelve)
{
    Rulers([](CDlgGaugelet&) {});
    Calibrate({10000, 10000}, {30000, 10000});
    // The points are 20000 units apart, 2 inches, so a scale of 12 means a default ruler of 24
    // inches. One inch of the picture then reads 12.000 below.
    EXPECT_DOUBLE_EQ(picture->m_imageData->measureScale, 12.0);
    EXPECT_EQ(picture->m_imageData->measureUnit, 0);
    EXPECT_DOUBLE_EQ(RulerModeScale, 12.0);
    EXPECT_EQ(tool->state, SToolGaugelet::Idle);
    EXPECT_TRUE(doc.IsModified());

    EXPECT_EQ(Measure({10000, 10000}, {20000, 10000}), "Dist. -> 12.000  " + Inch);
    EXPECT_EQ(tool->state, SToolGaugelet::Idle);
}

TEST_F(MeasuringRuler, ReadoutsFollowTheRulersUnitAndShiftKeepsTheSegmentOnItsAxis)
{
    // The typed length spans 2 inches of the picture, so 50 cm gives 25 for the one inch measured,
    // and 2 feet give 2.4 for 24000 units. In the last three rows the scale is 1: a slant of 10000
    // by 500 reads 1.001, while Shift drops the smaller part and leaves 1.000, or 2.000 along the
    // vertical.
    const struct {
        int unit;
        const char* twoInchRuler; // typed in that unit
        IPoint to;
        uint32_t modifiers;
        std::string shown;
    } cases[] = {
        {3, "2", {20000, 10000}, 0, "Dist. -> 1.000  m"},
        {2, "50", {20000, 10000}, 0, "Dist. -> 25.000  cm"},
        {1, "2", {10000, 34000}, 0, "Dist. -> 2.400  '"},
        {0, "2", {20000, 10500}, MouseFlag::Shift, "Dist. -> 1.000  " + Inch},
        {0, "2", {20000, 10500}, 0, "Dist. -> 1.001  " + Inch},
        {0, "2", {10500, 30000}, MouseFlag::Shift, "Dist. -> 2.000  " + Inch},
    };
    for (const auto& c : cases) {
        // A scale of 0.0 marks the picture as not calibrated. Without this reset the second row's
        // first click would meet the scale of the row before.
        picture->m_imageData->measureScale = 0.0;
        picture->m_imageData->measureUnit = 0;
        Rulers([&c](CDlgGaugelet& d) {
            d.CheckDlgButton(CDlgGaugelet::IDC_CUSTOM, true);
            d.ClickButton(CDlgGaugelet::IDC_CUSTOM);
            d.Item<QComboBox>(CDlgGaugelet::IDC_UNIT)->setCurrentIndex(c.unit);
            d.SetDlgItemText(CDlgGaugelet::IDC_LENGTH, c.twoInchRuler);
        });
        Calibrate({10000, 10000}, {30000, 10000});
        EXPECT_EQ(picture->m_imageData->measureUnit, c.unit);
        EXPECT_EQ(Measure({10000, 10000}, c.to, c.modifiers), c.shown)
            << c.unit << " " << c.to.x << "," << c.to.y;
    }
}

// The installed rulers are those of the ruler list file in the program folder, read as the
// ruler choice opens: a list whose last record is cut short offers the records before it, and
// the ruler chosen among them calibrates the picture.
TEST_F(MeasuringRuler, TheRulerChoiceOffersTheListFilesRulersUpToADamagedRecord)
{
    TestFolder program{"calquerix-ruler-list"};
    std::string error;
    ASSERT_TRUE(
        FillProgramFolder(program.Path().string(), std::string(CALQUERIX_SOURCE_DIR) + "/data", &error))
        << error;
    EditProgramFolders().ProgramFolder = program.Path().string();
    // The lengths are in inches, whatever unit follows them: 39.37 for a metre, 36 for a yard and
    // 792 for a chain of 66 feet. The unit number decides how distances are shown.
    const SGaugelet metre{"Mètre pliant", 39.37007874015748, 3, 0}, yard{"Verge", 36.0, 1, 0},
        chain{"Chaîne", 792.0, 1, 0};
    std::vector<uint8_t> bytes;
    {
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store);
            WriteRulerList(archive, {metre, yard}, &chain);
            // The archive is closed, and its scope left, before the bytes are taken from the
            // memory file, so that everything stored has reached it.
            archive.Close();
        }
        bytes = file.Detach();
    }
    bytes.resize(bytes.size() - 3); // the third record loses the end of its length
    program.Write("sysgl.drv", std::string(bytes.begin(), bytes.end()));

    std::vector<std::string> offered;
    Dialog::SetModalRunner(Dialog::RunnerFor<CDlgGaugelet>([&offered](CDlgGaugelet& d) {
        auto* rows = d.Item<QListWidget>(CDlgGaugelet::IDC_LIST);
        for (int i = 0; rows && i < rows->count(); ++i)
            offered.push_back(rows->item(i)->text().toStdString());
        if (rows)
            rows->setCurrentRow(1);
        d.ClickButton(Dialog::IDOK);
        return d.GetResult();
    }));
    Calibrate({10000, 10000}, {30000, 10000});
    // The chain is missing because its record is incomplete; the two whole records before it are
    // still offered, in file order.
    EXPECT_EQ(offered, (std::vector<std::string>{metre.name, yard.name}));
    // The yard of 36 inches across 2 inches of the picture, read in feet.
    EXPECT_DOUBLE_EQ(picture->m_imageData->measureScale, 18.0);
    EXPECT_EQ(picture->m_imageData->measureUnit, 1);
    EXPECT_EQ(program.Read("sysgl.drv"), std::string(bytes.begin(), bytes.end()))
        << "choosing writes nothing";
}

TEST_F(MeasuringRuler, CancelOrNoRulerAbandonsTheCalibrationAndOnePlaceCountsAsOneUnit)
{
    // Cancelling, or accepting with an empty list, leaves the scale at 0.0. In the last row both
    // points coincide, and the distance counts as one document unit instead of zero: 24 inches
    // over 1/10000 inch gives 240000.
    const struct {
        const char* what;
        bool accept;
        bool removeTheRows;
        IPoint second;
        double scale;
    } cases[] = {
        {"cancelled", false, false, {30000, 10000}, 0.0},
        {"no ruler", true, true, {30000, 10000}, 0.0},
        {"one place", true, false, {10000, 10000}, 240000.0},
    };
    for (const auto& c : cases) {
        picture->m_imageData->measureScale = 0.0;
        picture->m_imageData->measureUnit = 0;
        Rulers(
            [&c](CDlgGaugelet& d) {
                // The row is selected again on each pass because the button acts on the current
                // row, and the list shrinks until `rulers` is empty.
                if (c.removeTheRows)
                    while (!d.rulers.empty()) {
                        d.Item<QListWidget>(CDlgGaugelet::IDC_LIST)->setCurrentRow(0);
                        d.ClickButton(CDlgGaugelet::IDC_REMOVE);
                    }
            },
            c.accept);
        Calibrate({10000, 10000}, c.second);
        EXPECT_EQ(picture->m_imageData->measureScale, c.scale) << c.what;
        // However the calibration ended, the tool must be idle and hold no picture, or the next
        // row's first click would be taken as a point.
        EXPECT_EQ(tool->state, SToolGaugelet::Idle) << c.what;
        EXPECT_EQ(tool->picture, nullptr) << c.what;
    }
}

TEST_F(MeasuringRuler, TheNoRulerMessageIsShown)
{
    Rulers([](CDlgGaugelet& d) {
        while (!d.rulers.empty()) {
            d.Item<QListWidget>(CDlgGaugelet::IDC_LIST)->setCurrentRow(0);
            d.ClickButton(CDlgGaugelet::IDC_REMOVE);
        }
    });
    plat::ui::ScriptedResponder responder({Answer::Yes});
    Click(At({40000, 30000}));
    Click(At({10000, 10000}));
    Drag(At({30000, 10000}), At({30000, 10000}));
    // The first text is the question answered with Yes; the second is the message shown once the
    // dialog is accepted without a ruler.
    ASSERT_EQ(responder.Texts().size(), 2u);
    EXPECT_EQ(responder.Texts()[1], plat::ui::LoadString(SToolGaugelet::IDS_CHOOSE_A_RULER));
}

TEST_F(MeasuringRuler, OnlyPicturesOutsideAProtectedPlaceholderAreOffered)
{
    // The same picture sits in a placeholder with its lock on, then off. Only the unlocked one
    // raises the question, and the Yes moves the tool on to waiting for the first point.
    const struct {
        int32_t lock;
        std::size_t questions;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        // This also removes the fixture's own picture, so `picture` must not be used in this test.
        doc.elements.clear();
        // The placeholder is sized in inches and its content in document units: 5 by 4 inches
        // matches 50000 by 40000.
        auto placeholder = std::make_unique<CTemplate>(0.0, 0.0, 5.0, 4.0);
        placeholder->m_type = CTemplate::Image;
        placeholder->m_content = std::make_unique<EBitmap>(0, 0, 50000, 40000);
        placeholder->m_lock = c.lock;
        doc.AddElementNoUndo(std::move(placeholder));
        tool->Restart();
        plat::ui::ScriptedResponder responder({Answer::Yes});
        Click(At({20000, 20000}));
        EXPECT_EQ(responder.Texts().size(), c.questions) << c.lock;
        EXPECT_EQ(tool->state, c.questions ? SToolGaugelet::FirstPoint : SToolGaugelet::Idle);
    }
}

TEST_F(MeasuringRuler, TheCalibrationIsOneUndoStepWhilePicturesAreKeptForUndo)
{
    EditSettings().bitmapUndoEnabled = 1;
    Rulers([](CDlgGaugelet&) {});
    Calibrate({10000, 10000}, {30000, 10000});
    ASSERT_DOUBLE_EQ(picture->m_imageData->measureScale, 12.0);
    doc.Undo(&view, nullptr);
    // The scale is read through the same pointer as before the undo, so the old value must come
    // back on the picture already in the document.
    EXPECT_EQ(picture->m_imageData->measureScale, 0.0);
}

TEST_F(MeasuringRuler, MarkersAndSegmentsLeaveTheScreenAsTheyFoundIt)
{
    // The view draws into one screen image, as its window does.
    struct Screen : SView::Window {
        std::unique_ptr<plat::gdi::DC> image = plat::gdi::DC::CreateRaster(800, 600);
        // Ignoring repaint requests means nothing refreshes the image: whatever the tool draws
        // stays until the tool itself takes it off again.
        void RequestRepaint(const IRect&) override {}
        IPoint ClientSize() const override { return {800, 600}; }
        // The returned context is a band over the full height of the same image, so Marked sees
        // what is drawn through it.
        std::unique_ptr<plat::gdi::DC> CreateDC() override { return image->CreateBand(0, 600); }
        void ScrollTo(IPoint) override {}
        int Marked() const
        {
            int marked = 0;
            for (int32_t y = 0; y < 600; ++y)
                for (int32_t x = 0; x < 600; ++x)
                    marked += image->GetPixel(x, y) != plat::gdi::MakeColor(255, 255, 255) ? 1 : 0;
            return marked;
        }
    } screen;
    view.SetWindow(&screen);
    Rulers([](CDlgGaugelet&) {});

    plat::ui::ScriptedResponder yes({Answer::Yes});
    Click(At({40000, 30000}));
    Click(At({10000, 10000}));
    EXPECT_GT(screen.Marked(), 0) << "the first point stays marked";
    view.OnLButtonDown(MouseFlag::LButton, At({30000, 10000}));
    // A free segment is followed by one held to its axis by Shift, so the earlier line has to be
    // removed at its own end point, not at the new one.
    view.OnMouseMove(MouseFlag::LButton, At({25000, 20000}));
    view.OnMouseMove(MouseFlag::LButton | MouseFlag::Shift, At({30000, 12000}));
    view.OnLButtonUp(MouseFlag::Shift, At({30000, 12000}));
    EXPECT_EQ(screen.Marked(), 0) << "calibrated";
    ASSERT_GT(picture->m_imageData->measureScale, 0.0);

    Measure({10000, 10000}, {20000, 30000});
    EXPECT_EQ(screen.Marked(), 0) << "measured";
    // `screen` is local while the view belongs to the fixture, so the view has to let go of it
    // before the test returns.
    view.SetWindow(nullptr);
}

// A calibration begun on a picture of a document that is then destroyed: the ruler keeps
// nothing of it, and a click on the page left starts afresh (the picture it held is gone).
TEST_F(MeasuringRuler, ADestroyedDocumentTakesItsPictureFromTheRuler)
{
    // The runner is set once and stays for the calibration after the block; the block itself never
    // gets as far as the dialog.
    Rulers([](CDlgGaugelet&) {});
    {
        SDoc other;
        SView otherView{&other};
        otherView.SetClientSize(800, 600);
        otherView.firstShowPending = 0;
        otherView.scaleX = otherView.scaleY = 100.0;
        other.AddElementNoUndo(std::make_unique<EBitmap>(0, 0, 50000, 40000));
        plat::ui::ScriptedResponder yes({Answer::Yes});
        SetCurrentTool(&otherView, nullptr, RulerToolId, true);
        otherView.OnLButtonDown(MouseFlag::LButton, otherView.DocToClient({40000, 30000}));
        otherView.OnLButtonUp(0, otherView.DocToClient({40000, 30000}));
        // The Yes has made the tool hold the other document's picture. Leaving the block destroys
        // the view and then the document, and the pointer must be cleared with them.
        ASSERT_NE(tool->picture, nullptr);
    }
    EXPECT_EQ(tool->picture, nullptr);
    Choose(RulerToolId);
    // Had the tool stayed in the middle of the old calibration, the first click here would be
    // taken as a point, and the sequence would not end with a scale of 12.
    Calibrate({10000, 10000}, {30000, 10000});
    EXPECT_DOUBLE_EQ(picture->m_imageData->measureScale, 12.0);
}
