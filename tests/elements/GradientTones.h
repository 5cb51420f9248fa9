#pragma once
// The gradient tests' colours read back: red to blue stops, the tone of a pixel, the first and
// last gradient columns of a picture, a PDF page rendered by pdftoppm, and shapes given the red
// to blue gradient.

#include "GroupTestSupport.h"

#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gradient_test {

constexpr plat::gdi::Color Grey = plat::gdi::MakeColor(128, 128, 128);
constexpr plat::gdi::Color PureRed = plat::gdi::MakeColor(255, 0, 0);
constexpr plat::gdi::Color PureBlue = plat::gdi::MakeColor(0, 0, 255);

// 'r' or 'b' for the stronger of red and blue, '-' for the grey canvas, '?' otherwise.
inline char Tone(plat::gdi::Color c)
{
    const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
    if (r == 128 && g == 128 && b == 128)
        return '-';
    if (r > b + 60)
        return 'r';
    if (b > r + 60)
        return 'b';
    return '?';
}

inline std::vector<SGradient::ColorDisplay> RedToBlue()
{
    return {{0.0, PureRed, 0}, {100.0, PureBlue, 0}};
}

inline QImage RenderPdf(const std::filesystem::path& pdf)
{
    const std::filesystem::path prefix = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -r 100 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                                prefix.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(prefix.string() + ".png"));
}

// The first and the last column of the picture that show the gradient, with their tones.
inline std::pair<char, char> EndTones(const std::function<plat::gdi::Color(int, int)>& pixel, int width, int height)
{
    int first = -1, last = -1;
    char firstTone = ' ', lastTone = ' ';
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const char tone = Tone(pixel(x, y));
            if (tone != 'r' && tone != 'b')
                continue;
            if (first < 0) {
                first = x;
                firstTone = tone;
            }
            if (x > last) {
                last = x;
                lastTone = tone;
            }
        }
    return {firstTone, lastTone};
}

} // namespace gradient_test

// Shapes given the red to blue gradient at an angle.
class GradientShapes : public GroupSettings {
protected:
    static void GiveGradient(EShape& shape, int32_t angle)
    {
        // A thin pen, so that the fill shows next to the outline.
        shape.m_pen = {plat::gdi::pen::Solid, 1, 0, plat::gdi::MakeColor(0, 128, 0)};
        shape.m_gradient = std::make_unique<SGradient>();
        shape.m_gradient->stops = gradient_test::RedToBlue();
        shape.m_gradient->angle = angle;
        shape.m_gradientFlag = 1;
    }
};
