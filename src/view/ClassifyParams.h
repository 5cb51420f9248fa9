#pragma once
// The values of one run that files a folder of logos into numbered logo groups.

#include <cstdint>
#include <string>

struct ClassifyParams {
    bool convertToBlackAndWhite = false; // pictures go to 1 bit per pixel before tracing
    int32_t interpolation = 0;           // pictures are resampled by this factor when 2 or more
    std::string startGroupName;          // stem of the group file names
    bool vectorize = false;              // pictures are traced into paths
    std::string keyword1;
    std::string keyword2;
    int32_t groupSizeLimit = 0; // bytes: a group past it makes the run start the next one
    std::string copyright;
    bool namesAsTitles = false; // the file name becomes the first keyword of EPS and AI logos
};
