#pragma once
// "Classification de plusieurs logos en PIC": every file of one kind in a folder is loaded,
// traced when asked, wrapped into one group with its title, rights line and keywords, and
// appended as a logo to numbered logo group files that never grow much past a size limit.

#include <string>

class SView;
struct ClassifyParams;

// The run over the import folder of the profile, into the logo folder's groups, through the
// view's document (emptied as it goes).
void ClassifyLogosIntoGroups(SView& view, const ClassifyParams& params);
// The next file of the import folder and kind after `name` (the first with `first`); its
// name replaces `name`. False when there is none.
bool NextImportFile(std::string& name, bool first);
