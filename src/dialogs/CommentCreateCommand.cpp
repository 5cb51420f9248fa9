// "Création" of the Comments menu: the sound recorder, a view command whose dialog lives here.

#include "dialogs/CMusicBox.h"
#include "generated/CommandIds.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

void RegisterCommentCreateCommand(SView& view)
{
    view.On(cmd::CommentCreate, [] {
        CMusicBox box;
        box.DoModal();
    });
    view.OnUpdate(cmd::CommentCreate, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool CommentCreateCommandRegistered = AddViewCommands(RegisterCommentCreateCommand);

} // namespace
