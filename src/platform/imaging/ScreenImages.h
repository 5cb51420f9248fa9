#pragma once
// Pictures that come from or go to the desktop: a picture placed on the clipboard, a capture
// of the whole desktop where the display server lets a program read it, and a capture of one
// of the program's own windows, which is always allowed.

#include "platform/imaging/Bitmap.h"

#include <string>

class QWidget;

namespace plat::imaging {

// Places the picture on the clipboard as an image, replacing what was there.
int CopyToClipboard(const Bitmap& bitmap);
// The whole desktop as a 24-bit picture: read from the screen on an X11 display, elsewhere
// (Wayland) asked of the desktop portal's Screenshot interface on the session bus, which asks
// the user. Failure, with the bitmap free, when neither gives it (no portal, the user refused,
// no answer within `waitMilliseconds`).
int CaptureDesktop(Bitmap& bitmap, int waitMilliseconds = 120000);
// The portal's screenshot alone, on the bus at that address (the session bus when empty).
int CapturePortalScreenshot(Bitmap& bitmap, const std::string& busAddress = {}, int waitMilliseconds = 120000);
// What the window shows, as a 24-bit picture.
int CaptureWindow(QWidget& window, Bitmap& bitmap);

} // namespace plat::imaging
