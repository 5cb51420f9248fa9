#pragma once
// The desktop clipboard as the program's own data formats use it: bytes under a mime type.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::system {

// Empties the clipboard. False when there is no clipboard (no application object).
bool ClearClipboard();
// Empties the clipboard only while this program owns its content; false otherwise, and the
// content another program put there stays.
bool ClearOwnClipboard();
// Replaces the clipboard's content by `bytes` under the one mime type. False when there is no
// clipboard.
bool SetClipboardData(const std::string& mimeType, const std::vector<uint8_t>& bytes);
// Whether the clipboard offers the mime type.
bool ClipboardHasData(const std::string& mimeType);
// The bytes the clipboard holds under the mime type; nothing when it offers none.
std::optional<std::vector<uint8_t>> GetClipboardData(const std::string& mimeType);

} // namespace plat::system
