#include "view/LongCommand.h"

#include "document/DocumentRestorePoint.h"
#include "document/SDoc.h"
#include "elements/CommandProgress.h"
#include "elements/ViewMapping.h"

bool RunLongCommand(ViewMapping& view, const std::function<void()>& command,
                    const std::function<void()>& beforeRestore, DocumentRestorePoint::Taken taken)
{
    SDoc* doc = view.GetDocument();
    if (!doc || CommandProgress::Current()) {
        command();
        return !CommandProgress::Current() || !CommandProgress::Current()->WasCancelled();
    }
    CommandProgress progress;
    DocumentRestorePoint before(*doc, taken);
    command();
    if (!progress.WasCancelled()) {
        before.Keep();
        return true;
    }
    if (beforeRestore)
        beforeRestore();
    before.Restore(&view);
    doc->RefreshSelection(&view);
    return false;
}

std::function<void()> LongCommand(ViewMapping& view, std::function<void()> command,
                                  DocumentRestorePoint::Taken taken)
{
    return [&view, command = std::move(command), taken] { RunLongCommand(view, command, {}, taken); };
}
