#include "platform/metafile/Metafile.h"

#include "platform/Errors.h"
#include "platform/archive/DiskFile.h"
#include "platform/metafile/MetafileDecode.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace plat::metafile {

namespace {

constexpr uint32_t kEnhancedSignature = 0x464D4520; // " EMF"
constexpr std::size_t kSignatureOffset = 40;
// The header record up to the reference device's size in millimetres.
constexpr std::size_t kEnhancedHeaderSize = 88;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kWindowsHeaderSize = 18;
constexpr uint16_t kWindowsHeaderWords = kWindowsHeaderSize / 2;

uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t U16At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

int32_t I32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<int32_t>(U32At(bytes, at));
}
int16_t I16At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<int16_t>(U16At(bytes, at));
}

Rect RectAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return {I32At(bytes, at), I32At(bytes, at + 4), I32At(bytes, at + 8), I32At(bytes, at + 12)};
}

bool IsWindowsHeader(const std::vector<uint8_t>& bytes, std::size_t at)
{
    if (bytes.size() - at < kWindowsHeaderSize)
        return false;
    const uint16_t type = U16At(bytes, at);
    return (type == 1 || type == 2) && U16At(bytes, at + 2) == kWindowsHeaderWords;
}

int32_t ToHundredthsOfMillimeter(int16_t value, uint16_t unitsPerInch)
{
    return static_cast<int32_t>(int64_t(value) * 2540 / unitsPerInch);
}

} // namespace

Metafile Metafile::FromBytes(std::vector<uint8_t> bytes)
{
    Metafile metafile;
    Header& header = metafile.header_;
    const std::size_t size = bytes.size();

    if (size >= kSignatureOffset + 4 && U32At(bytes, kSignatureOffset) == kEnhancedSignature) {
        header.kind = Kind::Enhanced;
        if (U32At(bytes, 0) != emr::Header)
            detail::FailDamaged("le premier enregistrement n'est pas l'en-tête.");
        const uint32_t headerSize = U32At(bytes, 4);
        if (headerSize < kEnhancedHeaderSize)
            detail::FailDamaged("l'en-tête a une taille de " + std::to_string(headerSize) + " octets.");
        if (size < kEnhancedHeaderSize || headerSize > size)
            detail::FailTruncated("l'en-tête dépasse la fin des données.");
        const uint32_t totalSize = U32At(bytes, 48);
        if (totalSize < headerSize)
            detail::FailDamaged("la taille annoncée de " + std::to_string(totalSize) +
                                " octets est trop petite.");
        if (totalSize > size)
            detail::FailTruncated(std::to_string(size) + " octets sur les " + std::to_string(totalSize) +
                                  " annoncés.");
        header.bounds = RectAt(bytes, 8);
        header.frame = RectAt(bytes, 24);
        header.recordCount = U32At(bytes, 52);
        header.handleCount = U16At(bytes, 56);
        header.devicePixels = {I32At(bytes, 72), I32At(bytes, 76)};
        header.deviceMillimeters = {I32At(bytes, 80), I32At(bytes, 84)};
        // The extensions lie between the fixed header and its description, when there is room.
        const uint32_t descriptionOffset = U32At(bytes, 64);
        const uint32_t fieldsEnd =
            descriptionOffset != 0 ? std::min(descriptionOffset, headerSize) : headerSize;
        if (fieldsEnd >= kEnhancedHeaderSize + 20)
            header.deviceMicrometers = {I32At(bytes, 100), I32At(bytes, 104)};
        metafile.recordsBegin_ = 0; // the header is played as the first record
        // Data offered by the clipboard may run on past the metafile.
        metafile.recordsEnd_ = totalSize;
    } else {
        std::size_t windowsStart = 0;
        if (size >= 4 && U32At(bytes, 0) == kPlaceableKey) {
            if (size < kPlaceableHeaderSize + kWindowsHeaderSize)
                detail::FailTruncated("l'en-tête est incomplet.");
            header.kind = Kind::PlaceableWindows;
            header.bounds = {I16At(bytes, 6), I16At(bytes, 8), I16At(bytes, 10), I16At(bytes, 12)};
            header.unitsPerInch = U16At(bytes, 14);
            if (header.unitsPerInch != 0) {
                const uint16_t inch = header.unitsPerInch;
                header.frame = {ToHundredthsOfMillimeter(I16At(bytes, 6), inch),
                                ToHundredthsOfMillimeter(I16At(bytes, 8), inch),
                                ToHundredthsOfMillimeter(I16At(bytes, 10), inch),
                                ToHundredthsOfMillimeter(I16At(bytes, 12), inch)};
            }
            windowsStart = kPlaceableHeaderSize;
        } else {
            header.kind = Kind::Windows;
        }
        if (!IsWindowsHeader(bytes, windowsStart))
            detail::FailDamaged("ce n'est ni un métafichier amélioré ni un métafichier Windows.");
        header.objectCount = U16At(bytes, windowsStart + 10);
        metafile.recordsBegin_ = windowsStart + kWindowsHeaderSize;
        // The size in words that the header announces bounds the records; one that reaches past
        // the data (or cannot be a size) is not believed, and the records must then end, with
        // their end record, inside the data.
        const uint64_t announced = uint64_t(U32At(bytes, windowsStart + 6)) * 2;
        const uint64_t available = size - windowsStart;
        metafile.recordsEnd_ = announced >= kWindowsHeaderSize && announced <= available
                                   ? windowsStart + static_cast<std::size_t>(announced)
                                   : size;
    }

    metafile.bytes_ = std::move(bytes);
    std::size_t count = 0;
    metafile.Walk([&count](const Record&) {
        ++count;
        return true;
    });
    metafile.recordCount_ = count;
    return metafile;
}

Metafile Metafile::ReadFile(const std::filesystem::path& path)
{
    DiskFile file(path, DiskFile::Mode::Read);
    const uint64_t length = file.GetLength();
    if (length > std::numeric_limits<uint32_t>::max())
        throw MemoryException("Métafichier trop grand : \"" + path.string() + "\"");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        throw FileException(path.string(), "Erreur de lecture du fichier \"" + path.string() + "\"", EIO);
    file.Close();
    return FromBytes(std::move(bytes));
}

bool Metafile::Play(RecordVisitor& visitor) const
{
    return Walk([&visitor](const Record& record) { return visitor.OnRecord(record); });
}

bool Metafile::Play(const std::function<bool(const Record&)>& visitor) const
{
    return Walk(visitor);
}

bool Metafile::Walk(const std::function<bool(const Record&)>& visitor) const
{
    return header_.kind == Kind::Enhanced ? WalkEnhanced(visitor) : WalkWindows(visitor);
}

} // namespace plat::metafile
