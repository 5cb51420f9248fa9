#pragma once
// The view's commands that choose a tool, set a mode of a tool or ask a tool's setting
// (cmd::ColourTool, cmd::PathToCircle, ... of generated/CommandIds.h).

class SView;

// Enters the commands in the view's command table.
void RegisterToolCommands(SView& view);
