#pragma once
// Readers of what a cutter receives, each written from its language's published definition
// (not from the program's writer): they turn the bytes into the runs the tool cut, in
// document units (1/10000 inch, y up). HP-GL and its relatives are replayed by hp2xx; DMPL,
// GP-GL and G-code by the small readers below. A reader that meets a command it does not know
// says so in `error`: a cutter would not know it either.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace cut_read {

struct Point {
    double x = 0, y = 0;
};

// What the tool did: each run is one stretch with the tool down, from where it went down.
struct Reading {
    std::vector<std::vector<Point>> runs;
    std::string error;
    // One step of the machine in document units.
    double step = 0;
};

// Collects the runs while a reader walks the commands.
class Tracer {
public:
    explicit Tracer(Reading& out) : out_(out) {}
    void MoveTo(Point p)
    {
        at_ = p;
        down_ = false;
    }
    void DrawTo(Point p)
    {
        if (!down_)
            out_.runs.push_back({at_});
        down_ = true;
        out_.runs.back().push_back(p);
        at_ = p;
    }
    Point At() const { return at_; }

private:
    Reading& out_;
    Point at_;
    bool down_ = false;
};

inline double Number(const std::string& text, std::size_t& i)
{
    const char* begin = text.c_str() + i;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    i += static_cast<std::size_t>(end - begin);
    return value;
}

inline bool StartsNumber(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// HP-GL (and CAMM-GL, its Roland dialect) as hp2xx plays it: hp2xx writes the plot back as
// absolute HP-GL at true size, which is read here. Plotter units are 0.025 mm.
inline Reading ReplayWithHp2xx(const std::string& bytes, const std::filesystem::path& folder)
{
    Reading reading;
    reading.step = 10000 / 1016.0;
    const auto in = folder / "received.plt";
    const auto out = folder / "replayed.hpgl";
    // A plotter starts at its origin. hp2xx starts a plot whose first moves are relative at a
    // point of its own (pi, pi): the origin is said to it after the initialisation.
    std::string plot = bytes;
    if (const std::size_t start = plot.find("IN;"); start != std::string::npos)
        plot.insert(start + 3, "PA;PU0,0;");
    std::ofstream(in, std::ios::binary) << plot;
    std::filesystem::remove(out);
    // hp2xx keeps file names in short buffers: it is given names in its own folder.
    const std::string command = "cd '" + folder.string() +
                                "' && hp2xx -q -t -m hpgl -x 0 -X 400000 -y 0 -Y 400000 -f replayed.hpgl "
                                "received.plt > hp2xx.log 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0 || !std::filesystem::exists(out)) {
        std::ifstream log(folder / "hp2xx.log");
        reading.error = "hp2xx failed (" + std::to_string(status) + "): " +
                        std::string(std::istreambuf_iterator<char>(log), {});
        return reading;
    }
    std::ifstream file(out, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    Tracer tracer(reading);
    std::stringstream commands(text);
    std::string c;
    const double unit = reading.step;
    while (std::getline(commands, c, ';')) {
        if (c.size() < 2)
            continue;
        const std::string name = c.substr(0, 2);
        if (name != "PU" && name != "PD")
            continue;
        std::size_t i = 2;
        while (i < c.size()) {
            const double x = Number(c, i);
            if (i < c.size() && c[i] == ',')
                ++i;
            const double y = Number(c, i);
            if (i < c.size() && c[i] == ',')
                ++i;
            const Point p{x * unit, y * unit};
            name == "PU" ? tracer.MoveTo(p) : tracer.DrawTo(p);
        }
    }
    return reading;
}

// DMPL (Houston Instrument): ";:" enters the language, "H" homes with the pen up, "A" and "R"
// choose absolute or relative coordinates, "U" and "D" lift and lower the pen and may be
// followed by x,y pairs to go to, "EC" sets the step ("1" 0.001 in, "5" 0.005 in, "N" 0.025
// mm, "M" 0.1 mm), "L" the line type, "V" the speed, "P" the pen, "@" ends the plot. Cutters
// add "F" with a number, the material feed.
inline Reading ReadDmpl(const std::string& text)
{
    Reading reading;
    Tracer tracer(reading);
    double step = 10000 / 1000.0 * 1.0; // until EC: 0.001 inch
    bool relative = false, down = false;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\r' || text[i] == '\n'))
            ++i;
    };
    auto pairs = [&] {
        for (;;) {
            skipSpace();
            if (i >= text.size() || !StartsNumber(text[i]))
                return;
            const double x = Number(text, i);
            skipSpace();
            const double y = Number(text, i);
            Point p{x * step, y * step};
            if (relative)
                p = {tracer.At().x + p.x, tracer.At().y + p.y};
            down ? tracer.DrawTo(p) : tracer.MoveTo(p);
        }
    };
    while (i < text.size() && reading.error.empty()) {
        skipSpace();
        if (i >= text.size())
            break;
        const char c = text[i++];
        switch (c) {
        case ';':
            if (i < text.size() && text[i] == ':')
                ++i;
            break;
        case 'H':
            down = false;
            tracer.MoveTo({0, 0});
            break;
        case 'A':
            relative = false;
            break;
        case 'R':
            relative = true;
            break;
        case 'U':
        case 'D':
            down = c == 'D';
            pairs();
            break;
        case 'E':
            if (i + 1 < text.size() && text[i] == 'C') {
                const char size = text[i + 1];
                i += 2;
                step = size == '1'   ? 10.0
                       : size == '5' ? 50.0
                       : size == 'N' ? 0.025 / 25.4 * 10000
                       : size == 'M' ? 0.1 / 25.4 * 10000
                                     : 0.0;
                if (step == 0)
                    reading.error = "unknown step size";
            } else {
                reading.error = "E without C";
            }
            break;
        case 'L':
        case 'V':
        case 'P':
        case 'F':
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
            break;
        case '@':
            break;
        default:
            reading.error = std::string("unknown command ") + c;
        }
    }
    reading.step = step;
    return reading;
}

// GP-GL (Graphtec): a command is one or two letters (or "!") followed by its numbers separated
// by commas, ended by a terminator (ETX, CR or LF) or by the next command. "H" homes, "M" and
// "D" move and draw to absolute points, "O" and "E" move and draw by relative amounts, "FX" is
// the force, "!" the speed, "J" the pen, "SO" the origin. 20 steps a millimetre.
inline Reading ReadGpgl(const std::string& text)
{
    Reading reading;
    reading.step = 0.05 / 25.4 * 10000;
    Tracer tracer(reading);
    std::size_t i = 0;
    while (i < text.size() && reading.error.empty()) {
        const char c = text[i];
        if (c == '\x03' || c == '\r' || c == '\n' || c == ',' || c == ' ') {
            ++i;
            continue;
        }
        std::string name(1, c);
        ++i;
        if (i < text.size() && std::isupper(static_cast<unsigned char>(text[i])) &&
            (name + text[i] == "FX" || name + text[i] == "SO"))
            name += text[i++];
        std::vector<double> numbers;
        for (;;) {
            while (i < text.size() && (text[i] == ',' || text[i] == ' '))
                ++i;
            if (i >= text.size() || !StartsNumber(text[i]))
                break;
            numbers.push_back(Number(text, i));
        }
        const double s = reading.step;
        if (name == "H") {
            tracer.MoveTo({0, 0});
        } else if (name == "M" || name == "D" || name == "O" || name == "E") {
            if (numbers.size() % 2 != 0 || numbers.empty() || ((name == "M" || name == "O") && numbers.size() != 2)) {
                reading.error = "bad coordinates for " + name;
                break;
            }
            for (std::size_t k = 0; k < numbers.size(); k += 2) {
                Point p{numbers[k] * s, numbers[k + 1] * s};
                if (name == "O" || name == "E")
                    p = {tracer.At().x + p.x, tracer.At().y + p.y};
                (name == "M" || name == "O") ? tracer.MoveTo(p) : tracer.DrawTo(p);
            }
        } else if (name == "FX" || name == "!" || name == "J" || name == "SO") {
        } else {
            reading.error = "unknown command " + name;
        }
    }
    return reading;
}

// G-code as a milling controller reads it: one block a line, words of a letter and a number;
// G00 rapid, G01 straight feed, G02 and G03 clockwise and counter-clockwise arcs with I and J
// the centre's offset from the start, G20 inches, G21 millimetres, G90 absolute and G91
// relative end points, F feed, M30 program end. The tool cuts where it moves below Z 0.
inline Reading ReadGcode(const std::string& text)
{
    Reading reading;
    Tracer tracer(reading);
    double scale = 0; // document units per program unit: set by G20 or G21
    bool relative = false;
    int motion = 0;
    double x = 0, y = 0, z = 0;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && reading.error.empty()) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        struct Word {
            char letter;
            double value;
        };
        std::vector<Word> words;
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
            if (c == ' ') {
                ++i;
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(c))) {
                reading.error = "not a word: " + line;
                break;
            }
            ++i;
            const std::size_t before = i;
            const double value = Number(line, i);
            if (i == before) {
                reading.error = "word without a number: " + line;
                break;
            }
            words.push_back({c, value});
        }
        bool hasX = false, hasY = false, hasZ = false, moves = false;
        double nx = 0, ny = 0, nz = 0, ci = 0, cj = 0;
        for (const Word& w : words) {
            switch (w.letter) {
            case 'G': {
                const int g = static_cast<int>(w.value);
                if (g >= 0 && g <= 3)
                    motion = g, moves = true;
                else if (g == 20)
                    scale = 10000;
                else if (g == 21)
                    scale = 10000 / 25.4;
                else if (g == 90 || g == 91)
                    relative = g == 91;
                else if (g != 17 && g != 94)
                    reading.error = "unknown G" + std::to_string(g);
                break;
            }
            case 'X': hasX = true, nx = w.value; break;
            case 'Y': hasY = true, ny = w.value; break;
            case 'Z': hasZ = true, nz = w.value; break;
            case 'I': ci = w.value; break;
            case 'J': cj = w.value; break;
            case 'F': break;
            case 'M':
                if (w.value != 30 && w.value != 2 && w.value != 3 && w.value != 5)
                    reading.error = "unknown M";
                break;
            default: reading.error = std::string("unknown word ") + w.letter;
            }
        }
        if (!(hasX || hasY || hasZ))
            continue;
        if (scale == 0) {
            reading.error = "a move before G20 or G21";
            break;
        }
        (void)moves;
        const double sx = x, sy = y;
        if (hasX)
            x = relative ? x + nx : nx;
        if (hasY)
            y = relative ? y + ny : ny;
        if (hasZ)
            z = relative ? z + nz : nz;
        const bool cutting = motion != 0 && z <= 0;
        const Point to{x * scale, y * scale};
        if (!(hasX || hasY))
            continue;
        if (!cutting) {
            tracer.MoveTo(to);
            continue;
        }
        if (motion == 1) {
            tracer.DrawTo(to);
            continue;
        }
        // An arc: points every degree round the centre, from the start to the end.
        const double cx = sx + ci, cy = sy + cj;
        const double r = std::hypot(sx - cx, sy - cy);
        if (std::fabs(std::hypot(x - cx, y - cy) - r) > 0.002) {
            reading.error = "arc end off its circle: " + line;
            break;
        }
        const double a0 = std::atan2(sy - cy, sx - cx);
        double a1 = std::atan2(y - cy, x - cx);
        if (motion == 3 && a1 <= a0)
            a1 += 2 * std::numbers::pi;
        if (motion == 2 && a1 >= a0)
            a1 -= 2 * std::numbers::pi;
        const int n = std::max(2, static_cast<int>(std::fabs(a1 - a0) * 180 / std::numbers::pi));
        for (int k = 1; k <= n; ++k) {
            const double a = a0 + (a1 - a0) * k / n;
            tracer.DrawTo({(cx + r * std::cos(a)) * scale, (cy + r * std::sin(a)) * scale});
        }
    }
    reading.step = scale == 10000 ? 10.0 : 0.01 / 25.4 * 10000;
    return reading;
}

} // namespace cut_read
