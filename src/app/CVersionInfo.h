#pragma once
// Version information of a program file: file and product versions and three descriptive
// strings, read from the file's version block. The crash report lists it for each module.
//
// The block: the 52-byte fixed version record (little-endian, signature 0xFEEF04BD), the first
// language and code page pair (two 16-bit words), then "path\0value\0" entries whose paths
// have the form "\StringFileInfo\<language><code page>\<name>" in hexadecimal.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CVersionInfo {
public:
    explicit CVersionInfo(const char* filePath);
    ~CVersionInfo();
    CVersionInfo(const CVersionInfo&) = delete;
    CVersionInfo& operator=(const CVersionInfo&) = delete;

    int Load();
    int GetFileVersion(uint16_t version[4]) const;
    int GetProductVersion(uint16_t version[4]) const;
    int GetCompanyName(char* buffer, int length) const;
    int GetFileDescription(char* buffer, int length) const;
    int GetProductName(char* buffer, int length) const;
    int QueryString(const char* name, char* target) const;
    void Free();

    uint32_t FileFlags() const { return m_fileFlags; }
    uint32_t FileOs() const { return m_fileOs; }
    uint32_t FileType() const { return m_fileType; }
    uint32_t FileSubtype() const { return m_fileSubtype; }

    static constexpr int kTextSize = 520;

    // Builds a version block in the layout above (our own writer; tests and fuzz seeds use it).
    static std::vector<uint8_t> MakeBlock(const uint16_t fileVersion[4], const uint16_t productVersion[4],
                                          uint16_t language, uint16_t codePage,
                                          const std::vector<std::pair<std::string, std::string>>& strings);

private:
    std::vector<uint8_t> m_block;
    uint16_t m_fileVersion[4];
    uint16_t m_productVersion[4];
    uint32_t m_fileFlags;
    uint32_t m_fileOs;
    uint32_t m_fileType;
    uint32_t m_fileSubtype;
    char m_filePath[kTextSize];
    char m_companyName[kTextSize];
    char m_productName[kTextSize];
    char m_fileDescription[kTextSize];
};
