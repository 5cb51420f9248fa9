// Makes the stroke fonts the program ships from the Hershey fonts of Debian's
// hershey-fonts-data (/usr/share/hershey-fonts/*.jhf):
//   mkstrokefonts <folder of the .jhf files> <output folder>
// writes each face as a font file and its index, the display-name file WinFile.NAM and the
// notice that must travel with fonts made from the Hershey data. Codes 33..255 of the Windows
// code page; the accented letters are built from their plain letter and an accent. The
// template of new fonts stops at code 154: the font creation adds the codes after it.
//
// Units: one Hershey unit becomes 435 font units, so that the capitals (21 Hershey units from
// the baseline at y = 9 up to y = -12) are 9135 font units, three quarters of the 12192 units
// of one inch at unit scale. The glyph origin is (4064, 5473); a glyph starts at its left
// edge, and its advance width is its own width (the program adds its letter spacing).

#include "fonts/elements/StrokeFont.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t Scale = 435;
constexpr int32_t Baseline = 9;
constexpr int32_t FirstCode = 33;
constexpr int32_t LastCode = 255;
constexpr int32_t TemplateLastCode = 154;

struct HPoint {
    int32_t x = 0;
    int32_t y = 0; // Hershey units, y down
};
using Stroke = std::vector<HPoint>;

struct HGlyph {
    int32_t left = 0;
    int32_t right = 0;
    std::vector<Stroke> strokes;
};

// Reads a .jhf file: one glyph per record (number, vertex count, left and right bounds, then
// coordinate pairs as letters offset from 'R', " R" lifting the pen); a record longer than a
// line goes on over the next lines. The records are the codes 32..126 in order.
std::optional<std::vector<HGlyph>> ReadHershey(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::vector<HGlyph> glyphs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 10)
            continue;
        const int pairs = std::stoi(line.substr(5, 3));
        std::string data = line.substr(8);
        while (static_cast<int>(data.size()) < pairs * 2) {
            std::string more;
            if (!std::getline(in, more))
                return std::nullopt;
            data += more;
        }
        HGlyph glyph;
        glyph.left = data[0] - 'R';
        glyph.right = data[1] - 'R';
        Stroke stroke;
        for (int i = 1; i < pairs; ++i) {
            const char a = data[static_cast<std::size_t>(2 * i)];
            const char b = data[static_cast<std::size_t>(2 * i + 1)];
            if (a == ' ' && b == 'R') {
                if (!stroke.empty())
                    glyph.strokes.push_back(stroke);
                stroke.clear();
                continue;
            }
            stroke.push_back({a - 'R', b - 'R'});
        }
        if (!stroke.empty())
            glyph.strokes.push_back(stroke);
        glyphs.push_back(glyph);
    }
    if (glyphs.size() < 95)
        return std::nullopt;
    return glyphs;
}

// Accent shapes above (or, for the cedilla, below) a letter whose top is at `top` and whose
// middle is at `middle`, in Hershey units.
std::vector<Stroke> Accent(char kind, int32_t middle, int32_t top)
{
    const int32_t a = top - 2; // just above the letter
    switch (kind) {
    case '\'':
        return {{{middle - 1, a}, {middle + 2, a - 3}}};
    case '`':
        return {{{middle - 2, a - 3}, {middle + 1, a}}};
    case '^':
        return {{{middle - 3, a}, {middle, a - 3}, {middle + 3, a}}};
    case ':':
        return {{{middle - 2, a - 1}, {middle - 2, a - 2}}, {{middle + 2, a - 1}, {middle + 2, a - 2}}};
    case '~':
        return {{{middle - 3, a - 1}, {middle - 1, a - 3}, {middle + 1, a - 1}, {middle + 3, a - 3}}};
    case 'o':
        return {{{middle - 1, a - 3},
                 {middle + 1, a - 3},
                 {middle + 2, a - 2},
                 {middle + 1, a - 1},
                 {middle - 1, a - 1},
                 {middle - 2, a - 2},
                 {middle - 1, a - 3}}};
    case ',':
        return {{{middle, Baseline},
                 {middle + 2, Baseline + 2},
                 {middle, Baseline + 4},
                 {middle - 2, Baseline + 4}}};
    default:
        return {};
    }
}

struct Composite {
    int32_t code;
    char base;
    char accent;
};

// The accented letters of the Windows code page that the shipped faces carry.
constexpr Composite Composites[] = {
    {192, 'A', '`'},  {193, 'A', '\''}, {194, 'A', '^'},  {195, 'A', '~'},  {196, 'A', ':'},
    {197, 'A', 'o'},  {199, 'C', ','},  {200, 'E', '`'},  {201, 'E', '\''}, {202, 'E', '^'},
    {203, 'E', ':'},  {204, 'I', '`'},  {205, 'I', '\''}, {206, 'I', '^'},  {207, 'I', ':'},
    {209, 'N', '~'},  {210, 'O', '`'},  {211, 'O', '\''}, {212, 'O', '^'},  {213, 'O', '~'},
    {214, 'O', ':'},  {217, 'U', '`'},  {218, 'U', '\''}, {219, 'U', '^'},  {220, 'U', ':'},
    {221, 'Y', '\''}, {224, 'a', '`'},  {225, 'a', '\''}, {226, 'a', '^'},  {227, 'a', '~'},
    {228, 'a', ':'},  {229, 'a', 'o'},  {231, 'c', ','},  {232, 'e', '`'},  {233, 'e', '\''},
    {234, 'e', '^'},  {235, 'e', ':'},  {236, 'i', '`'},  {237, 'i', '\''}, {238, 'i', '^'},
    {239, 'i', ':'},  {241, 'n', '~'},  {242, 'o', '`'},  {243, 'o', '\''}, {244, 'o', '^'},
    {245, 'o', '~'},  {246, 'o', ':'},  {249, 'u', '`'},  {250, 'u', '\''}, {251, 'u', '^'},
    {252, 'u', ':'},  {253, 'y', '\''}, {255, 'y', ':'},
};

struct Extent {
    int32_t minX = 1000, maxX = -1000, minY = 1000;
};

Extent ExtentOf(const std::vector<Stroke>& strokes)
{
    Extent e;
    for (const Stroke& s : strokes)
        for (const HPoint& p : s) {
            e.minX = std::min(e.minX, p.x);
            e.maxX = std::max(e.maxX, p.x);
            e.minY = std::min(e.minY, p.y);
        }
    return e;
}

// The glyph words of strokes whose left edge is at `left`, and the advance width.
void Encode(const std::vector<Stroke>& strokes, int32_t left, std::vector<int16_t>& words)
{
    for (const Stroke& stroke : strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            words.push_back(i == 0 ? strokefont::Move : strokefont::Line);
            words.push_back(static_cast<int16_t>(strokefont::OriginX + (stroke[i].x - left) * Scale));
            words.push_back(static_cast<int16_t>(strokefont::OriginY + (Baseline - stroke[i].y) * Scale));
        }
    }
}

strokefont::FontImage MakeFont(const std::vector<HGlyph>& hershey, int32_t lastCode)
{
    strokefont::FontImage font;
    font.first = FirstCode;
    font.last = lastCode;
    const int32_t codes = lastCode - FirstCode + 1;
    font.widths.assign(static_cast<std::size_t>(codes), 0);
    font.kerning.assign(strokefont::KerningEntries, 0);
    font.glyphs.assign(static_cast<std::size_t>(codes), {});

    auto strokesOf = [&](int32_t code) -> const HGlyph& {
        return hershey[static_cast<std::size_t>(code - 32)];
    };
    auto store = [&](int32_t code, const std::vector<Stroke>& strokes, int32_t fallbackWidth) {
        const Extent e = ExtentOf(strokes);
        const auto slot = static_cast<std::size_t>(code - FirstCode);
        if (strokes.empty()) {
            font.widths[slot] = static_cast<int16_t>(fallbackWidth * Scale);
            return;
        }
        Encode(strokes, e.minX, font.glyphs[slot]);
        font.widths[slot] = static_cast<int16_t>((e.maxX - e.minX) * Scale);
    };
    for (int32_t code = FirstCode; code <= 126; ++code) {
        const HGlyph& g = strokesOf(code);
        store(code, g.strokes, g.right - g.left);
    }
    for (const Composite& c : Composites) {
        if (c.code > lastCode)
            continue;
        std::vector<Stroke> strokes = strokesOf(c.base).strokes;
        // The lower-case i loses its dot under an accent.
        if (c.base == 'i')
            std::erase_if(strokes, [](const Stroke& s) {
                return std::all_of(s.begin(), s.end(), [](const HPoint& p) { return p.y < -7; });
            });
        const Extent e = ExtentOf(strokes);
        const int32_t top = std::islower(static_cast<unsigned char>(c.base)) ? -5 : -12;
        for (const Stroke& s : Accent(c.accent, (e.minX + e.maxX) / 2, top))
            strokes.push_back(s);
        store(c.code, strokes, 0);
    }
    return font;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct Face {
    const char* source;  // .jhf file
    const char* file;    // font file name
    const char* display; // value in WinFile.NAM: the part before the first dot is shown
    int32_t last = LastCode;
};

constexpr Face Faces[] = {
    {"futural.jhf", "HELVE.VEX", "Helve.Simplex sans serif"},
    {"futural.jhf", "HelMe.Vex", "HelMe.Template of new fonts", TemplateLastCode},
    {"rowmans.jhf", "ROMAN.VEX", "Roman.Simplex serif"},
    {"rowmand.jhf", "ROMAND.VEX", "Roman double.Duplex serif"},
    {"scripts.jhf", "SCRIPT.VEX", "Script.Simplex script"},
    {"gothiceng.jhf", "GOTHIC.VEX", "Gothic.English gothic"},
};

constexpr const char* Notice =
    "The stroke fonts of this folder (HELVE.VEX, HelMe.Vex, ROMAN.VEX, ROMAND.VEX, SCRIPT.VEX,\n"
    "GOTHIC.VEX and their index files) are converted from the Hershey fonts as Debian's\n"
    "hershey-fonts-data package distributes them.\n"
    "\n"
    "- The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
    "  U. S. National Bureau of Standards.\n"
    "- The format of the Font data in this distribution was originally created by\n"
    "  James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821\n"
    "  (mit-eddie!ci-dandelion!hurt)\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mkstrokefonts <hershey font folder> <output folder>\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string target = argv[2];
    std::ostringstream names;
    names << "[FILE]\r\n";
    for (const Face& face : Faces) {
        const auto hershey = ReadHershey(source + "/" + face.source);
        if (!hershey) {
            std::cerr << "mkstrokefonts: cannot read " << source << "/" << face.source << "\n";
            return 1;
        }
        const strokefont::FontImage font = MakeFont(*hershey, face.last);
        const std::string path = target + "/" + face.file;
        if (!WriteBytes(path, strokefont::FontFileBytes(font)) ||
            !WriteBytes(strokefont::IndexFileName(path), strokefont::IndexFileBytes(font))) {
            std::cerr << "mkstrokefonts: cannot write " << path << "\n";
            return 1;
        }
        names << face.file << "=" << face.display << "\r\n";
    }
    const std::string nameText = names.str();
    if (!WriteBytes(target + "/WinFile.NAM", std::vector<uint8_t>(nameText.begin(), nameText.end())) ||
        !WriteBytes(target + "/HERSHEY-NOTICE.txt",
                    std::vector<uint8_t>(Notice, Notice + std::char_traits<char>::length(Notice)))) {
        std::cerr << "mkstrokefonts: cannot write the name file or the notice\n";
        return 1;
    }
    return 0;
}
