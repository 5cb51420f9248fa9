#pragma once
// Pictures as GraphicsMagick decodes them, for comparing pixel for pixel: the file converted by
// `gm convert` to a PAM file (netpbm's arbitrary map: a "P7" header of WIDTH, HEIGHT, DEPTH,
// MAXVAL and TUPLTYPE lines ended by ENDHDR, then the rows top first, one byte a sample at a
// MAXVAL of 255), read after netpbm's definition of the format.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct NetpbmPicture {
    int width = 0;
    int height = 0;
    int depth = 0;             // samples a pixel: 1 grey, 2 grey and alpha, 3 RGB, 4 RGB and alpha
    std::vector<uint8_t> data; // rows top first, `depth` bytes a pixel

    // Red, green, blue and alpha of a pixel (alpha 255 for a picture without it).
    void Rgba(int x, int y, uint8_t out[4]) const
    {
        const uint8_t* p = &data[(static_cast<std::size_t>(y) * width + x) * depth];
        const bool grey = depth <= 2;
        out[0] = p[0];
        out[1] = grey ? p[0] : p[1];
        out[2] = grey ? p[0] : p[2];
        out[3] = depth == 2 ? p[1] : depth == 4 ? p[3] : 255;
    }
};

inline std::optional<NetpbmPicture> ReadPam(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t end = bytes.find("ENDHDR\n");
    if (bytes.compare(0, 3, "P7\n") != 0 || end == std::string::npos)
        return std::nullopt;
    std::istringstream header(bytes.substr(3, end - 3));
    NetpbmPicture picture;
    int maxval = 0;
    for (std::string key; header >> key;) {
        if (key == "WIDTH")
            header >> picture.width;
        else if (key == "HEIGHT")
            header >> picture.height;
        else if (key == "DEPTH")
            header >> picture.depth;
        else if (key == "MAXVAL")
            header >> maxval;
        else
            header.ignore(1 << 20, '\n');
    }
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * picture.depth;
    if (maxval != 255 || picture.depth < 1 || picture.depth > 4 || bytes.size() - (end + 7) < size)
        return std::nullopt;
    picture.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end + 7),
                        bytes.begin() + static_cast<std::ptrdiff_t>(end + 7 + size));
    return picture;
}

// The picture file as GraphicsMagick decodes it, at 8 bits a sample; nothing when it cannot.
inline std::optional<NetpbmPicture> DecodeWithGraphicsMagick(const std::string& file, const std::string& pamPath)
{
    const std::string command = "gm convert '" + file + "' -depth 8 'PAM:" + pamPath + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return ReadPam(pamPath);
}
