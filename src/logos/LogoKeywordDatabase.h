#pragma once
// The keyword database of a logo collection as a file: its tables, and the import of an
// original Access file. The program keeps its keyword databases as SQLite files; an Access
// file is only read, through the mdb-export program of mdbtools when that is installed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::db {
class Database;
}

// Creates the tables LogoDef, KeyWord and Categorie where they are missing.
void CreateLogoKeywordTables(plat::db::Database& database);

// One table as mdb-export writes it: comma-separated fields, text in double quotes with inner
// quotes doubled, an empty unquoted field for null. The first row holds the column names.
struct ExportedTable {
    std::vector<std::string> columns;
    // Per row, per column: the text, or nothing for null.
    std::vector<std::vector<std::optional<std::string>>> rows;
};
// False for a table that is not in that form (unclosed quote, a row of another width).
bool ParseExportedTable(std::string_view text, ExportedTable& table);

// Whether mdb-export can be run here.
bool AccessImportAvailable();

// Reads the logo and keyword rows of the Access file `accessPath` into a new SQLite keyword
// database written at `databasePath`. An existing file there is left alone (false). On failure
// `message` says why and nothing is left at `databasePath`.
bool ImportAccessLogoDatabase(const std::string& accessPath, const std::string& databasePath,
                              std::string& message);
