#pragma once
// Around a print preview: the floating tool windows and the distortion dialog are hidden and
// the frame's rulers put away while it runs; its end shows again what was shown, gives the
// toolbars back the visibility the main frame recorded and the rulers their switch.

class SView;

void BeginPrintPreview(SView& view);
void EndPrintPreview(SView& view);
