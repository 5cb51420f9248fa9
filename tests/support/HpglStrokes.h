#pragma once

// A small reader of HP-GL streams for the cut tests, after the language's definition: the
// pen-down strokes of a stream, each beginning where the pen goes down (PD) and holding the
// points plotted (PD, PA, PR with their coordinates, absolute or relative) until the pen goes
// up (PU, IN). Arc commands are not followed: meeting one fails the test.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace hpgl_test {

using Point = std::pair<double, double>;
using Stroke = std::vector<Point>;

inline std::vector<Stroke> PenDownStrokes(const std::string& stream)
{
    std::vector<Stroke> strokes;
    bool down = false, absolute = true;
    double x = 0.0, y = 0.0;
    std::size_t i = 0;
    while (i < stream.size()) {
        while (i < stream.size() && !std::isalpha(static_cast<unsigned char>(stream[i])))
            ++i;
        if (i + 1 >= stream.size())
            break;
        const std::string mnemonic{static_cast<char>(std::toupper(stream[i])),
                                   static_cast<char>(std::toupper(stream[i + 1]))};
        i += 2;
        std::vector<double> numbers;
        while (i < stream.size() && stream[i] != ';' && !std::isalpha(static_cast<unsigned char>(stream[i]))) {
            if (std::isdigit(static_cast<unsigned char>(stream[i])) || stream[i] == '-' || stream[i] == '+' ||
                stream[i] == '.') {
                char* end = nullptr;
                numbers.push_back(std::strtod(stream.c_str() + i, &end));
                i = static_cast<std::size_t>(end - stream.c_str());
            } else {
                ++i;
            }
        }
        if (mnemonic == "IN" || mnemonic == "PU") {
            down = false;
            if (mnemonic == "IN")
                absolute = true;
        }
        if (mnemonic == "AA" || mnemonic == "AR" || mnemonic == "CI")
            ADD_FAILURE() << "arc command " << mnemonic << ": this reader does not follow arcs";
        if (mnemonic == "PA")
            absolute = true;
        if (mnemonic == "PR")
            absolute = false;
        if (mnemonic == "PD" && !down) {
            down = true;
            strokes.push_back({{x, y}});
        }
        if (mnemonic == "PU" || mnemonic == "PD" || mnemonic == "PA" || mnemonic == "PR")
            for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) {
                x = absolute ? numbers[k] : x + numbers[k];
                y = absolute ? numbers[k + 1] : y + numbers[k + 1];
                if (down)
                    strokes.back().push_back({x, y});
            }
    }
    return strokes;
}

// Every point of the pen-down strokes, in order.
inline std::vector<Point> PenDownPoints(const std::string& stream)
{
    std::vector<Point> points;
    for (const Stroke& stroke : PenDownStrokes(stream))
        points.insert(points.end(), stroke.begin(), stroke.end());
    return points;
}

} // namespace hpgl_test
