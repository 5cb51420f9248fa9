#pragma once
// A user's Access database read into the program's own store. The program keeps its databases
// (keyword index, pattern index, translation and spelling dictionaries) as SQLite files under
// the names the Access files had; an Access file found under such a name is read through the
// mdb-export program of mdbtools and replaced by a SQLite file holding the same rows, the
// original kept beside it.
//
// This file stands on the platform layer alone: the spelling library uses it too.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::db {
class Database;
}

// One table as mdb-export writes it: comma-separated fields, text in double quotes with inner
// quotes doubled, an empty unquoted field for null. The first row holds the column names.
struct ExportedTable {
    std::vector<std::string> columns;
    // Per row, per column: the text, or nothing for null.
    std::vector<std::vector<std::optional<std::string>>> rows;
};
// False for a table that is not in that form (unclosed quote, a row of another width).
bool ParseExportedTable(std::string_view text, ExportedTable& table);

// What is read of one table: its columns, by name (matched without regard to case) and kind.
struct AccessColumn {
    enum Kind { Integer, Text, Date };
    const char* name;
    Kind kind;
};
struct AccessTable {
    std::string name;
    std::vector<AccessColumn> columns;
    bool required = true; // a missing optional table reads as an empty one
};
struct AccessLayout {
    std::vector<AccessTable> tables;
    // Makes the tables in the new store (with the program's own types, keys and collations).
    std::function<void(plat::db::Database&)> createSchema;
};

// Whether mdb-export (and mdb-tables) can be run here.
bool AccessImportAvailable();

// Whether the file starts as an Access (Jet or ACE) database does.
bool IsAccessFile(const std::string& path);

// Reads the layout's tables of the Access file `accessPath` into a new SQLite store written at
// `storePath`, which must not exist. On failure `message` says why and nothing is left there.
bool ImportAccessFile(const std::string& accessPath, const std::string& storePath, const AccessLayout& layout,
                      std::string& message);

// When `path` is an Access file: reads it into a SQLite store, keeps the original beside it as
// "<name>.access" (or "<name>.access-2", ...) and puts the store at `path`. True when `path`
// is (now) no Access file; false with `message` when the import failed, the original then
// left untouched.
bool ConvertAccessFileInPlace(const std::string& path, const AccessLayout& layout, std::string& message);
