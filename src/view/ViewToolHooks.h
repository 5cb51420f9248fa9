#pragma once
// What the tool commands of the view ask of the mouse tools. The tool framework installs its
// own answers; until it does, the view only keeps the current tool number and the few tool
// settings that the commands set.

#include <cstdint>
#include <functional>
#include <string>

class SView;

struct ViewToolHooks {
    // Makes the tool current with notification. Unset: only CurrentToolId changes.
    std::function<void(SView&, int32_t toolId)> setCurrentTool;
    // Asks one number (caption text, initial value) and returns what the dialog holds when it
    // closes, whatever way it closes. Unset: the initial value comes back, as after a Cancel.
    std::function<double(const std::string& caption, double initial)> askValue;
};
ViewToolHooks& ToolHooks();

// Tool settings that the tool commands set, kept until the tools hold them.
struct ToolCommandSettings {
    int32_t starVertexCount = 10; // twice the number of points
    int32_t polygonSides = 6;
    bool selectByColour = false;
    bool eraseAndClose = false;
    int32_t middleMode = 0; // the break tool's add-middle-point mode
    // The circular copy tool's preparation.
    int32_t copyReferenceX = 0;
    int32_t copyReferenceY = 0;
    int32_t copyCentreX = 0;
    int32_t copyCentreY = 0;
    double copyRadius = 0.0;
    double copyAngleStep = 0.0;
    double copyAngle = 0.0;
    bool copyPreviewArmed = false;
};
extern ToolCommandSettings ToolSettings;
