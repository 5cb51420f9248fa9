#pragma once
// The values the cutting panel works out before it talks to the engine or the cutter: which
// jobs a selection of panels makes, how far a panel row is moved, the jog and registration
// commands, and the ZELKORA family's pressure values.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCutInfo;
class CColorCut;
class NDecoupe;

// One job of a tiled cut.
struct PanelJob {
    // 101 + 100 x row + column.
    int32_t panelNumber = -1;
    // The next job is the panel just right of this one: the cutter stays where this one ends.
    int32_t nextPanel = 0;
    // Advance the material after this job.
    int32_t advance = 0;
};

// The jobs of the selected panels, in list order, every one of them (a panel left out would be
// part of the drawing never cut). Every job but the last advances the material; the last one
// takes the user's advance.
std::vector<PanelJob> PlanPanelJobs(const std::vector<int32_t>& panelNumbers, int32_t userAdvance);

// How far a panel's drawing is moved up while it is cut, so that rows overlap by `overlap`
// inches: nothing for the first row, one overlap per row after it (document units).
int32_t PanelRowShift(int32_t panelNumber, double overlap);

// The MINICUT jog move of an arrow scroll bar; empty for a scroll code that moves nothing.
std::string JogCommand(bool vertical, int scrollCode);

// The registration-mark distances of a mark set (document units) as the JAGUARIII command,
// in 1/40 mm.
std::string MarkDistanceCommand(int32_t width, int32_t height);

// The pressure field held to what the ZELKORA machines take (1 to 2000).
int32_t ClampZelkoraPressure(double pressure);
// The pressure a ZELKORA machine reports, from its device value.
int32_t PressureFromZelkora(int32_t deviceValue);

// Told of every engine the cutting panel makes, before it opens, so that a cutter reached
// through a device node of its own is pointed at it.
extern std::function<void(NDecoupe&)> CutJobCreated;

// Parameter codes of the ZELKORA family's library.
inline constexpr uint8_t PressureParameter = 1;
inline constexpr uint8_t FeedParameter = 4;
inline constexpr uint8_t FeedEndParameter = 5;

// An engine for a job of the panel, with the panel's cutter, device value, knife offset and
// start orientation.
std::unique_ptr<NDecoupe> MakePanelEngine(CColorCut& panel, CCutInfo& settings, int32_t nextPanel);
// Before the panel opens the cutter: waits for the last transfer behind the wait dialog and
// closes it. False (nothing waited for) while the panel still holds a job that wrote to the
// port directly: that job is still running.
bool WaitForTransferBeforeJob(CColorCut& panel);
// Waits `milliseconds` while the interface keeps answering (the ZELKORA library's pace).
void WaitPumping(int milliseconds);
