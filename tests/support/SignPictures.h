#pragma once
// Pictures of the kinds a sign shop exports, built the same on every machine (only the raw
// output of std::mt19937 is used, never a distribution): flat sign graphics, photographs and
// noise, each with an alpha plane that suits it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

enum class SignPictureKind { Flat, Photo, Noise };

struct SignPicture {
    uint32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;   // width x 3 x height, top row first
    std::vector<uint8_t> alpha; // width x height
};

inline SignPicture MakeSignPicture(SignPictureKind kind, uint32_t width, int32_t height, uint32_t seed = 2026)
{
    SignPicture picture{width, height, std::vector<uint8_t>(std::size_t(width) * 3 * height),
                        std::vector<uint8_t>(std::size_t(width) * height)};
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* pixel = &picture.rgb[(std::size_t(y) * width + x) * 3];
            uint8_t& alpha = picture.alpha[std::size_t(y) * width + x];
            switch (kind) {
            case SignPictureKind::Flat: {
                // A white panel with a red border, two blue bars and a row of dark letters
                // blocks; the alpha is opaque on the panel and clear around it.
                const bool border =
                    x < width / 20 || x >= width - width / 20 || y < height / 20 || y >= height - height / 20;
                const bool bar =
                    (y > height / 4 && y < height / 3) || (y > 2 * height / 3 && y < 3 * height / 4);
                const bool letter = y > height / 2 - height / 12 && y < height / 2 + height / 12 &&
                                    (x / (width / 30 + 1)) % 2 == 0 && x > width / 8 && x < width - width / 8;
                uint8_t r = 255, g = 255, b = 255;
                if (border)
                    r = 200, g = 16, b = 32;
                else if (letter)
                    r = 20, g = 20, b = 24;
                else if (bar)
                    r = 0, g = 70, b = 160;
                pixel[0] = r, pixel[1] = g, pixel[2] = b;
                alpha = (x < width / 40 || y < height / 40) ? 0 : 255;
                break;
            }
            case SignPictureKind::Photo: {
                // Smooth shading, hard-edged shapes and a little sensor noise; a soft vignette
                // as the alpha.
                const double shade = 90.0 * std::sin(x / 310.0) * std::cos(y / 260.0) + 0.02 * (x + y);
                const bool inShape =
                    (x / 500 + y / 400) % 3 == 0 && std::hypot(x % 500 - 250.0, y % 400 - 200.0) < 170;
                for (int c = 0; c < 3; ++c) {
                    double value = inShape ? 40.0 + 60.0 * c : 110.0 + shade + 25.0 * c * std::sin(y / 90.0);
                    value += double(random() % 7) - 3.0;
                    pixel[c] = uint8_t(std::clamp(value, 0.0, 255.0));
                }
                const double dx = (x - width / 2.0) / width, dy = (y - height / 2.0) / height;
                alpha = uint8_t(std::clamp(255.0 - 600.0 * (dx * dx + dy * dy), 0.0, 255.0));
                break;
            }
            case SignPictureKind::Noise:
                for (int c = 0; c < 3; ++c)
                    pixel[c] = uint8_t(random());
                alpha = uint8_t(random());
                break;
            }
        }
    return picture;
}
