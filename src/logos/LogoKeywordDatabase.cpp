#include "logos/LogoKeywordDatabase.h"

#include "platform/db/Database.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

void CreateLogoKeywordTables(plat::db::Database& database)
{
    database.Execute(
        "CREATE TABLE IF NOT EXISTS LogoDef (NoLogo INTEGER PRIMARY KEY NOT NULL, FileName TEXT, "
        "Pos INTEGER, NoCateg INTEGER)");
    database.Execute("CREATE TABLE IF NOT EXISTS KeyWord (NoLogo INTEGER, \"Key\" TEXT, Options INTEGER, "
                     "IndKey INTEGER)");
    database.Execute("CREATE INDEX IF NOT EXISTS KeyWordLogo ON KeyWord (NoLogo)");
    database.Execute("CREATE INDEX IF NOT EXISTS KeyWordKey ON KeyWord (\"Key\" COLLATE LATINNOCASE)");
    database.Execute("CREATE TABLE IF NOT EXISTS Categorie (NoCateg INTEGER PRIMARY KEY, NomCateg TEXT)");
}

const AccessLayout& LogoKeywordLayout()
{
    static const AccessLayout layout{
        {{"LogoDef",
          {{"NoLogo", AccessColumn::Integer},
           {"FileName", AccessColumn::Text},
           {"Pos", AccessColumn::Integer},
           {"NoCateg", AccessColumn::Integer}}},
         {"KeyWord",
          {{"NoLogo", AccessColumn::Integer},
           {"Key", AccessColumn::Text},
           {"Options", AccessColumn::Integer},
           {"IndKey", AccessColumn::Integer}}},
         {"Categorie", {{"NoCateg", AccessColumn::Integer}, {"NomCateg", AccessColumn::Text}}, false}},
        CreateLogoKeywordTables};
    return layout;
}

void OpenLogoKeywordDatabase(plat::db::Database& database, const std::string& path, bool create)
{
    std::string message;
    if (!ConvertAccessFileInPlace(path, LogoKeywordLayout(), message))
        throw plat::db::DbException(message);
    database.Open(path, create);
    // A file made elsewhere may hold views (endless ones too) under the tables' names: each
    // table there must be a table with its columns before a row is read.
    for (const AccessTable& table : LogoKeywordLayout().tables) {
        std::vector<std::string> columns;
        for (const AccessColumn& column : table.columns)
            columns.emplace_back(column.name);
        bool named = false;
        {
            plat::db::Statement any(database, "SELECT 1 FROM sqlite_master WHERE name=?1 COLLATE NOCASE");
            any.Bind(1, table.name);
            named = any.Step();
        }
        if (named && !database.CheckTable(table.name, columns)) {
            database.Close();
            throw plat::db::DbException("La base de données " + path + " est endommagée : " + table.name +
                                        " n'est pas une table avec les colonnes attendues.");
        }
    }
}

bool ImportAccessLogoDatabase(const std::string& accessPath, const std::string& databasePath,
                              std::string& message)
{
    std::error_code error;
    if (fs::equivalent(accessPath, databasePath, error)) {
        message = "A file already exists at " + databasePath + ".";
        return false;
    }
    return ImportAccessFile(accessPath, databasePath, LogoKeywordLayout(), message);
}
