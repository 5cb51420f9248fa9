#pragma once
// Font signature libraries written for the tests with the program's own writer, in a folder
// of their own that goes away with the test.

#include "fonts/FontSignatureWriter.h"
#include "fonts/MatchingPolygone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fontlibtest {

class LibraryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("fontlib-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Save(const std::vector<uint8_t>& bytes, const std::string& name = "Data.fff")
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
};

// A closed path of `count` points around a square of side `side` (the last point repeats the
// first), stored with its kind and area.
inline SignaturePath SquarePath(int count, int16_t side, uint8_t kind = 1, int32_t area = 0)
{
    SignaturePath path;
    path.kind = kind;
    path.area = area;
    const int perSide = std::max(1, (count - 1) / 4);
    for (int k = 0; k < count - 1; ++k) {
        const int sideIndex = std::min(3, k / perSide);
        const int along = (k - sideIndex * perSide) * side / perSide;
        const int16_t x = static_cast<int16_t>(sideIndex == 0   ? along
                                               : sideIndex == 1 ? side
                                               : sideIndex == 2 ? side - along
                                                                : 0);
        const int16_t y = static_cast<int16_t>(sideIndex == 0   ? 0
                                               : sideIndex == 1 ? along
                                               : sideIndex == 2 ? side
                                                                : side - along);
        path.points.push_back({x, y});
    }
    if (count > 0)
        path.points.push_back(path.points.empty() ? std::array<int16_t, 2>{0, 0} : path.points.front());
    return path;
}

// A font whose every letter is `letter`.
inline FontSignature UniformFont(const std::string& name, const SignatureLetter& letter,
                                 int descriptionPad = 0)
{
    FontSignature font;
    font.description = FontDescription(name) + std::string(static_cast<std::size_t>(descriptionPad), ' ');
    font.letters.assign(62, letter);
    return font;
}

} // namespace fontlibtest
