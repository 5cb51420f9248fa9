// The property frame: it takes exactly its sheet's size, passes each activation on after its own
// handling, drops a sheet that cannot be made, and deletes itself when closed.

#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPropertyFrame.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A sheet with a chosen minimum size that can be told to fail and logs each activation it is
// given. The log is borrowed, so the vector must outlive the sheet, and with it the frame that
// holds the sheet.
class RecordingSheet : public CMyPropertySheet {
public:
    RecordingSheet(QWidget* frame, QSize size, bool fails, std::vector<bool>* notices)
        : CMyPropertySheet(frame), size_(size), fails_(fails), notices_(notices)
    {
    }
    bool Create() override
    {
        if (fails_)
            return false;
        if (!CMyPropertySheet::Create())
            return false;
        // The window exists only once the base Create has succeeded, so the size is set after it.
        // It is a minimum, which is why the tests accept a sheet wider than asked for.
        Window()->setMinimumSize(size_);
        return true;
    }
    void OnFrameActivate(bool active) override { notices_->push_back(active); }

private:
    QSize size_;
    bool fails_;
    std::vector<bool>* notices_;
};

CPropertyFrame::SheetMaker Maker(QSize size, bool fails, std::vector<bool>* notices)
{
    // The size, the flag and the pointer are captured by value, so the maker can be called after
    // this function has returned; only the vector must still be there.
    return [=](QWidget* frame) { return std::make_unique<RecordingSheet>(frame, size, fails, notices); };
}

TEST(PropertyFrame, TakesItsSheetsSizeWhateverItIs)
{
    for (const QSize size : {QSize(500, 300), QSize(700, 650)}) {
        std::vector<bool> notices;
        // The frame is made with new because closing it makes it delete itself. The tests that
        // keep a frame on the stack do not close it.
        auto* frame = new CPropertyFrame(nullptr, Maker(size, false, &notices));
        QPointer<CPropertyFrame> alive(frame);
        ASSERT_TRUE(frame->Create());
        ASSERT_NE(frame->Sheet(), nullptr);
        QWidget* sheet = frame->Sheet()->Window();
        EXPECT_EQ(sheet->parentWidget(), frame);
        EXPECT_EQ(sheet->pos(), QPoint(0, 0));
        EXPECT_EQ(frame->size(), sheet->size());
        EXPECT_GE(sheet->width(), size.width());
        EXPECT_EQ(frame->windowTitle().toStdString(), "TransFormation");
        frame->close();
        // The deletion is only posted by close, and no event loop runs here, so it has to be
        // flushed by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()); // the owner learns that the closed frame is gone
    }
}

TEST(PropertyFrame, PassesEachActivationOnToTheSheet)
{
    std::vector<bool> notices;
    CPropertyFrame frame(nullptr, Maker(QSize(100, 100), false, &notices));
    ASSERT_TRUE(frame.Create());
    // The events are sent straight to the frame, so the outcome does not depend on a window
    // manager. The FocusIn event below must add no entry to the log.
    for (const QEvent::Type type :
         {QEvent::WindowActivate, QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent event(type);
        QCoreApplication::sendEvent(&frame, &event);
    }
    QEvent other(QEvent::FocusIn);
    QCoreApplication::sendEvent(&frame, &other);
    EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
}

TEST(PropertyFrame, ASheetThatCannotBeMadeFailsTheFrame)
{
    std::vector<bool> notices;
    CPropertyFrame frame(nullptr, Maker(QSize(100, 100), true, &notices));
    EXPECT_FALSE(frame.Create());
    EXPECT_EQ(frame.Sheet(), nullptr);
    // A frame without a sheet can still be activated, and must cope with having nobody to pass the
    // notice to.
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&frame, &event);
    EXPECT_TRUE(notices.empty());
}

} // namespace
