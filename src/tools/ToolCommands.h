#pragma once
// The view's commands that choose a tool, set a mode of a tool or ask a tool's setting.

class SView;

// Enters the commands in the view's command table.
void RegisterToolCommands(SView& view);

// The view's commands handled here.
namespace ToolCommand {
inline constexpr int ColourTool = 33172;
inline constexpr int PathToCircle = 33171;
inline constexpr int EraseAndClose = 33174;
inline constexpr int EraseByColour = 33175;
inline constexpr int Calculator = 33178;
inline constexpr int Scissors = 33179;
inline constexpr int RoundCorner = 33181;
inline constexpr int SelectByColour = 33182;
inline constexpr int SelectByColourMenu = 33408;
inline constexpr int BezierSettings = 33189;
inline constexpr int Join = 33190;
inline constexpr int Separate = 33191;
inline constexpr int BreakAndMove = 33192;
inline constexpr int VerticalHorizontal = 33193;
inline constexpr int PolygonSides = 33194;
inline constexpr int OrthogonalMode = 33195;
inline constexpr int StarPoints = 33199;
} // namespace ToolCommand
