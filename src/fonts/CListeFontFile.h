#pragma once
// The font signature library: one file of entries, one entry per font, each holding the
// outlines of the sample letters that the font finder compares with the user's letter. The
// library is opened once, read into memory and indexed; readers of letter data read through
// ReadAt, which never reaches outside the file.

#include <cstdint>
#include <string>
#include <vector>

class CListeFontFile {
public:
    struct Entry {
        int32_t index = 0;  // position in the file's offset table
        int32_t offset = 0; // absolute byte position of the entry
        int32_t size = 0;   // bytes up to the next entry (the end of the file for the last)
        std::string name;   // the "Police=" value of the description; empty without one
    };

    CListeFontFile();
    virtual ~CListeFontFile();
    CListeFontFile(const CListeFontFile&) = delete;
    CListeFontFile& operator=(const CListeFontFile&) = delete;

    // Opens and indexes the library; a library that does not exist is created empty there.
    // A damaged library (a count or an offset that does not fit the file) reads as empty, and
    // an entry whose header does not fit keeps no name. Always true.
    bool Open(const std::string& libraryPath);
    int32_t GetCount() const { return count; }
    // The names of the entries that have one, in entry order; false for an empty library.
    bool GetFontNames(std::vector<std::string>& names) const;
    // Copies `length` bytes from `position` into `out`; false, with nothing read, when that
    // would reach outside the file.
    bool ReadAt(int64_t position, void* out, int64_t length) const;
    int64_t FileLength() const { return static_cast<int64_t>(bytes_.size()); }
    // Whether the file did not hold together (it was then taken as empty).
    bool IsDamaged() const { return damaged_; }

    std::string path;
    bool empty = true;
    int32_t count = 0;
    std::vector<Entry> entries;
    uint8_t kind = 0;

private:
    bool ReadName(const Entry& entry, std::string& name) const;

    std::vector<uint8_t> bytes_;
    bool damaged_ = false;
};
