#pragma once
// The comment sound files of picture elements. Each element keeps its own copy in the media
// folder ("Media" under the program folder); names that come from documents and clipboard
// streams never lead anywhere else.

#include <cstdint>
#include <string>
#include <vector>

// The largest comment file a document or a copy may bring in.
constexpr uint32_t MaxCommentBytes = 64u << 20;

// MediaFolder, IsDirectlyInMediaFolder, MakeMediaCommentPath and CopyFileIfDifferent are
// declared with the bitmap element (elements/EBitmap.h). MakeMediaCommentPath keeps only the
// last name part of the path (after either separator), numbered "name1.wav", "name2.wav"...
// while taken, and refuses (empty result) a name that is ".", ".." or holds control
// characters. CopyFileIfDifferent leaves no destination behind when the copy fails.
// Writes the bytes into a new file inside the media folder; false when the path is not directly
// inside it, a file of that name already exists, or the write fails (nothing is left behind).
bool CreateCommentFile(const std::string& path, const std::vector<uint8_t>& bytes);
