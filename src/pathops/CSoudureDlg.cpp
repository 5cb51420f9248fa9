/*
 * Holds the panel pointer, null at start, and the interface's virtual destructor.
 */
#include "pathops/CSoudureDlg.h"

CSoudureDlg::~CSoudureDlg() = default;

CSoudureDlg* BooleanPanel = nullptr;
