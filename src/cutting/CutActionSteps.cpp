#include "cutting/CutActionSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::vector<PanelJob> PlanPanelJobs(const std::vector<int32_t>& panelNumbers, int32_t userAdvance)
{
    const std::size_t count = panelNumbers.size();
    std::vector<PanelJob> jobs(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        jobs[i].panelNumber = panelNumbers[i];
        jobs[i].advance = last ? userAdvance : 1;
        jobs[i].nextPanel = !last && panelNumbers[i + 1] == panelNumbers[i] + 1 ? 1 : 0;
    }
    return jobs;
}

int32_t PanelRowShift(int32_t panelNumber, double overlap)
{
    const int32_t shift = static_cast<int32_t>((panelNumber / 100 - 1) * overlap * 10000.0);
    return std::max(shift, 0);
}

std::string JogCommand(bool vertical, int scrollCode)
{
    const char* step = nullptr;
    if (vertical) {
        if (scrollCode == 0 || scrollCode == 2)
            step = "0,500";
        else if (scrollCode == 1 || scrollCode == 3)
            step = "0,-500";
    } else {
        if (scrollCode == 0)
            step = "500,0";
        else if (scrollCode == 1)
            step = "-500,0";
    }
    if (!step)
        return {};
    return std::string(";:H A L0 ECN U V10 U") + step + " U F @ ";
}

std::string MarkDistanceCommand(int32_t width, int32_t height)
{
    const auto fortiethsOfMm = [](int32_t units) {
        return static_cast<int32_t>(units / 10000.0 * 25.4 * 40.0);
    };
    char text[64];
    std::snprintf(text, sizeof text, "\x1b.D1;%d;%d:", fortiethsOfMm(width), fortiethsOfMm(height));
    return text;
}

int32_t ClampZelkoraPressure(double pressure)
{
    if (!(pressure > 1.0))
        return 1;
    if (pressure >= 2000.0)
        return 2000;
    return static_cast<int32_t>(pressure);
}

int32_t PressureFromZelkora(int32_t deviceValue)
{
    return deviceValue * 9 - 300;
}
