#include "fonts/elements/StrokeFontInstall.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace strokefont {

namespace fs = std::filesystem;

void PutInt16(std::vector<uint8_t>& out, int32_t value)
{
    const auto word = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(word & 0xFF));
    out.push_back(static_cast<uint8_t>(word >> 8));
}

void PutInt32(std::vector<uint8_t>& out, int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((word >> shift) & 0xFF));
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    std::size_t written = 0;
    bool good = true;
    while (written < bytes.size()) {
        const ssize_t step = ::write(file, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            good = false;
            break;
        }
        written += static_cast<std::size_t>(step);
    }
    // A full disk may only show when the data is flushed or the file closed.
    if (good && ::fsync(file) != 0)
        good = false;
    if (::close(file) != 0)
        good = false;
    if (!good) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return good;
}

bool InstallFontFiles(const std::string& newFont, const std::string& newIndex, const std::string& font,
                      const std::string& index)
{
    std::error_code error, ignored;
    auto discardNew = [&] {
        fs::remove(newFont, ignored);
        fs::remove(newIndex, ignored);
    };
    // The old index is kept under a second name until the font file is in place, so that it
    // can be put back when the font file cannot be.
    const std::string kept = index + ".old";
    fs::remove(kept, ignored);
    fs::create_hard_link(index, kept, error);
    if (error) {
        error.clear();
        fs::copy_file(index, kept, fs::copy_options::overwrite_existing, error);
    }
    if (error) {
        fs::remove(kept, ignored);
        discardNew();
        return false;
    }
    fs::rename(newIndex, index, error);
    if (error) {
        fs::remove(kept, ignored);
        discardNew();
        return false;
    }
    fs::rename(newFont, font, error);
    if (error) {
        fs::rename(kept, index, ignored);
        discardNew();
        return false;
    }
    fs::remove(kept, ignored);
    return true;
}

} // namespace strokefont
