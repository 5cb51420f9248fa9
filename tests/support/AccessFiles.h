#pragma once
// Access databases for the import tests, written by the Jet writer of JetFile.h and read back by
// the real mdbtools programs (mdb-tables, mdb-export) that the import runs. A scope can hide
// those programs, as on a machine without mdbtools.

#include "support/JetFile.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

struct AccessTableData {
    struct Column {
        std::string name;
        std::string kind; // "text", "long" or "date" ("YYYY-MM-DD HH:MM:SS")
    };
    using Value = jet::Value; // monostate: null
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

// Writes the Access file with these tables (texts in UTF-8).
inline void WriteAccessFile(const std::string& path, const std::vector<AccessTableData>& tables)
{
    std::vector<jet::Table> written;
    for (const AccessTableData& table : tables) {
        jet::Table out{table.name, {}, table.rows};
        for (const auto& column : table.columns)
            out.columns.push_back({column.name, column.kind == "text"   ? jet::Type::Text
                                                : column.kind == "date" ? jet::Type::DateTime
                                                                        : jet::Type::Long});
        written.push_back(std::move(out));
    }
    jet::WriteDatabase(path, written);
}

// With `installed` false, leaves PATH without any mdbtools program for the time of the scope.
class MdbToolsScope {
public:
    explicit MdbToolsScope(bool installed = true)
    {
        const char* path = std::getenv("PATH");
        saved_ = path ? std::optional<std::string>(path) : std::nullopt;
        if (!installed)
            setenv("PATH", "/nonexistent", 1);
    }
    ~MdbToolsScope()
    {
        if (saved_)
            setenv("PATH", saved_->c_str(), 1);
        else
            unsetenv("PATH");
    }
    MdbToolsScope(const MdbToolsScope&) = delete;
    MdbToolsScope& operator=(const MdbToolsScope&) = delete;

private:
    std::optional<std::string> saved_;
};
