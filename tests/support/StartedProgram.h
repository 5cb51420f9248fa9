#pragma once
// The program started as a user starts it, on the program folder that start-up fills from data/,
// with a profile of its own: set up before each test and quit after it, the documents left
// closed without questions and the profile cleared again.

#include "app/CCalquerixApp.h"
#include "app/CMainFrame.h"
#include "document/SDoc.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstddef>

// While it lives, every modal dialog the program opens is cancelled at once; the runner before
// it comes back with its end.
class CancelledDialogs {
public:
    CancelledDialogs()
        : previous_(plat::ui::Dialog::SetModalRunner([](plat::ui::Dialog&) { return int{plat::ui::Dialog::IDCANCEL}; }))
    {
    }
    ~CancelledDialogs() { plat::ui::Dialog::SetModalRunner(previous_); }
    CancelledDialogs(const CancelledDialogs&) = delete;
    CancelledDialogs& operator=(const CancelledDialogs&) = delete;

private:
    plat::ui::Dialog::ModalRunner previous_;
};

class StartedProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Profile::Application().DeleteAll();
        PrepareProfile(plat::Profile::Application());
        Start();
    }
    void TearDown() override
    {
        Quit();
        plat::Profile::Application().DeleteAll();
    }
    // What a test wants in the profile before the program starts.
    virtual void PrepareProfile(plat::Profile&) {}

    void Start()
    {
        ASSERT_TRUE(app.InitInstance({"calquerix"}));
        ASSERT_NE(app.MainFrame(), nullptr);
    }
    // Quits as the user does, every document closed without asking to save it.
    void Quit()
    {
        if (!app.MainFrame())
            return;
        for (std::size_t i = 0; i < app.DocumentCount(); ++i)
            app.Document(i)->SetModified(false);
        ViewTools::Select(GetActiveView(), nullptr, tool::Selection, true);
        app.MainFrame()->OnClose();
        app.CloseAllDocuments();
        app.ExitInstance();
    }
    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    CCalquerixApp& app = TheApp();
};
