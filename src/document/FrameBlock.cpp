/*
 * Stores and restores the frame block as one run of values without tags, so the reading branch has
 * to take the sections exactly as the writing branch puts them: palette, job card, attachment,
 * reserved word, guide lines. fileVersion must be set before Serialize, since it decides what
 * follows the job card. Counts of palette entries and guide lines pass RequireBytes before memory
 * is set aside for them. A palette section read to its end is also handed to DocumentHost for
 * display.
 */
#include "document/FrameBlock.h"

#include "elements/DocumentHost.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/settings/Profile.h"

#include <cstdlib>
#include <ctime>
#include <limits>

namespace {

// Blocks of these versions carry the palette section, the guide lines and, from 9 on, a
// reserved word; version 10 adds the attachment.
bool HasGuideLines(int32_t version)
{
    return version >= 6 && version <= 10;
}

// The smallest palette entry: colour, two empty strings and the swatch rectangle.
constexpr uint64_t MinPaletteEntryBytes = 4 + 1 + 1 + 16;
// One guide line in the block: a 4-byte colour and a 4-byte position.
constexpr uint64_t BaseLineBytes = 8;
constexpr std::size_t ReservedPaletteBytes = 16;

void WriteRect(plat::Archive& archive, const IRect& rect)
{
    archive << rect.left << rect.top << rect.right << rect.bottom;
}

IRect ReadRect(plat::Archive& archive)
{
    // Separate statements fix the order of the reads; as arguments of one function call they could
    // run in any order.
    IRect rect;
    rect.left = archive.ReadInt32();
    rect.top = archive.ReadInt32();
    rect.right = archive.ReadInt32();
    rect.bottom = archive.ReadInt32();
    return rect;
}

// Writes no count: Serialize puts both counts ahead of the two lists.
void WriteBaseLines(plat::Archive& archive, const std::vector<FrameBlock::BaseLine>& lines)
{
    for (const FrameBlock::BaseLine& line : lines)
        archive << line.colour << line.position;
}

// A count of 0 or less leaves the array as it was; a positive one replaces its content.
void ReadBaseLines(plat::Archive& archive, int32_t count, std::vector<FrameBlock::BaseLine>& lines)
{
    if (count <= 0)
        return;
    lines.assign(static_cast<std::size_t>(count), {});
    for (FrameBlock::BaseLine& line : lines) {
        line.colour = archive.ReadUInt32();
        line.position = archive.ReadInt32();
    }
}

} // namespace

FrameBlock::FrameBlock()
    : showColourPalette(plat::Profile::Application().GetInt("Preference", "ShowColorPalette", 1)),
      jobStartTime(std::chrono::system_clock::now())
{
    // Taken from jobStartTime, so the card's date and the job clock start from the same moment.
    jobCard.startDate = FormatDate(jobStartTime);
    jobCard.deliveryDate = "00-00-0000";
}

FrameBlock::~FrameBlock() = default;

std::string FrameBlock::FormatDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

plat::gdi::Color FrameBlock::MapPrintColor(plat::gdi::Color colour) const
{
    // find, not operator[]: a miss must not add an entry, because the map is saved with the
    // document.
    const auto found = printColourMap.find(colour);
    return found != printColourMap.end() ? found->second : colour;
}

void FrameBlock::Serialize(plat::Archive& archive)
{
    // The end date is the user's: a save keeps it, and only a card without one takes the day
    // of the save. A read replaces it with the stored one.
    if (jobCard.endDate.empty())
        jobCard.endDate = FormatDate(std::chrono::system_clock::now());

    if (archive.IsStoring()) {
        archive << showColourPalette;
        if (HasGuideLines(fileVersion))
            WritePaletteSection(archive);
        WriteJobCard(archive, jobCard);
        if (!HasGuideLines(fileVersion))
            return;
        if (fileVersion == 10) {
            archive << static_cast<uint32_t>(attachmentData.size());
            archive.WriteBytes(attachmentData.data(), attachmentData.size());
            archive << attachmentName;
        }
        if (fileVersion >= 9)
            archive << int32_t{0};
        // Both counts come before either list, which lets a read check the space for all the lines
        // at once.
        archive << static_cast<int32_t>(verticalBaseLines.size())
                << static_cast<int32_t>(horizontalBaseLines.size());
        WriteBaseLines(archive, verticalBaseLines);
        WriteBaseLines(archive, horizontalBaseLines);
        return;
    }

    showColourPalette = archive.ReadInt32();
    // Files of every version carry a palette section: the versions before 6 wrote its
    // older form.
    ReadPaletteSection(archive);
    jobCard = ReadJobCard(archive);
    // Cleared for every version, so that a block without an attachment leaves none from an earlier
    // read.
    attachmentData.clear();
    attachmentName.clear();
    if (HasGuideLines(fileVersion)) {
        if (fileVersion == 10) {
            const uint32_t size = archive.ReadUInt32();
            attachmentData = archive.ReadByteBlock(size);
            attachmentName = archive.ReadString();
        }
        if (fileVersion >= 9)
            archive.ReadInt32();
        const int32_t verticalCount = archive.ReadInt32();
        const int32_t horizontalCount = archive.ReadInt32();
        // A negative count adds nothing, and the sum is made in 64 bits so that two large counts
        // cannot overflow. Counts of 3 and -1 give 3 lines, thus 24 bytes.
        const uint64_t lineCount = static_cast<uint64_t>(std::max(verticalCount, 0)) +
                                   static_cast<uint64_t>(std::max(horizontalCount, 0));
        archive.RequireBytes(lineCount * BaseLineBytes);
        ReadBaseLines(archive, verticalCount, verticalBaseLines);
        ReadBaseLines(archive, horizontalCount, horizontalBaseLines);
    }
    jobStartTime = std::chrono::system_clock::now();
}

// Three entries start the section with -3, 1, 0, 0. An empty palette writes 0, which the reader
// also takes for the newer form, as only a positive count marks the older one.
void FrameBlock::WritePaletteSection(plat::Archive& archive) const
{
    // The newer form: minus the entry count, then the form word.
    archive << -static_cast<int32_t>(documentPalette.size()) << int32_t{1} << int32_t{0} << int32_t{0};
    for (const PalInfo& entry : documentPalette) {
        archive << entry.colour << entry.group << entry.name;
        WriteRect(archive, entry.swatch);
    }
    archive.WriteMap(printColourMap);
    const uint8_t reserved[ReservedPaletteBytes] = {};
    archive.WriteBytes(reserved, sizeof reserved);
}

void FrameBlock::ReadPaletteSection(plat::Archive& archive)
{
    documentPalette.clear();
    printColourMap.clear();

    const int32_t storedCount = archive.ReadInt32();
    const bool olderForm = storedCount > 0;
    // The older form has no form word, so none is read: a stored 3 goes straight on to the two
    // words below, while -3 is followed by its form. With a form other than 1 nothing more is read
    // and the palette stays empty.
    const int32_t form = olderForm ? 1 : archive.ReadInt32();
    if (form == 1) {
        // The lowest int32 has no positive counterpart, so std::abs below could not give its
        // count.
        if (storedCount == std::numeric_limits<int32_t>::min())
            throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                         "palette entry count out of range");
        const auto entryCount = static_cast<uint32_t>(std::abs(storedCount));
        archive.ReadInt32();
        archive.ReadInt32();
        // Each entry takes at least 22 bytes, so 3 entries need 66. The product is made in 64
        // bits, since a large count would overflow 32.
        archive.RequireBytes(static_cast<uint64_t>(entryCount) * MinPaletteEntryBytes);
        documentPalette.reserve(entryCount);
        for (uint32_t i = 0; i < entryCount; ++i) {
            PalInfo entry;
            entry.colour = archive.ReadUInt32();
            entry.group = archive.ReadString();
            entry.name = archive.ReadString();
            entry.swatch = ReadRect(archive);
            // The older form stores no colour map: each palette colour is entered as mapping to
            // itself.
            if (olderForm)
                printColourMap[entry.colour] = entry.colour;
            documentPalette.push_back(std::move(entry));
        }
        // The stored entries are kept as they are: they are the document's own palette.
        if (!olderForm)
            archive.ReadMap(printColourMap);
        uint8_t reserved[ReservedPaletteBytes];
        archive.ReadBytes(reserved, sizeof reserved);
    }
    DocumentHost::Get().ShowDocumentPalette(documentPalette);
}

// The order of the fields is the file format; a change here needs the same change in ReadJobCard.
void FrameBlock::WriteJobCard(plat::Archive& archive, const ClientInfo& card)
{
    archive << card.address << card.city << card.postalCode << card.comments << card.country << card.endDate
            << card.deliveryDate << card.fax << card.email << card.transport << card.customerName
            << card.telephone << card.startDate << card.terms << card.contact << card.price;
}

ClientInfo FrameBlock::ReadJobCard(plat::Archive& archive)
{
    ClientInfo card;
    // The pointers stand in the order WriteJobCard writes the strings; the price, the one number,
    // follows them.
    for (std::string* field :
         {&card.address, &card.city, &card.postalCode, &card.comments, &card.country, &card.endDate,
          &card.deliveryDate, &card.fax, &card.email, &card.transport, &card.customerName, &card.telephone,
          &card.startDate, &card.terms, &card.contact})
        *field = archive.ReadString();
    card.price = archive.ReadDouble();
    return card;
}
