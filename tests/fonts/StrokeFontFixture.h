/*
 * Builds stroke fonts in memory and writes each as a pair, a font file and its index file, into a
 * folder held by the fixture. MakeImage makes the glyphs, FontBytes and IndexBytes turn an image
 * into file contents, and the Write overloads store them and return the font's path for loading. A
 * test that wants an unusual font changes the image before the bytes are made, or the bytes before
 * they are written.
 */
#pragma once
// A stroke-font folder of the test's own, and synthetic stroke fonts written by our writer:
// every code c has the glyph "move (c, 5473), line (c + 1000, 5473 + 2000)" and the width
// 1000 + c.

#include "fonts/elements/StrokeFont.h"
#include "support/StrokeFontFolderScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class SyntheticStrokeFont : public ::testing::Test {
protected:
    static strokefont::FontImage MakeImage(int32_t first, int32_t last)
    {
        strokefont::FontImage image;
        image.first = strokefont::CorrectFirstCode(static_cast<int16_t>(first));
        image.last = strokefont::CorrectLastCode(static_cast<int16_t>(last));
        // Runs over the corrected codes: header words -40 and 155 give the 116 glyphs of 40 to
        // 155.
        for (int32_t c = image.first; c <= image.last; ++c) {
            image.widths.push_back(static_cast<int16_t>(1000 + c));
            image.glyphs.push_back({strokefont::Move, static_cast<int16_t>(c), 5473, strokefont::Line,
                                    static_cast<int16_t>(c + 1000), 7473});
        }
        // The raw header words go back in only after the loop, so the file holds the -40 that the
        // reader has to correct.
        image.first = first;
        image.last = last;
        return image;
    }
    static std::vector<uint8_t> FontBytes(const strokefont::FontImage& image)
    {
        return strokefont::FontFileBytes(image);
    }
    static std::vector<uint8_t> IndexBytes(const strokefont::FontImage& image)
    {
        return strokefont::IndexFileBytes(image);
    }
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> MakeFont(int32_t first, int32_t last)
    {
        const strokefont::FontImage image = MakeImage(first, last);
        return {FontBytes(image), IndexBytes(image)};
    }
    std::string Write(const std::string& name,
                      const std::pair<std::vector<uint8_t>, std::vector<uint8_t>>& files)
    {
        return Write(name, files.first, files.second);
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& font,
                      const std::vector<uint8_t>& index)
    {
        const std::string path = folder.path + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
        // An index file is created even from empty bytes, so a test that needs it missing must
        // remove it.
        std::ofstream(strokefont::IndexFileName(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
        return path;
    }

    StrokeFontFolderScope folder;
};
