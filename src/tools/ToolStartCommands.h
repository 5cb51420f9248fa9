#pragma once
// The view's commands that start a tool in one of its modes or open a dialog of the tools; the
// tools layer enters them in every view's command table (tools/ViewToolService.cpp).

#include "platform/ui/CommandRouter.h"

#include <functional>

class SView;

// Enters the handler, and the update handler when given, for the command in the view's table
// unless the view handles it already (tools/ToolStartCommands.cpp).
void AddToolCommand(SView& view, int id, std::function<void()> handler, plat::ui::CommandTarget::UpdateHandler update);

// Picture tool modes, the star, polygon, text, selection and eraser tools, the visual transform
// modes, circular copies, the transform panel's fields, the move to a typed point, the middle
// point, the precision sheet (and its drill points), the measuring ruler and the correction brush
// (tools/ToolStartCommands.cpp).
void RegisterToolStartCommands(SView& view);
// Multiple copies, concentric circles, circles broken into pieces (tools/CopyCommands.cpp).
void RegisterCopyCommands(SView& view);
// The pie chart (tools/PieChartCommand.cpp).
void RegisterPieChartCommand(SView& view);
// The visual spacing tool on the text being typed or selected (tools/VisualSpacingCommands.cpp).
void RegisterVisualSpacingCommands(SView& view);
// The dimension, arrow, cutting line, stencil bridge, copy-properties and three-point circle
// tools in their modes, and the dimension settings (tools/ToolChoiceCommands.cpp).
void RegisterToolChoiceCommands(SView& view);
// The envelope distortion of the selection (tools/DistortionCommand.cpp).
void RegisterDistortionCommand(SView& view);
