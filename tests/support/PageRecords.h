#pragma once
// The live elements of a page, bottom first, each with its selection and the bytes of its
// record: two pages compare equal when they hold the same elements, each in the same state.

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstdint>
#include <ostream>
#include <vector>

struct ElementRecord {
    const SElem* element;
    bool selected;
    std::vector<uint8_t> bytes;
    bool operator==(const ElementRecord& other) const
    {
        return element == other.element && selected == other.selected && bytes == other.bytes;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ElementRecord& record)
{
    return out << record.element << (record.selected ? " selected, " : ", ") << record.bytes.size() << " bytes";
}

inline std::vector<ElementRecord> PageRecords(SDoc& doc)
{
    std::vector<ElementRecord> records;
    for (auto& element : doc.elements) {
        if (element->m_deleted)
            continue;
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store);
            element->Serialize(archive);
            archive.Flush();
        }
        records.push_back({element.get(), element->IsSelected(), file.Detach()});
    }
    return records;
}
