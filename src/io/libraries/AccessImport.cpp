/*
 * Reads tables of an Access file through the mdbtools programs and writes them to a new SQLite
 * store. ConvertAccessFileInPlace checks the file's signature, has ImportAccessFile build the
 * store beside it, then swaps the names. ImportAccessFile lists the tables, exports and parses the
 * wanted ones into memory, and only then opens a temporary database, fills it in one transaction
 * and links it to its final name. Errors travel as a false result with a text in `message`;
 * exceptions of the database layer are turned into that form too.
 */
#include "io/libraries/AccessImport.h"

#include "platform/archive/RegularFile.h"
#include "platform/db/Database.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

// Walks the text once, one field per turn of the loop; `row` gathers fields until a line end moves
// it into the table. For example the line a,"b""c", gives three fields: a, then b"c, then null. A
// quoted empty field stays an empty string, an unquoted one becomes null. On false the table may
// hold the rows read so far.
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
                // Inside quotes, commas and line ends are plain text; two quotes in a row stand
                // for one, and a single quote ends the field.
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
            // After the closing quote nothing but a separator, a line end or the end of the text
            // may follow.
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                return false;
        } else {
            // An unquoted field runs to the next separator or line end. When it has no characters,
            // `field` stays without a value, which is the null of this form.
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
        // A carriage return and line feed together end one row, and either of them alone does too.
        // The end of the text also ends a row, so the last line needs no line end.
        if (i < text.size() && text[i] == '\n')
            ++i;
        // The first complete row gives the column names and so fixes the width that the later rows
        // must have.
        if (table.columns.empty()) {
            for (auto& name : row)
                table.columns.push_back(name.value_or(std::string()));
        } else {
            // A blank line counts as a row of one null field, so it passes in a table of one
            // column and fails in a wider one.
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

QString Program(const char* name)
{
    // Searched in the PATH at each call; the result is empty when the program is not found.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs one mdbtools program, without a shell, on the file; its standard output.
bool RunTool(const char* tool, const QStringList& arguments, QByteArray& output, std::string& message)
{
    // Blocks the caller until the program ends or a limit passes: 10 seconds to start, 120 to
    // finish. The output is handed over only after a normal exit with code 0, so a partial export
    // is never parsed.
    QProcess process;
    process.setProgram(Program(tool));
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(10000)) {
        message = std::string(tool) + " could not be started.";
        return false;
    }
    if (!process.waitForFinished(120000)) {
        // Waits again after the kill so that the process is normally gone before the QProcess
        // object is destroyed.
        process.kill();
        process.waitForFinished(5000);
        message = std::string(tool) + " did not finish.";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The program's own error text, when it wrote one, completes the message.
        const std::string error = process.readAllStandardError().trimmed().toStdString();
        message = std::string(tool) + " could not read the file" + (error.empty() ? "." : ": " + error);
        return false;
    }
    output = process.readAllStandardOutput();
    return true;
}

bool SameName(const std::string& a, const std::string& b)
{
    // Compares without regard to case, since Access does not distinguish names by case either.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The names of the file's user tables.
bool ListTables(const std::string& accessPath, std::vector<std::string>& names, std::string& message)
{
    QByteArray output;
    // "-1" asks for one name per line. "--" ends the options, so that a path starting with a dash
    // is not taken for one.
    if (!RunTool("mdb-tables",
                 {QStringLiteral("-1"), QStringLiteral("--"), QString::fromStdString(accessPath)}, output,
                 message))
        return false;
    // The piece after the last line end is empty and gives no name. Names are appended to what the
    // caller passed.
    for (const QByteArray& line : output.split('\n')) {
        const QByteArray name = line.trimmed();
        if (!name.isEmpty())
            names.push_back(name.toStdString());
    }
    return true;
}

bool ExportTable(const std::string& accessPath, const std::string& tableName, ExportedTable& table,
                 std::string& message)
{
    // Dates in the text form the program's stores hold.
    const QString dateFormat = QStringLiteral("%Y-%m-%d %H:%M:%S");
    QByteArray output;
    // The options produce the form ParseExportedTable reads: comma between fields, double quote
    // around text, and the same quote as escape character, which doubles inner quotes. "-D" and
    // "-T" get the same format, so a date without a time is also written with one, as in
    // 2001-02-03 00:00:00.
    if (!RunTool("mdb-export",
                 {QStringLiteral("-d"), QStringLiteral(","), QStringLiteral("-q"), QStringLiteral("\""),
                  QStringLiteral("-X"), QStringLiteral("\""), QStringLiteral("-D"), dateFormat,
                  QStringLiteral("-T"), dateFormat, QStringLiteral("--"), QString::fromStdString(accessPath),
                  QString::fromStdString(tableName)},
                 output, message))
        return false;
    // The view points into `output`, which outlives the call; the parser copies the fields out of
    // it.
    if (!ParseExportedTable(std::string_view(output.constData(), static_cast<std::size_t>(output.size())),
                            table)) {
        message = "The table " + tableName + " of the Access file could not be read.";
        return false;
    }
    return true;
}

// A whole number field; null and text that is no number stay null.
void BindNumber(plat::db::Statement& statement, int index, const std::optional<std::string>& field)
{
    // `ok` stays false for null, so both null and unreadable text end in BindNull: " 42 " binds
    // 42, while "3.5" or a number beyond 64 bits binds null.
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

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

} // namespace

bool AccessImportAvailable()
{
    // Both programs are needed: one lists the tables, the other exports them.
    return !Program("mdb-export").isEmpty() && !Program("mdb-tables").isEmpty();
}

bool IsAccessFile(const std::string& path)
{
    // A pipe planted under the name would block the look: only a regular file is read.
    const plat::RegularFileOpening opening = plat::OpenRegularFile(path);
    if (opening.descriptor < 0)
        return false;
    // The signature takes 15 bytes from offset 4, that is bytes 4 to 18, so these 20 bytes cover
    // it. A shorter file is no Access file.
    char head[20] = {};
    std::size_t got = 0;
    // A read may return fewer bytes than asked or be interrupted by a signal, so it is repeated
    // until the buffer is full, the file ends or an error occurs.
    while (got < sizeof head) {
        const ssize_t part = ::read(opening.descriptor, head + got, sizeof head - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    ::close(opening.descriptor);
    if (got < sizeof head)
        return false;
    const std::string_view signature(head + 4, 15);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

bool ImportAccessFile(const std::string& accessPath, const std::string& storePath, const AccessLayout& layout,
                      std::string& message)
{
    const std::string fileName = fs::path(accessPath).filename().string();
    if (!AccessImportAvailable()) {
        message = "mdbtools (mdb-export) is not installed: the Access file " + fileName + " cannot be read.";
        return false;
    }
    std::error_code error;
    // An early refusal that spares the export; the link at the end is what keeps a file created
    // later from being replaced.
    if (fs::exists(storePath, error)) {
        message = "A file already exists at " + storePath + ".";
        return false;
    }
    std::vector<std::string> present;
    if (!ListTables(accessPath, present, message))
        return false;

    // Every table is read before anything is written.
    std::vector<std::pair<const AccessTable*, ExportedTable>> read;
    for (const AccessTable& wanted : layout.tables) {
        std::string actual;
        // The name as the file spells it is kept, because that is the one passed to mdb-export.
        for (const std::string& name : present)
            if (SameName(name, wanted.name))
                actual = name;
        if (actual.empty()) {
            if (wanted.required) {
                message = "The Access file " + fileName + " has no table " + wanted.name + ".";
                return false;
            }
            continue;
        }
        ExportedTable table;
        if (!ExportTable(accessPath, actual, table, message))
            return false;
        // Columns are checked here so that the insert loop can count on finding them all. Extra
        // columns of the file are ignored.
        for (const AccessColumn& column : wanted.columns) {
            bool found = false;
            for (const std::string& name : table.columns)
                found = found || SameName(name, column.name);
            if (!found) {
                message = "The table " + wanted.name + " of the Access file " + fileName + " has no column " +
                          column.name + ".";
                return false;
            }
        }
        // Holds a pointer into `layout`, valid because the layout outlives this call.
        read.emplace_back(&wanted, std::move(table));
    }
    // Reached when no wanted table is required and none was present: an empty store is not made.
    if (read.empty()) {
        message = "The Access file " + fileName + " holds none of the tables expected in it.";
        return false;
    }

    // Written under a temporary name and linked into place once complete: a failed import
    // leaves nothing, and a file that appeared meanwhile is not replaced.
    const std::string temporary = storePath + ".import";
    // Clears what an interrupted import may have left under the temporary name.
    fs::remove(temporary, error);
    try {
        {
            // This inner block ends the statements, the transaction and the database object before
            // the file gets its final name.
            plat::db::Database database;
            database.Open(temporary, true);
            if (layout.createSchema)
                layout.createSchema(database);
            plat::db::Transaction transaction(database);
            for (const auto& [wanted, table] : read) {
                // `indexes` gives, per wanted column, its position in the export. With Id and Word
                // wanted and Word, ID, Extra exported, it holds 1, 0, and the statement lists
                // "Id", "Word" with two places.
                std::vector<std::size_t> indexes;
                std::string names;
                std::string places;
                for (const AccessColumn& column : wanted->columns) {
                    for (std::size_t c = 0; c < table.columns.size(); ++c)
                        if (SameName(table.columns[c], column.name)) {
                            indexes.push_back(c);
                            break;
                        }
                    names += (names.empty() ? "" : ", ") + Quoted(column.name);
                    places += places.empty() ? "?" : ", ?";
                }
                plat::db::Statement insert(database, "INSERT INTO " + Quoted(wanted->name) + " (" + names +
                                                         ") VALUES (" + places + ")");
                for (const auto& row : table.rows) {
                    insert.Reset();
                    for (std::size_t k = 0; k < indexes.size(); ++k) {
                        // SQLite numbers its parameters from 1, while `k` starts at 0.
                        const int place = static_cast<int>(k) + 1;
                        // Text and Date columns are both bound as text; dates already have their
                        // stored form from the export.
                        if (wanted->columns[k].kind == AccessColumn::Integer)
                            BindNumber(insert, place, row[indexes[k]]);
                        else
                            BindText(insert, place, row[indexes[k]]);
                    }
                    insert.Run();
                }
            }
            transaction.Commit();
        }
        // link() fails when the target exists, where a rename would replace it. Both names lie in
        // the same folder, so no copy is needed.
        if (::link(temporary.c_str(), storePath.c_str()) != 0) {
            fs::remove(temporary, error);
            message = "The database could not be written at " + storePath + ".";
            return false;
        }
        // Removes just the temporary name; the content stays under `storePath`.
        fs::remove(temporary, error);
    } catch (const std::exception& failure) {
        fs::remove(temporary, error);
        message = "The Access file " + fileName + " could not be read: " + failure.what();
        return false;
    }
    return true;
}

bool ConvertAccessFileInPlace(const std::string& path, const AccessLayout& layout, std::string& message)
{
    // A missing or unreadable file also ends here with true, as there is nothing to convert.
    if (!IsAccessFile(path))
        return true;
    const std::string store = path + ".import-store";
    std::error_code error;
    // ImportAccessFile refuses an existing target, so a store left by an interrupted run must go
    // first.
    fs::remove(store, error);
    if (!ImportAccessFile(path, store, layout, message))
        return false;
    std::string kept = path + ".access";
    // Tries ".access", then ".access-2" up to ".access-999". The symlink test catches a link whose
    // target is missing, which exists() reports as absent.
    for (int n = 2; fs::exists(kept, error) || fs::is_symlink(kept, error); ++n) {
        if (n > 999) {
            fs::remove(store, error);
            message = "No name is free beside " + path + " to keep the Access file.";
            return false;
        }
        kept = path + ".access-" + std::to_string(n);
    }
    // The original keeps its content under the new name; the store then takes the old one.
    if (::link(path.c_str(), kept.c_str()) != 0) {
        fs::remove(store, error);
        message = "The Access file " + path + " could not be kept beside the new database.";
        return false;
    }
    // The rename replaces `path` in one step, so the name always leads to either the Access file
    // or the finished store. Until then the original has two names.
    fs::rename(store, path, error);
    if (error) {
        // `path` still holds the original here, so dropping the second name loses nothing.
        fs::remove(kept, error);
        fs::remove(store, error);
        message = "The database could not be written at " + path + ".";
        return false;
    }
    return true;
}
