#pragma once
// The pictures of a folder offered by the border and frame choosers: up to fifteen thumbnails,
// each with the path of its file, filled by SDoc::LoadFolderThumbnails and kept for one
// dialog only.

#include "platform/imaging/Bitmap.h"

#include <array>
#include <cstdint>
#include <string>

struct ThumbnailEntry {
    plat::imaging::Bitmap bitmap; // the thumbnail, or the picture itself when it is small
    std::string path;             // the file it came from
};

struct ThumbnailList {
    static constexpr int32_t Capacity = 15;
    std::array<ThumbnailEntry, Capacity> entries;
    int32_t count = 0;
    // The last entry filled by the load under way; -1 while none.
    int32_t loadIndex = -1;

    // Empties every entry.
    void Release()
    {
        for (ThumbnailEntry& entry : entries)
            entry = ThumbnailEntry{};
        count = 0;
        loadIndex = -1;
    }
};
