#pragma once
// The boolean-operation panel, as the view sees it while it is open: after each left-button
// release it takes the element under the point. The panel itself comes with the boolean
// operations' dialog; until then none is ever open.

#include <cstdint>

class CSoudureDlg {
public:
    virtual ~CSoudureDlg();
    // Takes the element under the client point.
    virtual void PickElementAt(int32_t x, int32_t y) = 0;
};

// The open boolean-operation panel, or null.
extern CSoudureDlg* BooleanPanel;
