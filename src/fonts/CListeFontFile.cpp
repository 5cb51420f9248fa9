#include "fonts/CListeFontFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char EmptyLibrary[5] = {'1', 0, 0, 0, 0};
constexpr int64_t HeaderSize = 5;

int32_t Int32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return static_cast<int32_t>(value);
}

std::string FullPath(const std::string& name)
{
    std::error_code error;
    const fs::path full = fs::absolute(name, error);
    return error ? name : full.lexically_normal().string();
}

} // namespace

CListeFontFile::CListeFontFile() = default;
CListeFontFile::~CListeFontFile() = default;

bool CListeFontFile::Open(const std::string& libraryPath)
{
    std::error_code error;
    std::ifstream in(libraryPath, std::ios::binary);
    if (!in) {
        empty = true;
        if (!fs::exists(libraryPath, error)) {
            std::ofstream out(libraryPath, std::ios::binary | std::ios::trunc);
            if (out.write(EmptyLibrary, sizeof EmptyLibrary)) {
                out.close();
                path = FullPath(libraryPath);
                bytes_.assign(std::begin(EmptyLibrary), std::end(EmptyLibrary));
                kind = bytes_[0];
            }
        }
        return true;
    }
    path = FullPath(libraryPath);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int64_t length = FileLength();
    count = 0;
    entries.clear();
    empty = true;
    if (length < HeaderSize) {
        damaged_ = length != 0;
        return true;
    }
    kind = bytes_[0];
    const int32_t stored = Int32At(bytes_, 1);
    // The offset table must fit the file, and every entry must start after it and inside it.
    if (stored < 0 || HeaderSize + 4 * static_cast<int64_t>(stored) > length) {
        damaged_ = true;
        return true;
    }
    const int64_t firstEntry = HeaderSize + 4 * static_cast<int64_t>(stored);
    std::vector<Entry> table(static_cast<std::size_t>(stored));
    for (int32_t p = 0; p < stored; ++p) {
        const int32_t offset = Int32At(bytes_, static_cast<std::size_t>(HeaderSize + 4 * p));
        if (offset < firstEntry || offset >= length) {
            damaged_ = true;
            return true;
        }
        table[static_cast<std::size_t>(p)].index = p;
        table[static_cast<std::size_t>(p)].offset = offset;
    }
    for (std::size_t p = 0; p < table.size(); ++p) {
        const int64_t end = p + 1 < table.size() ? table[p + 1].offset : length;
        // Entries out of order give no negative size.
        table[p].size = static_cast<int32_t>(end > table[p].offset ? end - table[p].offset : 0);
        ReadName(table[p], table[p].name);
    }
    count = stored;
    empty = count == 0;
    entries = std::move(table);
    return true;
}

bool CListeFontFile::ReadAt(int64_t position, void* out, int64_t length) const
{
    if (position < 0 || length < 0 || position > FileLength() || length > FileLength() - position)
        return false;
    if (length > 0)
        std::memcpy(out, bytes_.data() + position, static_cast<std::size_t>(length));
    return true;
}

bool CListeFontFile::ReadName(const Entry& entry, std::string& name) const
{
    name.clear();
    int16_t sampleLength = 0;
    int16_t descriptionLength = 0;
    int64_t at = entry.offset;
    if (!ReadAt(at, &sampleLength, 2) || sampleLength < 0)
        return false;
    at += 2 + sampleLength;
    if (!ReadAt(at, &descriptionLength, 2) || descriptionLength < 0)
        return false;
    std::string description(static_cast<std::size_t>(descriptionLength), '\0');
    if (!ReadAt(at + 2, description.data(), descriptionLength))
        return false;
    // The text stops at its first zero byte, as a terminated buffer would.
    description.resize(std::strlen(description.c_str()));
    const std::size_t key = description.find("Police=");
    if (key == std::string::npos)
        return false;
    const std::size_t start = key + 7;
    const std::size_t comma = description.find(',', start);
    name = description.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    return true;
}

bool CListeFontFile::GetFontNames(std::vector<std::string>& names) const
{
    names.clear();
    if (empty)
        return false;
    for (const Entry& entry : entries) {
        std::string name;
        if (ReadName(entry, name))
            names.push_back(name);
    }
    return true;
}
