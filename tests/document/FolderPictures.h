#pragma once
// Pictures written into a folder for the thumbnail list's tests.

#include "platform/imaging/ImageFile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace folder_pictures {

namespace imaging = plat::imaging;

// A picture of one colour written as a PNG file in the folder.
inline void WritePicture(const TestFolder& folder, const std::string& name, int32_t width, int32_t height,
                  plat::gdi::Color colour = plat::gdi::MakeColor(200, 40, 10))
{
    imaging::Bitmap picture;
    ASSERT_EQ(imaging::CreateBitmap(picture, width, height, 24), imaging::status::Success);
    imaging::FillBitmap(picture, colour);
    ASSERT_EQ(imaging::SaveFile((folder / name).string(), picture, imaging::format::Png, 24, 0),
              imaging::status::Success);
}

} // namespace folder_pictures
