#include "logos/LogoKeywordDatabase.h"

#include "platform/db/Database.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <unistd.h>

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

bool ParseExportedTable(std::string_view text, ExportedTable& table)
{
    table = {};
    std::vector<std::optional<std::string>> row;
    std::size_t i = 0;
    bool rowStarted = false;
    while (i < text.size()) {
        std::optional<std::string> field;
        if (text[i] == '"') {
            std::string value;
            ++i;
            for (;;) {
                if (i >= text.size())
                    return false;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            field = std::move(value);
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                return false;
        } else {
            const std::size_t end = text.find_first_of(",\r\n", i);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            if (stop > i)
                field = std::string(text.substr(i, stop - i));
            i = stop;
        }
        row.push_back(std::move(field));
        rowStarted = true;
        if (i < text.size() && text[i] == ',') {
            ++i;
            if (i == text.size())
                row.emplace_back();
            continue;
        }
        // End of the row.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
        if (table.columns.empty()) {
            for (auto& name : row)
                table.columns.push_back(name.value_or(std::string()));
        } else {
            if (row.size() != table.columns.size())
                return false;
            table.rows.push_back(std::move(row));
        }
        row = {};
        rowStarted = false;
    }
    if (rowStarted)
        return false;
    return !table.columns.empty();
}

namespace {

QString ExportProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
}

// The rows of one table of the Access file, read by mdb-export started without a shell.
bool ExportTable(const std::string& accessPath, const char* tableName, ExportedTable& table,
                 std::string& message)
{
    QProcess process;
    process.setProgram(ExportProgram());
    process.setArguments({QStringLiteral("-d"), QStringLiteral(","), QStringLiteral("-q"),
                          QStringLiteral("\""), QStringLiteral("-X"), QStringLiteral("\""),
                          QStringLiteral("--"), QString::fromStdString(accessPath),
                          QString::fromLatin1(tableName)});
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(10000)) {
        message = "mdb-export could not be started.";
        return false;
    }
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        message = "mdb-export did not finish.";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        message = "mdb-export could not read the table " + std::string(tableName) + ": " +
                  process.readAllStandardError().trimmed().toStdString();
        return false;
    }
    const QByteArray output = process.readAllStandardOutput();
    if (!ParseExportedTable(std::string_view(output.constData(), static_cast<std::size_t>(output.size())),
                            table)) {
        message = "The table " + std::string(tableName) + " could not be read.";
        return false;
    }
    return true;
}

// The index of each wanted column, found without regard to case; false when one is missing.
bool FindColumns(const ExportedTable& table, const std::vector<std::string>& names,
                 std::vector<std::size_t>& indexes)
{
    indexes.clear();
    for (const std::string& name : names) {
        std::size_t found = table.columns.size();
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (QString::fromStdString(table.columns[c])
                    .compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                found = c;
        if (found == table.columns.size())
            return false;
        indexes.push_back(found);
    }
    return true;
}

// A whole number field; null and text that is no number stay null.
void BindNumber(plat::db::Statement& statement, int index, const std::optional<std::string>& field)
{
    bool ok = false;
    const qlonglong number = field ? QString::fromStdString(*field).trimmed().toLongLong(&ok) : 0;
    if (ok)
        statement.Bind(index, static_cast<std::int64_t>(number));
    else
        statement.BindNull(index);
}

void BindText(plat::db::Statement& statement, int index, const std::optional<std::string>& field)
{
    if (field)
        statement.Bind(index, std::string_view(*field));
    else
        statement.BindNull(index);
}

} // namespace

bool AccessImportAvailable()
{
    return !ExportProgram().isEmpty();
}

bool ImportAccessLogoDatabase(const std::string& accessPath, const std::string& databasePath,
                              std::string& message)
{
    if (!AccessImportAvailable()) {
        message = "mdbtools (mdb-export) is not installed: Access files cannot be read.";
        return false;
    }
    std::error_code error;
    if (fs::exists(databasePath, error) || fs::equivalent(accessPath, databasePath, error)) {
        message = "A file already exists at " + databasePath + ".";
        return false;
    }
    ExportedTable logos;
    ExportedTable keywords;
    if (!ExportTable(accessPath, "LogoDef", logos, message) ||
        !ExportTable(accessPath, "KeyWord", keywords, message))
        return false;
    std::vector<std::size_t> logoColumns;
    std::vector<std::size_t> keywordColumns;
    if (!FindColumns(logos, {"NoLogo", "FileName", "Pos", "NoCateg"}, logoColumns) ||
        !FindColumns(keywords, {"NoLogo", "Key", "Options", "IndKey"}, keywordColumns)) {
        message = "The Access file does not hold the tables of a logo keyword database.";
        return false;
    }

    // Written under a temporary name and renamed once complete: a failed import leaves nothing.
    const std::string temporary = databasePath + ".import";
    fs::remove(temporary, error);
    try {
        {
            plat::db::Database database;
            database.Open(temporary, true);
            CreateLogoKeywordTables(database);
            plat::db::Transaction transaction(database);
            plat::db::Statement addLogo(
                database,
                "INSERT OR IGNORE INTO LogoDef (NoLogo, FileName, Pos, NoCateg) VALUES (?, ?, ?, ?)");
            for (const auto& row : logos.rows) {
                if (!row[logoColumns[0]])
                    continue;
                addLogo.Reset();
                BindNumber(addLogo, 1, row[logoColumns[0]]);
                BindText(addLogo, 2, row[logoColumns[1]]);
                BindNumber(addLogo, 3, row[logoColumns[2]]);
                BindNumber(addLogo, 4, row[logoColumns[3]]);
                addLogo.Run();
            }
            plat::db::Statement addKeyword(
                database, "INSERT INTO KeyWord (NoLogo, \"Key\", Options, IndKey) VALUES (?, ?, ?, ?)");
            for (const auto& row : keywords.rows) {
                addKeyword.Reset();
                BindNumber(addKeyword, 1, row[keywordColumns[0]]);
                BindText(addKeyword, 2, row[keywordColumns[1]]);
                BindNumber(addKeyword, 3, row[keywordColumns[2]]);
                BindNumber(addKeyword, 4, row[keywordColumns[3]]);
                addKeyword.Run();
            }
            transaction.Commit();
        }
        // A hard link does not replace a file that appeared meanwhile.
        if (::link(temporary.c_str(), databasePath.c_str()) != 0) {
            fs::remove(temporary, error);
            message = "The keyword database could not be written at " + databasePath + ".";
            return false;
        }
        fs::remove(temporary, error);
    } catch (const std::exception& failure) {
        fs::remove(temporary, error);
        message = failure.what();
        return false;
    }
    return true;
}
