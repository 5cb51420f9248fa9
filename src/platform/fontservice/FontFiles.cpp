#include "platform/fontservice/FontFiles.h"

#include "platform/text/Text.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>

namespace plat::fontservice {

namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

uint16_t BigEndian16(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

constexpr uint32_t Tag(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

struct PrivateFont {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::mutex privateFontsMutex;
// A deque: the bytes handed out by FindPrivateFont stay where they are as fonts are added.
std::deque<PrivateFont>& PrivateFonts()
{
    static std::deque<PrivateFont> fonts;
    return fonts;
}

} // namespace

bool IsSfntFile(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12)
        return false;
    const uint32_t version = BigEndian32(bytes, 0);
    return version == 0x00010000u || version == Tag("OTTO") || version == Tag("true") ||
           version == Tag("ttcf");
}

bool AllowsEmbedding(const std::vector<uint8_t>& fontFile)
{
    if (!IsSfntFile(fontFile))
        return true;
    std::size_t fontStart = 0;
    if (BigEndian32(fontFile, 0) == Tag("ttcf")) {
        // A collection: the first font's table directory speaks for the file.
        if (fontFile.size() < 16)
            return true;
        fontStart = BigEndian32(fontFile, 12);
        if (fontStart > fontFile.size() || fontFile.size() - fontStart < 12)
            return true;
    }
    const uint16_t tableCount = BigEndian16(fontFile, fontStart + 4);
    for (uint16_t i = 0; i < tableCount; ++i) {
        const std::size_t record = fontStart + 12 + std::size_t{i} * 16;
        if (record + 16 > fontFile.size())
            return true;
        if (BigEndian32(fontFile, record) != Tag("OS/2"))
            continue;
        const std::size_t offset = BigEndian32(fontFile, record + 8);
        if (offset > fontFile.size() || fontFile.size() - offset < 10)
            return true;
        // The permission bits are exclusive; when several are set the least restrictive
        // holds, so only "restricted licence" on its own forbids embedding.
        const uint16_t usage = BigEndian16(fontFile, offset + 8) & 0x000F;
        return usage != 0x0002;
    }
    return true;
}

bool AddPrivateFont(const std::string& name, const std::vector<uint8_t>& fontFile)
{
    if (!IsSfntFile(fontFile))
        return false;
    std::lock_guard lock(privateFontsMutex);
    std::deque<PrivateFont>& fonts = PrivateFonts();
    for (const PrivateFont& font : fonts)
        if (text::EqualNoCase(font.name, name))
            return true;
    if (QGuiApplication::instance()) {
        const QByteArray data(reinterpret_cast<const char*>(fontFile.data()),
                              static_cast<qsizetype>(fontFile.size()));
        if (QFontDatabase::addApplicationFontFromData(data) < 0)
            return false;
    }
    fonts.push_back({name, fontFile});
    return true;
}

const std::vector<uint8_t>* FindPrivateFont(const std::string& name)
{
    std::lock_guard lock(privateFontsMutex);
    for (const PrivateFont& font : PrivateFonts())
        if (text::EqualNoCase(font.name, name))
            return &font.bytes;
    return nullptr;
}

std::vector<std::string> PrivateFontNames()
{
    std::lock_guard lock(privateFontsMutex);
    std::vector<std::string> names;
    for (const PrivateFont& font : PrivateFonts())
        names.push_back(font.name);
    return names;
}

std::size_t PrivateFontCount()
{
    std::lock_guard lock(privateFontsMutex);
    return PrivateFonts().size();
}

} // namespace plat::fontservice
