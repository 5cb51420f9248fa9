#pragma once
// What the distortion window (CDistortionDlg) reaches of the distortion tool (SToolDistortion)
// it drives: the working choices its radio buttons write, and the operations its buttons, radio
// buttons and presets run. The window knows the tool only through it.

#include "tools/EnvelopePreset.h"

#include <cstdint>

class SView;
namespace plat::gdi {
class DC;
}

class DistortionTarget {
public:
    virtual ~DistortionTarget() = default;

    // Keeps the distorted geometry and ends the distortion.
    virtual void OnApply(SView* view, plat::gdi::DC* dc) = 0;
    // Ends the distortion: the elements take back what they were at the start.
    virtual void CancelDistortion(SView* view) = 0;
    // Maps every selected path, ellipse, circle, group and text line through the envelope and
    // repaints; nothing while idle.
    virtual void RemapSelection(SView* view) = 0;
    // Paths and groups rebuild their working copies with the current line conversion.
    virtual void RestartWorkingCopies(SView* view) = 0;
    // Regular one-patch envelope, default options, working copies rebuilt.
    virtual void ResetBoxes(SView* view) = 0;
    // Inner points of the border edges back at the thirds between their corners, then the
    // interior rebuilt.
    virtual void StraightenEdges() = 0;
    // Four patches (true) or one.
    virtual bool IsSplit() const = 0;
    // 1 turns one patch into four regular ones, 0 four into one; otherwise nothing.
    virtual void SetSplitMode(int32_t mode) = 0;
    // Regular envelope, border points moved by the preset, the rest rebuilt, selection mapped.
    virtual void ApplyPreset(SView* view, const envelope::PresetPairs& pairs) = 0;

    // ---- The working choices (the window writes them) ------------------------------------
    // Box edges are curves whose inner points can be dragged ("Boite avec courbes").
    bool m_curveBoxes = true;
    // Straight segments become curves before mapping, so that they bend.
    bool m_convertLines = true;
    // The envelope comes from a preset rather than freehand.
    bool m_useShapes = false;
};
