// The reader of mdb-export's table text on any bytes: a table of consistent width or a refusal.

#include "io/libraries/AccessImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExportedTable table;
    if (ParseExportedTable(std::string_view(reinterpret_cast<const char*>(data), size), table))
        for (const auto& row : table.rows)
            if (row.size() != table.columns.size())
                std::abort();
    return 0;
}
