/*
 * Finds a named section in a 64-bit little-endian ELF file and returns its size or its bytes. Both
 * path-based functions load the whole file into memory and let the section finder walk the section
 * headers, using its offset and length only when it succeeds. A builder produces the smallest
 * image that the finder accepts.
 */
#include "platform/system/VersionBlock.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>

namespace plat::system {

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Comparing with size - offset, after offset is known to be in range, avoids a sum that could
// wrap. The copy also lets headers lie at unaligned offsets.
template <typename T> bool ReadAt(const uint8_t* image, std::size_t size, uint64_t offset, T& out)
{
    if (offset > size || sizeof(T) > size - offset)
        return false;
    std::memcpy(&out, image + offset, sizeof(T));
    return true;
}

bool Fits(std::size_t size, uint64_t offset, uint64_t length)
{
    return offset <= size && length <= size - offset;
}

} // namespace

bool FindVersionSection(const uint8_t* image, std::size_t size, std::size_t& offset, std::size_t& length)
{
    Elf64_Ehdr header;
    if (!image || !ReadAt(image, size, 0, header))
        return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB)
        return false;
    // The loop below steps by sizeof(Elf64_Shdr), so a file with another entry size cannot be
    // walked.
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum)
        return false;
    // Checks the whole header table at once; that is why the results of the ReadAt calls on its
    // entries can be ignored.
    if (!Fits(size, header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
        return false;
    Elf64_Shdr names;
    ReadAt(image, size, header.e_shoff + uint64_t{header.e_shstrndx} * sizeof(Elf64_Shdr), names);
    if (names.sh_type == SHT_NOBITS || !Fits(size, names.sh_offset, names.sh_size))
        return false;
    // Counting the terminating zero makes the comparison exact: a longer name that merely begins
    // with the wanted one does not match.
    const std::size_t wantedLength = std::strlen(kVersionSectionName) + 1;
    for (uint16_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        ReadAt(image, size, header.e_shoff + uint64_t{i} * sizeof(Elf64_Shdr), section);
        // The name must start inside the name table and leave room for all compared bytes, or
        // memcmp would read past it.
        if (section.sh_name >= names.sh_size || names.sh_size - section.sh_name < wantedLength)
            continue;
        if (std::memcmp(image + names.sh_offset + section.sh_name, kVersionSectionName, wantedLength) != 0)
            continue;
        // A NOBITS section takes no space in the file, so its offset and size describe no bytes.
        // The first section with the name decides; later ones are not tried.
        if (section.sh_type == SHT_NOBITS || !Fits(size, section.sh_offset, section.sh_size))
            return false;
        offset = static_cast<std::size_t>(section.sh_offset);
        length = static_cast<std::size_t>(section.sh_size);
        return true;
    }
    return false;
}

// An empty version section also gives 0; ReadVersionBlock tells that case apart by returning true
// with an empty block.
std::size_t VersionBlockSize(const std::string& path)
{
    std::vector<uint8_t> image;
    std::size_t offset = 0, length = 0;
    if (!ReadWholeFile(path, image) || !FindVersionSection(image.data(), image.size(), offset, length))
        return 0;
    return length;
}

bool ReadVersionBlock(const std::string& path, std::vector<uint8_t>& block)
{
    std::vector<uint8_t> image;
    std::size_t offset = 0, length = 0;
    // On failure the caller's block is left as it was.
    if (!ReadWholeFile(path, image) || !FindVersionSection(image.data(), image.size(), offset, length))
        return false;
    block.assign(image.begin() + static_cast<std::ptrdiff_t>(offset),
                 image.begin() + static_cast<std::ptrdiff_t>(offset + length));
    return true;
}

std::vector<uint8_t> MakeElfWithVersionBlock(const std::vector<uint8_t>& block)
{
    // Layout: header, the version section's bytes, the section names, then three section
    // headers (the null one, the version section, the names).
    std::string names(1, '\0');
    names.append(kVersionSectionName).append(1, '\0').append(".shstrtab").append(1, '\0');
    const uint64_t blockOffset = sizeof(Elf64_Ehdr);
    const uint64_t namesOffset = blockOffset + block.size();
    uint64_t headersOffset = namesOffset + names.size();
    // Rounds up to a multiple of 8, the alignment of the section headers. With a 4-byte block the
    // names start at 68 and take 30 bytes, so 98 becomes 104.
    headersOffset = (headersOffset + 7) & ~uint64_t{7};

    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_DYN;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_shoff = headersOffset;
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 3;
    header.e_shstrndx = 2;

    Elf64_Shdr sections[3]{};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_PROGBITS;
    sections[1].sh_offset = blockOffset;
    sections[1].sh_size = block.size();
    sections[1].sh_addralign = 1;
    // Skips the leading zero, the version section's name and its terminator: 2 + 18 = 20, where
    // ".shstrtab" starts.
    sections[2].sh_name = static_cast<Elf64_Word>(2 + std::strlen(kVersionSectionName));
    sections[2].sh_type = SHT_STRTAB;
    sections[2].sh_offset = namesOffset;
    sections[2].sh_size = names.size();
    sections[2].sh_addralign = 1;

    std::vector<uint8_t> image(headersOffset + sizeof(sections), 0);
    std::memcpy(image.data(), &header, sizeof(header));
    if (!block.empty())
        std::memcpy(image.data() + blockOffset, block.data(), block.size());
    std::memcpy(image.data() + namesOffset, names.data(), names.size());
    std::memcpy(image.data() + headersOffset, sections, sizeof(sections));
    return image;
}

} // namespace plat::system
