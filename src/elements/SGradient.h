#pragma once
// The gradient fill that a shape owns. Only its presence, its copy and the framing of its
// record are handled here; until the gradient itself can be read and written, a record or a
// raw block of a gradient is refused as damaged rather than misread, and no gradient is ever
// written half.

#include "platform/archive/Serializable.h"

#include <cstdint>
#include <memory>

namespace plat {
class File;
}

class SGradient : public plat::Serializable {
    PLAT_DECLARE_SERIAL(SGradient)

public:
    SGradient();
    ~SGradient() override;

    // A new gradient with the same content, owned by the caller.
    std::unique_ptr<SGradient> Clone() const;

    // The gradient's own record: by m_schema when reading, by the save-as code when writing.
    void Serialize(plat::Archive& archive) override;
    // The gradient's own "DEB" ... "FIN" block of the raw clipboard stream.
    void ReadRawStream(plat::File& file, int32_t& byteCount);
    void WriteRawStream(plat::File& file, int32_t option);

    // Schema of the record to read; the owning shape sets it to its own schema read.
    int32_t m_schema = 105;

    // Raised while the printing of a TrueType text line fills the gradient rectangle stored
    // with it, whose vertical coordinates are then given negated.
    static inline int32_t FlagWord = 0;
};
