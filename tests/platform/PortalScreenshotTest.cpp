// The desktop portal's screenshot on a session bus of the test's own: the picture the portal
// names comes in whole, non-interactively asked; a refusal or a bus without the portal gives
// nothing.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ScreenImages.h"
#include "support/FakePortal.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

namespace imaging = plat::imaging;

TEST(PortalScreenshot, ThePortalsPictureComesInAndARefusalOrNoPortalGivesNothing)
{
    PrivateSessionBus bus;
    if (bus.Address().empty())
        GTEST_FAIL() << "dbus-daemon (Debian package dbus-daemon) is needed";
    TestFolder folder("portal");
    // The screen as netpbm writes it: 64 x 48 pixels of orange.
    const std::string png = (folder / "ecran.png").string();
    ASSERT_EQ(std::system(("ppmmake rgb:ff/80/00 64 48 | pnmtopng > '" + png + "' 2>/dev/null").c_str()), 0);

    struct Case {
        uint code;
        int expected;
    };
    for (const Case c : {Case{0, imaging::status::Success}, Case{1, imaging::status::Failure}}) {
        SCOPED_TRACE(c.code);
        FakeScreenshotPortal portal(bus.Address(), c.code, QString::fromStdString(png));
        imaging::Bitmap shot;
        EXPECT_EQ(imaging::CapturePortalScreenshot(shot, bus.Address(), 5000), c.expected);
        EXPECT_EQ(portal.calls, 1);
        EXPECT_FALSE(portal.interactive);
        if (c.expected != imaging::status::Success) {
            EXPECT_FALSE(shot.allocated);
            continue;
        }
        ASSERT_TRUE(shot.allocated);
        EXPECT_EQ(shot.width, 64);
        EXPECT_EQ(shot.height, 48);
        EXPECT_EQ(shot.GetPixelColor(10, 20) & 0xFFFFFF, plat::gdi::MakeColor(255, 128, 0));
    }
    // Nobody answers for the portal on this bus.
    imaging::Bitmap none;
    EXPECT_EQ(imaging::CapturePortalScreenshot(none, bus.Address(), 5000), imaging::status::Failure);
    EXPECT_FALSE(none.allocated);
}

} // namespace
