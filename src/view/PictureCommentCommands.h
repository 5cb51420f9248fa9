#pragma once
// The view's commands for the sound comments and ruler calibrations of pictures. They act on the
// selected pictures and on the pictures of the selected placeholders: a chosen WAV file copied
// for each of them (for a new comment picture when none is selected); comments removed, the files
// left in the media folder; calibrations removed; the measuring mode taken from the topmost
// selected picture (off without one). Each command that changes pictures is one undo level while
// picture undo is on. The sound box is opened by the dialogs layer
// (dialogs/CommentCreateCommand.cpp). Every view adds these commands to its table as it adds the
// dialogs layer's (view/ViewCommandExtensions.h).

class SView;
namespace plat::ui {
struct CommandUI;
}

void RegisterPictureCommentCommands(SView& view);

void OnCommentCreate(SView& view);
void OnCommentAttach(SView& view);
void OnCommentRemove(SView& view);
void OnUpdateCommentRemove(SView& view, plat::ui::CommandUI& ui);
void OnRulerRemove(SView& view);
void OnRulerDimensionMode(SView& view);
