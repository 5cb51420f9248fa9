#pragma once
// Pictures that come from or go to the desktop: a picture placed on the clipboard, a capture
// of the whole desktop where the display server lets a program read it, and a capture of one
// of the program's own windows, which is always allowed.

#include "platform/imaging/Bitmap.h"

class QWidget;

namespace plat::imaging {

// Places the picture on the clipboard as an image, replacing what was there.
int CopyToClipboard(const Bitmap& bitmap);
// The whole desktop as a 24-bit picture. Only an X11 display lets a program read the screen;
// elsewhere (Wayland, no screen) the answer is Failure and the bitmap stays free.
int CaptureDesktop(Bitmap& bitmap);
// What the window shows, as a 24-bit picture.
int CaptureWindow(QWidget& window, Bitmap& bitmap);

} // namespace plat::imaging
