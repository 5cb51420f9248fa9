/*
 * Reads a file's version block once, at construction, and keeps the decoded numbers and three
 * strings in fixed members that the getters copy out. Load checks the block, stores it in m_block
 * and then calls QueryString, which searches that stored copy. After Free the copied values
 * remain, while QueryString finds nothing. MakeBlock writes the same layout that Load and
 * QueryString read, so a change to one side must be made to the other.
 */
#include "app/CVersionInfo.h"

#include "platform/system/VersionBlock.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::size_t kFixedSize = 52;
constexpr std::size_t kTranslationSize = 4;

// Reads four bytes, lowest first. It checks no bounds: the caller must know that offset + 3 lies
// inside the block. Load ensures this by requiring 52 bytes before its first read.
uint32_t Word32(const std::vector<uint8_t>& block, std::size_t offset)
{
    return uint32_t{block[offset]} | uint32_t{block[offset + 1]} << 8 | uint32_t{block[offset + 2]} << 16 |
           uint32_t{block[offset + 3]} << 24;
}

void Put32(std::vector<uint8_t>& block, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Each word carries two version parts, the high half first: 0x00020005 gives 2 and 5.
void SplitVersion(uint32_t upper, uint32_t lower, uint16_t out[4])
{
    out[0] = static_cast<uint16_t>(upper >> 16);
    out[1] = static_cast<uint16_t>(upper & 0xFFFF);
    out[2] = static_cast<uint16_t>(lower >> 16);
    out[3] = static_cast<uint16_t>(lower & 0xFFFF);
}

// Zero-fills the whole caller buffer and copies at most length - 1 characters.
int CopyOut(const char* text, char* buffer, int length)
{
    if (!buffer)
        return 0;
    if (length <= 0)
        return 1;
    std::memset(buffer, 0, static_cast<std::size_t>(length));
    // strncpy adds no end mark when the text fills its limit; the byte left over from the zero
    // fill ends the string.
    std::strncpy(buffer, text, static_cast<std::size_t>(length - 1));
    return 1;
}

} // namespace

CVersionInfo::CVersionInfo(const char* filePath)
    : m_fileVersion{}, m_productVersion{}, m_fileFlags(0), m_fileOs(0), m_fileType(0),
      m_fileSubtype(0), m_filePath{}, m_companyName{}, m_productName{}, m_fileDescription{}
{
    // m_filePath starts zeroed and one byte stays unwritten, so a path cut at 519 characters still
    // ends. A null path leaves it empty. The result of Load is not kept: after a failure the
    // versions are zero and the strings empty.
    if (filePath)
        std::strncpy(m_filePath, filePath, kTextSize - 1);
    Load();
}

CVersionInfo::~CVersionInfo() = default;

int CVersionInfo::Load()
{
    const std::size_t size = plat::system::VersionBlockSize(m_filePath);
    if (size == 0)
        return 0;
    // One byte more than the block, zeroed, so a string running to the block's end still ends.
    std::vector<uint8_t> block;
    if (!plat::system::ReadVersionBlock(m_filePath, block))
        return 0;
    if (block.size() < kFixedSize || Word32(block, 0) != kFixedSignature)
        return 0;
    block.push_back(0);
    // The member is replaced only after the size and signature tests, so a failed Load leaves it
    // alone. It must be set before the QueryString calls below, which read it. Their results are
    // ignored: a missing string does not make Load fail.
    m_block = std::move(block);

    // Fixed record: signature, structure version, file version (2), product version (2),
    // flags mask, flags, operating system, type, subtype, date (2).
    SplitVersion(Word32(m_block, 8), Word32(m_block, 12), m_fileVersion);
    SplitVersion(Word32(m_block, 16), Word32(m_block, 20), m_productVersion);
    m_fileFlags = Word32(m_block, 28);
    m_fileOs = Word32(m_block, 32);
    m_fileType = Word32(m_block, 36);
    m_fileSubtype = Word32(m_block, 40);

    QueryString("CompanyName", m_companyName);
    QueryString("FileDescription", m_fileDescription);
    QueryString("ProductName", m_productName);
    return 1;
}

int CVersionInfo::GetFileVersion(uint16_t version[4]) const
{
    std::memcpy(version, m_fileVersion, sizeof(m_fileVersion));
    return 1;
}

int CVersionInfo::GetProductVersion(uint16_t version[4]) const
{
    std::memcpy(version, m_productVersion, sizeof(m_productVersion));
    return 1;
}

int CVersionInfo::GetCompanyName(char* buffer, int length) const
{
    return CopyOut(m_companyName, buffer, length);
}

int CVersionInfo::GetFileDescription(char* buffer, int length) const
{
    return CopyOut(m_fileDescription, buffer, length);
}

int CVersionInfo::GetProductName(char* buffer, int length) const
{
    return CopyOut(m_productName, buffer, length);
}

int CVersionInfo::QueryString(const char* name, char* target) const
{
    if (!name || !target)
        return 0;
    // The last byte is the zero added at load: every search below stays before it.
    if (m_block.size() < kFixedSize + kTranslationSize + 1)
        return 0;
    // Both words are stored low byte first. Language 0x040C with code page 0x04B0 gives
    // "\StringFileInfo\040c04b0\CompanyName"; the hex digits are lower case and strcmp below is
    // exact about case.
    const unsigned language = m_block[kFixedSize] | m_block[kFixedSize + 1] << 8;
    const unsigned codePage = m_block[kFixedSize + 2] | m_block[kFixedSize + 3] << 8;
    char path[kTextSize];
    std::snprintf(path, sizeof(path), "\\StringFileInfo\\%04x%04x\\%s", language, codePage, name);

    const char* cursor = reinterpret_cast<const char*>(m_block.data()) + kFixedSize + kTranslationSize;
    const char* end = reinterpret_cast<const char*>(m_block.data()) + m_block.size() - 1;
    while (cursor < end) {
        const char* key = cursor;
        // A key that lacks its own end mark runs to the added zero; the cursor then passes end and
        // the search stops, as no value can follow. A key ending exactly at the block's last byte
        // puts the cursor on the added zero, which reads as an empty value.
        cursor += std::strlen(cursor) + 1;
        if (cursor > end)
            break;
        const char* value = cursor;
        cursor += std::strlen(cursor) + 1;
        if (std::strcmp(key, path) == 0) {
            // The target must hold kTextSize bytes, since all of them are cleared whatever the
            // length of the value.
            std::memset(target, 0, kTextSize);
            std::strncpy(target, value, kTextSize - 1);
            return 1;
        }
    }
    return 0;
}

void CVersionInfo::Free()
{
    // clear alone would keep the memory reserved, so the vector is also asked to shrink.
    m_block.clear();
    m_block.shrink_to_fit();
}

std::vector<uint8_t> CVersionInfo::MakeBlock(const uint16_t fileVersion[4], const uint16_t productVersion[4],
                                             uint16_t language, uint16_t codePage,
                                             const std::vector<std::pair<std::string, std::string>>& strings)
{
    std::vector<uint8_t> block;
    Put32(block, kFixedSignature);
    Put32(block, 0x00010000);
    Put32(block, uint32_t{fileVersion[0]} << 16 | fileVersion[1]);
    Put32(block, uint32_t{fileVersion[2]} << 16 | fileVersion[3]);
    Put32(block, uint32_t{productVersion[0]} << 16 | productVersion[1]);
    Put32(block, uint32_t{productVersion[2]} << 16 | productVersion[3]);
    // Six words are written above and seven here: 13 * 4 = 52 bytes, the size of the fixed record.
    // The language pair must start right after them.
    for (int i = 0; i < 7; ++i)
        Put32(block, 0); // flags mask, flags, system, type, subtype, date
    block.push_back(static_cast<uint8_t>(language));
    block.push_back(static_cast<uint8_t>(language >> 8));
    block.push_back(static_cast<uint8_t>(codePage));
    block.push_back(static_cast<uint8_t>(codePage >> 8));
    char prefix[64];
    std::snprintf(prefix, sizeof(prefix), "\\StringFileInfo\\%04x%04x\\", language, codePage);
    for (const auto& [name, value] : strings) {
        const std::string key = prefix + name;
        block.insert(block.end(), key.begin(), key.end());
        block.push_back(0);
        block.insert(block.end(), value.begin(), value.end());
        block.push_back(0);
    }
    return block;
}
