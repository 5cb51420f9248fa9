#pragma once
// Metafiles offered by the desktop clipboard. Other programs offer them under several mime
// types; an enhanced metafile is preferred to a Windows one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::metafile {

enum class ClipboardMetafile {
    None,
    Enhanced, // an enhanced metafile
    Windows,  // only a Windows (old-style) metafile
};

// The mime types read, enhanced ones first.
const std::vector<std::string>& ClipboardEnhancedMetafileTypes();
const std::vector<std::string>& ClipboardWindowsMetafileTypes();

// What kind of metafile the clipboard offers; None without a clipboard.
ClipboardMetafile ClipboardOfferedMetafile();

// The bytes of the metafile the clipboard offers, an enhanced one when there is one; nothing
// when it offers none (or offers an empty one). Read them with Metafile::FromBytes.
std::optional<std::vector<uint8_t>> ReadClipboardMetafile();

} // namespace plat::metafile
