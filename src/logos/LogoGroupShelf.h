#pragma once
// The logo library's group operations that the view's filing of a folder needs, without the
// library window: a new numbered group file in the collection folder, and the drawing's
// selection appended to the current group as one logo.

#include <cstdint>
#include <string>
#include <vector>

class SDoc;

class LogoGroupShelf {
public:
    explicit LogoGroupShelf(std::string folder);

    // An empty group file named after `name`, numbered from 1 until the name is free
    // (name1.pic, name2.pic, ...) when `numbered`; it becomes the current group and its file
    // name is kept as the last group made ("NomGroupePic", "Dir"). False when no file could be
    // made (the current group is then unchanged).
    bool CreateGroup(const std::string& name, int32_t kind, bool numbered);
    // Appends the selected live elements of the document as one logo with its keywords and
    // rewrites the group file whole. The file's length before the append; -1 when there is no
    // current group, nothing is selected or the file could not be rewritten (it is then left
    // as it was).
    int64_t AddToGroup(SDoc& doc, const std::vector<std::string>& keywords, int32_t kind);
    // The current group file's full path; empty before the first group.
    std::string GetGroupFilePath() const;

private:
    std::string folder_;
    std::string groupFile_;
};
