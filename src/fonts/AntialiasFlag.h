#pragma once
// Whether shapes drawn through the antialiased drawing smooth their edges. On at start; the
// fast-display box of the font dialog turns it off and on.

extern bool AntialiasFlag;
