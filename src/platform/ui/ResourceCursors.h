#pragma once
// The program's own mouse cursors, addressed by their resource numbers: small black-on-white
// pictures drawn once, on first use, each with its hot spot.

#include <vector>

class QCursor;
class QWidget;

namespace plat::ui {

// Every resource number that has a picture, in increasing order.
const std::vector<int>& ResourceCursorIds();
// The cursor of a resource number; null for a number without a picture or without a
// graphical application (no picture can be made then).
const QCursor* ResourceCursor(int id);
// Shows the cursor of `id` on the widget; false (the widget keeps its cursor) when there is none.
bool ApplyResourceCursor(QWidget* widget, int id);

} // namespace plat::ui
