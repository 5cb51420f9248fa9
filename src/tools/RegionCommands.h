#pragma once
// The view's "Région" menu, which makes the bitmap region tool current in one of its modes, and
// "Ajustement du demi-ton", which makes the black and white point tool current.

class SView;

void RegisterRegionCommands(SView& view);
