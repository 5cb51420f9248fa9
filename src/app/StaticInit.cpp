#include "app/StaticInit.h"

#include "geometry/GeoMath.h"

#include <filesystem>
#include <fstream>

double BezierFitAngle = Pi / 10.0;
int32_t TemplateEditMode = ReadScrollLockState();
std::string OutputPortName = "NULL";
IPoint SortReferencePoint;
IPoint ToolAnchorPoint;
IPoint ToolCurrentPoint;
IPoint ToolDownPixel;
Matrice GlobalMatrix;

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view tail)
{
    if (text.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = text[text.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i])
            return false;
    }
    return true;
}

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
        if (!EndsWithNoCase(entry.path().filename().string(), "::scrolllock"))
            continue;
        std::ifstream brightness(entry.path() / "brightness");
        int value = 0;
        if (brightness >> value && value != 0)
            return 1;
    }
    return 0;
}
