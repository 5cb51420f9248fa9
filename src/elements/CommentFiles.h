#pragma once
// The comment sound files of picture elements. Each element keeps its own copy in the media
// folder ("Media" under the program folder); names that come from documents and clipboard
// streams never lead anywhere else.

#include <cstdint>
#include <string>
#include <vector>

class SElem;

// The largest comment file a document or a copy may bring in.
constexpr uint32_t MaxCommentBytes = 64u << 20;

// The media folder: the program folder followed by "/Media".
std::string MediaFolder();
// True when the path names a plain file (not a link) directly inside the media folder.
bool IsInMediaFolder(const std::string& path);
// A free name in the media folder for a copy of the comment file `path` (its last name part,
// after either separator, numbered "name1.wav", "name2.wav"... while taken), the folder being
// made when missing. Empty for an empty path and for a name that is ".", ".." or holds
// control characters. `element` is not used.
std::string MakeMediaCommentPath(const SElem* element, const std::string& path);
// Copies the source file to the destination: 1 on success, or when both paths name the same
// file (compared without regard to case); 0 when either is empty or the copy fails, a failed
// copy leaving no destination behind.
int CopyFileIfDifferent(const std::string& source, const std::string& destination);
// Writes the bytes into a new file inside the media folder; false when the path is not directly
// inside it, a file of that name already exists, or the write fails (nothing is left behind).
bool CreateCommentFile(const std::string& path, const std::vector<uint8_t>& bytes);
