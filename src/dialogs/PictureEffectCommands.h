#pragma once
// The picture effects of the Bitmap menu and the web compression, view commands that open their
// dialogs (registered on every view, see view/ViewCommandExtensions.h).

class SView;

// A picture effect on the last selected picture of the view's document: its settings asked,
// then applied in place as one undo level. True when the picture changed.
bool OnPictureEffect(SView& view, int id);
