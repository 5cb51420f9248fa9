#pragma once
// The view's gradient commands: "Dégradé" gives the selection a gradient edited in the
// gradient editor, the colour toolbar's gradient button chooses the gradient tool and edits
// its gradient, "Configuration du dégradé" edits the tool's gradient (cmd::GradientSelection,
// cmd::GradientTool, cmd::GradientSettings).

class SView;

// Enters the three commands in the view's command table.
void RegisterGradientCommands(SView& view);
