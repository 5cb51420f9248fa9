#pragma once
// The keyword database of a logo collection as a file: its tables, and the import of an
// original Access file. The program keeps its keyword databases as SQLite files; an Access
// file is only read, through the mdb-export program of mdbtools.

#include "io/libraries/AccessImport.h"

#include <string>

namespace plat::db {
class Database;
}

// Creates the tables LogoDef, KeyWord and Categorie where they are missing.
void CreateLogoKeywordTables(plat::db::Database& database);

// The tables of a keyword database read from an Access file.
const AccessLayout& LogoKeywordLayout();

// Opens the keyword database file at `path`; an Access file there is first read into the
// program's own store (the original kept beside it). Throws plat::db::DbException, with the
// reason when the Access file could not be read.
void OpenLogoKeywordDatabase(plat::db::Database& database, const std::string& path, bool create = false);

// Reads the logo and keyword rows of the Access file `accessPath` into a new SQLite keyword
// database written at `databasePath`. An existing file there is left alone (false). On failure
// `message` says why and nothing is left at `databasePath`.
bool ImportAccessLogoDatabase(const std::string& accessPath, const std::string& databasePath,
                              std::string& message);
