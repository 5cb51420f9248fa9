// The exchange file of copied elements and the clipboard format that names it.

#include "document/Clipboard.h"

#include "elements/SElem.h"
#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/File.h"
#include "platform/archive/RawStream.h"
#include "platform/system/PrivateFolder.h"
#include "platform/system/SystemClipboard.h"

#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

const char* const ExchangeFileMimeType = "application/x-calquerix-draw";

namespace {

constexpr const char* PrivateFolderName = "calquerix";
constexpr std::string_view ExchangeNamePrefix = "QORA";
constexpr std::string_view ExchangeNameSuffix = ".tmp";

using plat::ThrowDamaged;

// One name for the life of this running copy: the process number tells the copies apart, the
// random part a reused process number from a file an ended copy left behind.
const std::string& ExchangeFileName()
{
    static const std::string name = [] {
        std::random_device device;
        const auto token = std::uniform_int_distribution<uint32_t>()(device);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", token);
        return std::string(ExchangeNamePrefix) + "00-" + std::to_string(::getpid()) + "-" + hex +
               std::string(ExchangeNameSuffix);
    }();
    return name;
}

bool HasExchangeFileName(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return name.size() > ExchangeNamePrefix.size() + ExchangeNameSuffix.size() &&
           name.starts_with(ExchangeNamePrefix) && name.ends_with(ExchangeNameSuffix);
}

// The exchange file this copy wrote last, removed at the end of the program.
std::filesystem::path& WrittenExchangeFile()
{
    static std::filesystem::path path;
    return path;
}

} // namespace

int32_t WriteExchangeRecords(plat::File& file, const SElem::ElemList& elements,
                             const ExchangeProgress& progress)
{
    // The count says how many records follow, so it counts only the elements written: a
    // reader that trusted a larger count would read past the last record.
    std::vector<std::pair<int32_t, SElem*>> entries;
    for (const auto& element : elements) {
        if (!element)
            continue;
        if (const int32_t code = ElementKindCode(*element); code != 0)
            entries.emplace_back(code, element.get());
    }

    plat::RawStream stream(file);
    stream.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const auto& [code, element] : entries) {
        if (progress && !progress(true))
            return -1;
        stream.WriteInt32(code);
        element->WriteRawStream(file, 0);
        if (progress && !progress(false))
            return -1;
    }
    return static_cast<int32_t>(entries.size());
}

SElem::ElemList ReadExchangeRecords(plat::File& file, int32_t undoLevel)
{
    plat::RawStream stream(file);
    const int32_t count = stream.ReadInt32();
    if (count < 0)
        ThrowDamaged("the clipboard file announces a negative number of elements");

    SElem::ElemList elements;
    for (int32_t i = 0; i < count; ++i) {
        // Older copies of the program counted elements they did not write; what follows the
        // last record is then simply the end of the file.
        if (file.BytesRemaining() == 0)
            break;
        const int32_t code = stream.ReadInt32();
        std::unique_ptr<SElem> element = CreateElementOfKindCode(code);
        if (!element)
            continue;
        int32_t byteCount = 0;
        element->ReadRawStream(file, byteCount);
        element->Select(true);
        element->m_undoLevel = undoLevel;
        element->m_undoAction = 0;
        elements.push_back(std::move(element));
    }
    return elements;
}

std::filesystem::path ExchangeFilePath()
{
    return plat::system::PrivateUserFolder(PrivateFolderName) / ExchangeFileName();
}

int32_t WriteExchangeFile(const SElem::ElemList& elements, const ExchangeProgress& progress)
{
    const std::filesystem::path path = ExchangeFilePath();
    // Until Commit the old file stays as it was; leaving early removes the new one.
    plat::AtomicFile file(path);
    const int32_t count = WriteExchangeRecords(file, elements, progress);
    if (count < 0) {
        file.Discard();
        return -1;
    }
    file.Commit();
    WrittenExchangeFile() = path;
    return count;
}

SElem::ElemList ReadExchangeFile(const std::filesystem::path& path, int32_t undoLevel)
{
    const std::filesystem::path folder = plat::system::PrivateUserFolder(PrivateFolderName);
    if (!HasExchangeFileName(path) || !plat::system::IsOwnFileIn(path, folder))
        throw plat::FileException(path.string(), "the clipboard file " + path.string() +
                                                     " cannot be found or is not one of the program's own");
    plat::DiskFile file(path, plat::DiskFile::Mode::Read);
    return ReadExchangeRecords(file, undoLevel);
}

void RemoveExchangeFile()
{
    std::filesystem::path& path = WrittenExchangeFile();
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    path.clear();
}

bool OfferExchangeFile(const std::filesystem::path& path)
{
    const std::string text = path.string();
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return plat::system::SetClipboardData(ExchangeFileMimeType, bytes);
}

bool ClipboardOffersExchangeFile()
{
    return plat::system::ClipboardHasData(ExchangeFileMimeType);
}

std::optional<std::filesystem::path> ExchangeFileOnClipboard()
{
    const std::optional<std::vector<uint8_t>> bytes = plat::system::GetClipboardData(ExchangeFileMimeType);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    const std::filesystem::path path(text);
    if (!path.is_absolute() || path != path.lexically_normal() || !HasExchangeFileName(path))
        return std::nullopt;
    std::error_code error;
    std::filesystem::path folder;
    try {
        folder = plat::system::PrivateUserFolder(PrivateFolderName);
    } catch (const plat::FileException&) {
        return std::nullopt;
    }
    if (!std::filesystem::equivalent(path.parent_path(), folder, error) || error)
        return std::nullopt;
    return path;
}
