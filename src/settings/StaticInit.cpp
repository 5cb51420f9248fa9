#include "settings/StaticInit.h"

#include "geometry/GeoMath.h"
#include "platform/text/Text.h"

#include <filesystem>
#include <fstream>

double BezierFitAngle = Pi / 10.0;
std::string OutputPortName = "NULL";
IPoint SortReferencePoint;
IPoint ToolAnchorPoint;
IPoint ToolCurrentPoint;
IPoint ToolDownPixel;

namespace {

} // namespace

int32_t ReadScrollLockState(const std::string& ledsFolder)
{
    // Each keyboard's lights are listed as "<device>::scrolllock", whose brightness is not
    // zero while the light is on.
    std::error_code ec;
    std::filesystem::directory_iterator it(ledsFolder, ec);
    if (ec)
        return 0;
    for (const std::filesystem::directory_entry& entry : it) {
        if (!plat::text::EndsWithNoCase(entry.path().filename().string(), "::scrolllock"))
            continue;
        std::ifstream brightness(entry.path() / "brightness");
        int value = 0;
        if (brightness >> value && value != 0)
            return 1;
    }
    return 0;
}
