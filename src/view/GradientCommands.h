#pragma once
// The view's gradient commands: "Dégradé" gives the selection a gradient edited in the
// gradient editor, the colour toolbar's gradient button chooses the gradient tool and edits
// its gradient, "Configuration du dégradé" edits the tool's gradient.

class SView;

namespace GradientCommand {
inline constexpr int GradientSelection = 33100;
inline constexpr int GradientTool = 33173;
inline constexpr int GradientSettings = 33271;
} // namespace GradientCommand

// Enters the three commands in the view's command table.
void RegisterGradientCommands(SView& view);
