#include "platform/archive/Archive.h"

#include "platform/Errors.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace plat {

static_assert(std::endian::native == std::endian::little, "the archive assumes a little-endian machine");

namespace {

constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kBigObjectTag = 0x7FFF;
// Beyond this many classes and objects an archive is taken as damaged.
constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;
// Class names are short identifiers; a longer one is not a class record.
constexpr uint16_t kMaxClassNameLength = 63;

[[noreturn]] void Fail(ArchiveException::Cause cause, const std::string& text)
{
    throw ArchiveException(cause, text);
}

[[noreturn]] void FailEndOfFile()
{
    Fail(ArchiveException::Cause::EndOfFile, "Fin de fichier inattendue.");
}

} // namespace

// The file seen through a buffer of the archive's own: one read of the file per block, and
// the length asked once, so that reading a value costs no system call. The file's own
// position runs ahead by what the buffer still holds until Sync().
class Archive::ReadBuffer final : public File {
public:
    explicit ReadBuffer(File& file)
        : file_(file), length_(file.GetLength()), filePosition_(file.GetPosition())
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override
    {
        auto* out = static_cast<uint8_t*>(buffer);
        std::size_t done = std::min(count, end_ - next_);
        // Before the first block the buffer has no storage at all: nothing is copied.
        if (done > 0)
            std::memcpy(out, block_.data() + next_, done);
        next_ += done;
        while (done < count) {
            const std::size_t wanted = count - done;
            if (wanted >= BlockSize) {
                // Large reads go straight to the caller.
                const std::size_t got = file_.Read(out + done, wanted);
                filePosition_ += got;
                done += got;
                break;
            }
            if (!Fill())
                break;
            const std::size_t take = std::min(wanted, end_ - next_);
            std::memcpy(out + done, block_.data() + next_, take);
            next_ += take;
            done += take;
        }
        return done;
    }

    void Write(const void* buffer, std::size_t count) override
    {
        Sync();
        file_.Write(buffer, count);
        filePosition_ = file_.GetPosition();
        length_ = file_.GetLength();
    }

    uint64_t Seek(int64_t offset, SeekFrom from) override
    {
        const int64_t base = from == SeekFrom::Begin     ? 0
                             : from == SeekFrom::Current ? static_cast<int64_t>(GetPosition())
                                                         : static_cast<int64_t>(length_);
        const int64_t target = base + offset;
        const auto blockStart = static_cast<int64_t>(filePosition_ - end_);
        if (target >= blockStart && target <= static_cast<int64_t>(filePosition_)) {
            next_ = static_cast<std::size_t>(target - blockStart);
            return static_cast<uint64_t>(target);
        }
        // Outside the block: the file itself moves (and refuses a position before the start).
        filePosition_ = file_.Seek(target, SeekFrom::Begin);
        next_ = end_ = 0;
        return filePosition_;
    }

    uint64_t GetPosition() const override { return filePosition_ - (end_ - next_); }
    uint64_t GetLength() const override { return length_; }

    // Moves the file back to the position the archive has reached.
    void Sync()
    {
        if (next_ == end_)
            return;
        filePosition_ = file_.Seek(static_cast<int64_t>(GetPosition()), SeekFrom::Begin);
        next_ = end_ = 0;
    }

private:
    static constexpr std::size_t BlockSize = 64 * 1024;

    bool Fill()
    {
        if (block_.empty())
            block_.resize(BlockSize);
        const std::size_t got = file_.Read(block_.data(), BlockSize);
        filePosition_ += got;
        next_ = 0;
        end_ = got;
        return got > 0;
    }

    File& file_;
    uint64_t length_;
    uint64_t filePosition_;
    std::vector<uint8_t> block_;
    std::size_t next_ = 0, end_ = 0;
};

Archive::Archive(File& file, Mode mode, void* document) : file_(file), mode_(mode), document_(document)
{
    if (mode_ == Mode::Load) {
        reader_ = std::make_unique<ReadBuffer>(file);
        loaded_.emplace_back(); // index 0: the null object
    }
}

Archive::~Archive()
{
    // Whoever reads the file after the archive finds it where the archive stopped.
    if (reader_) {
        try {
            reader_->Sync();
        } catch (const FileException&) {
        }
    }
}

File& Archive::GetFile()
{
    return Source();
}

File& Archive::Source()
{
    return reader_ ? static_cast<File&>(*reader_) : file_;
}

const File& Archive::Source() const
{
    return reader_ ? static_cast<const File&>(*reader_) : file_;
}

void Archive::Flush()
{
    if (IsStoring())
        file_.Flush();
    else if (reader_)
        reader_->Sync();
}

void Archive::RequireStoring() const
{
    if (!IsStoring())
        Fail(ArchiveException::Cause::ReadOnly, "Écriture dans une archive ouverte en lecture.");
}

void Archive::RequireLoading() const
{
    if (!IsLoading())
        Fail(ArchiveException::Cause::WriteOnly, "Lecture dans une archive ouverte en écriture.");
}

void Archive::RequireBytes(uint64_t bytes) const
{
    if (Source().BytesRemaining() < bytes)
        FailEndOfFile();
}

void Archive::WriteRaw(const void* bytes, std::size_t count)
{
    RequireStoring();
    file_.Write(bytes, count);
}

void Archive::ReadRaw(void* bytes, std::size_t count)
{
    RequireLoading();
    if (reader_->Read(bytes, count) != count)
        FailEndOfFile();
}

void Archive::WriteInt16(int16_t value)
{
    WriteRaw(&value, sizeof value);
}
void Archive::WriteUInt16(uint16_t value)
{
    WriteRaw(&value, sizeof value);
}
void Archive::WriteInt32(int32_t value)
{
    WriteRaw(&value, sizeof value);
}
void Archive::WriteUInt32(uint32_t value)
{
    WriteRaw(&value, sizeof value);
}
void Archive::WriteFloat(float value)
{
    WriteRaw(&value, sizeof value);
}
void Archive::WriteDouble(double value)
{
    WriteRaw(&value, sizeof value);
}

int8_t Archive::ReadInt8()
{
    int8_t value;
    ReadRaw(&value, sizeof value);
    return value;
}

uint8_t Archive::ReadByte()
{
    uint8_t value;
    ReadRaw(&value, sizeof value);
    return value;
}

int16_t Archive::ReadInt16()
{
    int16_t value;
    ReadRaw(&value, sizeof value);
    return value;
}

uint16_t Archive::ReadUInt16()
{
    uint16_t value;
    ReadRaw(&value, sizeof value);
    return value;
}

int32_t Archive::ReadInt32()
{
    int32_t value;
    ReadRaw(&value, sizeof value);
    return value;
}

uint32_t Archive::ReadUInt32()
{
    uint32_t value;
    ReadRaw(&value, sizeof value);
    return value;
}

float Archive::ReadFloat()
{
    float value;
    ReadRaw(&value, sizeof value);
    return value;
}

double Archive::ReadDouble()
{
    double value;
    ReadRaw(&value, sizeof value);
    return value;
}

void Archive::ReadBytes(void* bytes, std::size_t count)
{
    ReadRaw(bytes, count);
}

std::vector<uint8_t> Archive::ReadByteBlock(uint64_t count)
{
    RequireLoading();
    RequireBytes(count);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
    ReadRaw(bytes.data(), bytes.size());
    return bytes;
}

std::size_t Archive::Read(void* bytes, std::size_t count)
{
    RequireLoading();
    return reader_->Read(bytes, count);
}

// ---- strings

void Archive::WriteString(std::string_view utf8)
{
    const std::string bytes = text::Utf8ToCp1252(utf8);
    const std::size_t length = bytes.size();
    if (length < 0xFF) {
        WriteByte(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(static_cast<uint16_t>(length));
    } else if (length < 0xFFFFFFFFu) {
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<uint32_t>(length));
    } else {
        Fail(ArchiveException::Cause::Generic, "Texte trop long pour être enregistré.");
    }
    WriteRaw(bytes.data(), length);
}

uint64_t Archive::ReadStringLength(bool& wide)
{
    wide = false;
    uint8_t shortLength = ReadByte();
    if (shortLength < 0xFF)
        return shortLength;
    uint16_t mediumLength = ReadUInt16();
    if (mediumLength == 0xFFFE) {
        // The UTF-16 form: the same length prefix follows, counting 16-bit units.
        wide = true;
        shortLength = ReadByte();
        if (shortLength < 0xFF)
            return shortLength;
        mediumLength = ReadUInt16();
    }
    if (mediumLength < 0xFFFF)
        return mediumLength;
    const uint32_t longLength = ReadUInt32();
    if (longLength < 0xFFFFFFFFu)
        return longLength;
    uint64_t hugeLength;
    ReadRaw(&hugeLength, sizeof hugeLength);
    return hugeLength;
}

std::string Archive::ReadString()
{
    RequireLoading();
    bool wide = false;
    const uint64_t length = ReadStringLength(wide);
    if (wide) {
        if (length > Source().BytesRemaining() / 2)
            FailEndOfFile();
        const std::vector<uint8_t> bytes = ReadByteBlock(length * 2);
        std::u16string units(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        // Held as the 8-bit text would hold it: what the code page lacks becomes '?'.
        return text::Cp1252ToUtf8(text::Utf8ToCp1252(text::Utf16ToUtf8(units)));
    }
    const std::vector<uint8_t> bytes = ReadByteBlock(length);
    return text::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// ---- counts and maps

void Archive::WriteCount(uint32_t count)
{
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<uint16_t>(count));
    } else {
        WriteUInt16(0xFFFF);
        WriteUInt32(count);
    }
}

uint32_t Archive::ReadCountChecked(std::size_t minBytesPerItem)
{
    const uint16_t shortCount = ReadUInt16();
    const uint32_t count = shortCount != 0xFFFF ? shortCount : ReadUInt32();
    if (minBytesPerItem != 0 && count > Source().BytesRemaining() / minBytesPerItem)
        FailEndOfFile();
    return count;
}

void Archive::WriteMap(const std::map<uint32_t, uint32_t>& map)
{
    if (map.size() > 0xFFFFFFFEu)
        Fail(ArchiveException::Cause::Generic, "Table trop grande pour être enregistrée.");
    WriteCount(static_cast<uint32_t>(map.size()));
    for (const auto& [key, value] : map) {
        WriteUInt32(key);
        WriteUInt32(value);
    }
}

void Archive::ReadMap(std::map<uint32_t, uint32_t>& map)
{
    const uint32_t count = ReadCountChecked(2 * sizeof(uint32_t));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t key = ReadUInt32();
        map[key] = ReadUInt32();
    }
}

// ---- objects

uint32_t Archive::NextIndex()
{
    if (nextIndex_ > kMaxMapCount)
        Fail(ArchiveException::Cause::BadIndex, "Trop d'objets dans le fichier.");
    return nextIndex_++;
}

void Archive::WriteClass(const ClassInfo& info)
{
    const auto stored = storedClasses_.find(&info);
    if (stored != storedClasses_.end()) {
        if (stored->second < kBigObjectTag) {
            WriteUInt16(static_cast<uint16_t>(kClassTag | stored->second));
        } else {
            WriteUInt16(kBigObjectTag);
            WriteUInt32(kBigClassTag | stored->second);
        }
        return;
    }
    if (info.name.empty() || info.name.size() > kMaxClassNameLength)
        Fail(ArchiveException::Cause::BadClass, "Nom de classe non valide : « " + info.name + " ».");
    WriteUInt16(kNewClassTag);
    WriteUInt16(info.FileSchema());
    WriteUInt16(static_cast<uint16_t>(info.name.size()));
    WriteRaw(info.name.data(), info.name.size());
    storedClasses_.emplace(&info, NextIndex());
}

void Archive::WriteObject(const Serializable* object)
{
    RequireStoring();
    if (!object) {
        WriteUInt16(kNullTag);
        return;
    }
    const auto stored = storedObjects_.find(object);
    if (stored != storedObjects_.end()) {
        if (stored->second < kBigObjectTag) {
            WriteUInt16(static_cast<uint16_t>(stored->second));
        } else {
            WriteUInt16(kBigObjectTag);
            WriteUInt32(stored->second);
        }
        return;
    }
    WriteClass(object->GetClassInfo());
    // The index is taken before the data, so that objects nested in it come after it.
    storedObjects_.emplace(object, NextIndex());
    const_cast<Serializable*>(object)->Serialize(*this);
}

Serializable* Archive::ReadObjectRecord(bool* isNew, ClassCheck check)
{
    RequireLoading();
    if (isNew)
        *isNew = false;
    const uint16_t tag = ReadUInt16();
    const ClassInfo* info = nullptr;
    uint16_t schema = 0;

    if (tag == kNewClassTag) {
        schema = ReadUInt16();
        const uint16_t nameLength = ReadUInt16();
        if (nameLength == 0 || nameLength > kMaxClassNameLength)
            Fail(ArchiveException::Cause::BadClass, "Classe d'objet non valide dans le fichier.");
        std::string name(nameLength, '\0');
        ReadRaw(name.data(), name.size());
        info = ClassRegistry::Find(name);
        if (!info)
            Fail(ArchiveException::Cause::BadClass,
                 "Classe inconnue dans le fichier : « " + text::Cp1252ToUtf8(name) + " ».");
        if (!info->IsVersionable() && schema != info->FileSchema())
            Fail(ArchiveException::Cause::BadSchema, "Version d'objet inattendue dans le fichier (classe « " +
                                                         info->name + " », version " +
                                                         std::to_string(schema) + ").");
        const uint32_t index = NextIndex();
        loaded_.resize(index + 1);
        loaded_[index].classInfo = info;
        loaded_[index].schema = schema;
    } else {
        const uint32_t objectTag = tag == kBigObjectTag ? ReadUInt32()
                                                        : (static_cast<uint32_t>(tag & kClassTag) << 16) |
                                                              (tag & ~kClassTag & 0xFFFFu);
        if (objectTag & kBigClassTag) {
            const uint32_t index = objectTag & ~kBigClassTag;
            if (index == 0 || index >= loaded_.size() || !loaded_[index].classInfo)
                Fail(ArchiveException::Cause::BadIndex, "Référence de classe non valide dans le fichier.");
            info = loaded_[index].classInfo;
            schema = loaded_[index].schema;
        } else {
            if (objectTag == 0)
                return nullptr;
            if (objectTag >= loaded_.size() || !loaded_[objectTag].object)
                Fail(ArchiveException::Cause::BadIndex, "Référence d'objet non valide dans le fichier.");
            Serializable* earlier = loaded_[objectTag].object;
            if (check && !check(earlier))
                Fail(ArchiveException::Cause::BadClass, "Objet d'une classe inattendue dans le fichier.");
            return earlier;
        }
    }

    std::unique_ptr<Serializable> object = info->Create();
    if (!object)
        Fail(ArchiveException::Cause::BadClass, "La classe « " + info->name + " » ne peut être lue.");
    if (check && !check(object.get()))
        Fail(ArchiveException::Cause::BadClass,
             "Objet de classe « " + info->name + " » inattendu dans le fichier.");
    const uint32_t index = NextIndex();
    loaded_.resize(index + 1);
    loaded_[index].object = object.get();

    const int32_t savedSchema = objectSchema_;
    objectSchema_ = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        loaded_[index].object = nullptr;
        objectSchema_ = savedSchema;
        throw;
    }
    objectSchema_ = savedSchema;
    if (isNew)
        *isNew = true;
    return object.release();
}

Serializable* Archive::ReadObjectPointer(bool* isNew)
{
    return ReadObjectRecord(isNew, nullptr);
}

Serializable* Archive::ReadOwnedObject(ClassCheck check)
{
    bool isNew = false;
    Serializable* object = ReadObjectRecord(&isNew, check);
    if (object && !isNew)
        Fail(ArchiveException::Cause::BadIndex, "Objet enregistré deux fois dans le fichier.");
    return object;
}

int32_t Archive::GetObjectSchema()
{
    const int32_t schema = objectSchema_;
    objectSchema_ = -1;
    return schema;
}

} // namespace plat
