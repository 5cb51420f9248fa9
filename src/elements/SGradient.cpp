#include "elements/SGradient.h"

#include "platform/Errors.h"
#include "platform/archive/Archive.h"

PLAT_IMPLEMENT_SERIAL(SGradient, 105 | plat::VersionableSchema)

namespace {
[[noreturn]] void RefuseGradient()
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                 "gradient fills cannot be read or written by this version");
}
} // namespace

SGradient::SGradient() = default;
SGradient::~SGradient() = default;

std::unique_ptr<SGradient> SGradient::Clone() const
{
    auto copy = std::make_unique<SGradient>();
    copy->m_schema = m_schema;
    return copy;
}

void SGradient::Serialize(plat::Archive& /*archive*/)
{
    RefuseGradient();
}

void SGradient::ReadRawStream(plat::File& /*file*/, int32_t& /*byteCount*/)
{
    RefuseGradient();
}

void SGradient::WriteRawStream(plat::File& /*file*/, int32_t /*option*/)
{
    RefuseGradient();
}
