#include "fonts/FontSignatureWriter.h"

#include "fonts/MatchingPolygone.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

void Put16(std::vector<uint8_t>& out, int32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((bits >> shift) & 0xFF));
}

void Set32(std::vector<uint8_t>& out, std::size_t at, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>((bits >> (8 * k)) & 0xFF);
}

std::vector<uint8_t> EncodeLetter(const SignatureLetter& letter)
{
    std::vector<uint8_t> out;
    Put16(out, static_cast<int32_t>(letter.size()));
    for (const SignaturePath& path : letter) {
        out.push_back(path.kind);
        Put32(out, path.area);
        for (int16_t side : path.box)
            Put16(out, side);
        Put16(out, static_cast<int32_t>(path.points.size()));
    }
    for (const SignaturePath& path : letter)
        for (const auto& point : path.points) {
            Put16(out, point[0]);
            Put16(out, point[1]);
        }
    return out;
}

} // namespace

std::string FontDescription(const std::string& font, const std::string& seller, const std::string& web,
                            const std::string& price)
{
    std::string text;
    if (!font.empty())
        text += "Police=" + font + ",";
    if (!seller.empty())
        text += "Revendeur=" + seller + ",";
    if (!web.empty())
        text += "Web=" + web + ",";
    if (!price.empty())
        text += "Prix=$" + price;
    return text;
}

std::vector<uint8_t> EncodeFontEntry(const FontSignature& font)
{
    const std::string& samples = MatchingPolygone::SampleSet;
    std::vector<uint8_t> out;
    Put16(out, static_cast<int32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    // The description length field holds at most 255 bytes.
    const std::string description = font.description.substr(0, 255);
    Put16(out, static_cast<int32_t>(description.size()));
    out.insert(out.end(), description.begin(), description.end());
    const std::size_t table = out.size();
    const int32_t letterCount = static_cast<int32_t>(samples.size());
    out.resize(out.size() + 4 * static_cast<std::size_t>(letterCount), 0);
    for (int32_t k = 0; k < letterCount; ++k) {
        // Counted from the end of the letter's own table field.
        const std::size_t fieldEnd = table + 4 * static_cast<std::size_t>(k + 1);
        Set32(out, table + 4 * static_cast<std::size_t>(k), static_cast<int32_t>(out.size() - fieldEnd));
        static const SignatureLetter none;
        const SignatureLetter& letter = static_cast<std::size_t>(k) < font.letters.size()
                                            ? font.letters[static_cast<std::size_t>(k)]
                                            : none;
        const std::vector<uint8_t> record = EncodeLetter(letter);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

std::vector<uint8_t> EncodeFontLibrary(const std::vector<std::vector<uint8_t>>& entries)
{
    std::vector<uint8_t> out;
    out.push_back('1');
    Put32(out, static_cast<int32_t>(entries.size()));
    std::size_t offset = 5 + 4 * entries.size();
    for (const auto& entry : entries) {
        Put32(out, static_cast<int32_t>(offset));
        offset += entry.size();
    }
    for (const auto& entry : entries)
        out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

bool WriteFontLibrary(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (!error)
        return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}
