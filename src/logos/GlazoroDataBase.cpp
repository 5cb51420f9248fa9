#include "logos/GlazoroDataBase.h"

#include "io/libraries/AccessImport.h"

#include "platform/db/Database.h"
#include "platform/system/FolderNames.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramFolders.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;
using plat::db::Statement;

namespace {

const char* const OpenErrorPrefix = "The data file could not be opened because of this error: ";
const char* const NoDiscDrive = "No CD-ROM";
const char* const InsertDisc = "Veuillez mettre votre CD de Calquerix dans le lecteur CD-ROM.";

const char* const CreateTable = "CREATE TABLE IF NOT EXISTS LogoDef (Year TEXT, Make TEXT, Model TEXT, "
                                "Fichier TEXT, Pos INTEGER, Type INTEGER, DateLogo TEXT, Remarque TEXT)";
const char* const SelectColumns =
    "SELECT Year, Make, Model, Fichier, Pos, Type, DateLogo, Remarque, rowid FROM LogoDef";

// The table read from a user's Access pattern index (or its update copy).
const AccessLayout& PatternLayout()
{
    static const AccessLayout layout{{{"LogoDef",
                                       {{"Year", AccessColumn::Text},
                                        {"Make", AccessColumn::Text},
                                        {"Model", AccessColumn::Text},
                                        {"Fichier", AccessColumn::Text},
                                        {"Pos", AccessColumn::Integer},
                                        {"Type", AccessColumn::Integer},
                                        {"DateLogo", AccessColumn::Date},
                                        {"Remarque", AccessColumn::Text}}}},
                                     [](plat::db::Database& database) { database.Execute(CreateTable); }};
    return layout;
}

std::string mountTable = "/proc/mounts";

std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The driver's text cut as the message box of the original shows it.
void ShowOpenError(const std::string& detail)
{
    plat::ui::ShowMessage(OpenErrorPrefix + detail.substr(0, 255), plat::ui::Buttons::Ok,
                          plat::ui::Icon::Error);
}

// Mount points of disc file systems, octal escapes of the mount table decoded.
std::vector<std::string> DiscMountPoints()
{
    std::vector<std::string> points;
    std::ifstream in(mountTable);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type) || (type != "iso9660" && type != "udf"))
            continue;
        std::string decoded;
        for (std::size_t i = 0; i < point.size(); ++i) {
            if (point[i] == '\\' && i + 3 < point.size()) {
                decoded += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                decoded += point[i];
            }
        }
        points.push_back(WithSeparator(decoded));
    }
    return points;
}

} // namespace

void SetPatternDiscMountTable(const std::string& path)
{
    mountTable = path;
}

std::vector<std::string> MountedDiscRoots()
{
    return DiscMountPoints();
}

std::string FindPatternDisc()
{
    for (;;) {
        const std::vector<std::string> points = DiscMountPoints();
        for (const std::string& root : points) {
            std::error_code error;
            if (fs::is_regular_file(fs::path(root) / GlazoroDataBase::UpdateName, error))
                return root;
        }
        if (points.empty()) {
            plat::ui::ShowMessage(NoDiscDrive);
            return {};
        }
        if (plat::ui::ShowMessage(InsertDisc, plat::ui::Buttons::RetryCancel, plat::ui::Icon::Question) !=
            plat::ui::Answer::Retry)
            return {};
    }
}

GlazoroDataBase::GlazoroDataBase(std::string folder)
    : folder_(WithSeparator(folder.empty() ? DefaultFolder() : std::move(folder))),
      connection_(folder_ + DatabaseName, nullptr, &PatternLayout())
{
}

GlazoroDataBase::GlazoroDataBase(plat::db::Database& connection, std::string folder)
    : folder_(WithSeparator(folder.empty() ? DefaultFolder() : std::move(folder))),
      connection_(folder_ + DatabaseName, &connection)
{
}

GlazoroDataBase::~GlazoroDataBase() = default;

std::string GlazoroDataBase::DefaultFolder()
{
    return WithSeparator(CurrentProgramFolders().LogoFolder) + "Glazoro/";
}

bool GlazoroDataBase::PatternSetInstalled()
{
    std::error_code error;
    return std::filesystem::is_regular_file(DefaultFolder() + DatabaseName, error);
}

std::string GlazoroDataBase::DatabasePath() const
{
    return folder_ + DatabaseName;
}

void GlazoroDataBase::Open()
{
    connection_.Open(CreateTable);
}

bool GlazoroDataBase::IsOpen() const
{
    return connection_.IsOpen();
}

void GlazoroDataBase::Close()
{
    connection_.Close();
}

plat::db::Database& GlazoroDataBase::Db()
{
    return connection_.Open(CreateTable);
}

std::string GlazoroDataBase::DateText(std::time_t date)
{
    std::tm parts{};
    localtime_r(&date, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

int32_t GlazoroDataBase::ListDistinct(const char* column, const std::string& where,
                                      const std::vector<std::string>& values, std::vector<std::string>& list)
{
    list.clear();
    try {
        Statement statement(Db(), std::string("SELECT DISTINCT ") + column + " FROM LogoDef" +
                                      (where.empty() ? "" : " WHERE " + where));
        for (std::size_t i = 0; i < values.size(); ++i)
            statement.Bind(static_cast<int>(i + 1), values[i]);
        while (statement.Step())
            list.push_back(statement.ColumnText(0));
    } catch (const plat::Exception&) {
        return 0;
    }
    return static_cast<int32_t>(list.size());
}

int32_t GlazoroDataBase::ListYears(std::vector<std::string>& list)
{
    return ListDistinct("Year", "", {}, list);
}

int32_t GlazoroDataBase::ListYearsOfType(std::vector<std::string>& list, int32_t type)
{
    return ListDistinct("Year", "Type = ?", {std::to_string(type)}, list);
}

int32_t GlazoroDataBase::ListMakes(std::vector<std::string>& list)
{
    return ListDistinct("Make", "", {}, list);
}

int32_t GlazoroDataBase::ListMakesOfYear(std::vector<std::string>& list, const std::string& year)
{
    return ListDistinct("Make", "Year = ?", {year}, list);
}

int32_t GlazoroDataBase::ListModels(std::vector<std::string>& list, const std::string& year,
                                    const std::string& make)
{
    return ListDistinct("Model", "Year = ? AND Make = ?", {year, make}, list);
}

int32_t GlazoroDataBase::ListAllModels(std::vector<std::string>& list)
{
    return ListDistinct("Model", "", {}, list);
}

int32_t GlazoroDataBase::SelectPatterns(const std::string& year, const std::string& make,
                                        const std::string& model, int32_t& position, std::string& file,
                                        std::string& date, std::string& remark, int32_t& type)
{
    Statement statement(Db(), std::string(SelectColumns) +
                                  " WHERE Year = ? AND Make = ? AND Model = ? ORDER BY rowid LIMIT 1");
    statement.Bind(1, year);
    statement.Bind(2, make);
    statement.Bind(3, model);
    if (!statement.Step())
        return 0;
    file = statement.ColumnText(3);
    position = static_cast<int32_t>(statement.ColumnInt(4));
    type = static_cast<int32_t>(statement.ColumnInt(5));
    date = statement.ColumnText(6);
    remark = statement.ColumnText(7);
    return 1;
}

void GlazoroDataBase::InsertRow(const std::string& year, const std::string& make, const std::string& model,
                                const std::string& file, int32_t position, int32_t type,
                                const std::string& date, const std::string& remark)
{
    Statement statement(Db(), "INSERT INTO LogoDef (Year, Make, Model, Fichier, Pos, Type, DateLogo, "
                              "Remarque) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    statement.Bind(1, year);
    statement.Bind(2, make);
    statement.Bind(3, model);
    statement.Bind(4, file);
    statement.Bind(5, position);
    statement.Bind(6, type);
    statement.Bind(7, date);
    statement.Bind(8, remark);
    statement.Run();
}

bool GlazoroDataBase::AddPattern(const std::string& year, const std::string& make, const std::string& model,
                                 const std::string& file, int32_t position, std::time_t date,
                                 const std::string& remark, int32_t type)
{
    try {
        // The old row goes only together with the new one's arrival.
        plat::db::Transaction transaction(Db());
        Statement remove(Db(), "DELETE FROM LogoDef WHERE Year = ? AND Make = ? AND Model = ?");
        remove.Bind(1, year);
        remove.Bind(2, make);
        remove.Bind(3, model);
        remove.Run();
        InsertRow(year, make, model, file, position, type, DateText(date), remark);
        transaction.Commit();
    } catch (const plat::Exception&) {
        return false;
    }
    return true;
}

bool GlazoroDataBase::DeletePattern(const std::string& year, const std::string& make,
                                    const std::string& model)
{
    try {
        Statement statement(Db(), "DELETE FROM LogoDef WHERE Year = ? AND Make = ? AND Model = ?");
        statement.Bind(1, year);
        statement.Bind(2, make);
        statement.Bind(3, model);
        statement.Run();
    } catch (const plat::Exception&) {
        return false;
    }
    return true;
}

bool GlazoroDataBase::DeleteByFile(const std::string& file, int32_t position)
{
    try {
        Statement statement(Db(), "DELETE FROM LogoDef WHERE Fichier = ? AND Pos = ?");
        statement.Bind(1, file);
        statement.Bind(2, position);
        statement.Run();
    } catch (const plat::Exception&) {
        return false;
    }
    return true;
}

bool GlazoroDataBase::DeleteRow(int64_t id)
{
    try {
        Statement statement(Db(), "DELETE FROM LogoDef WHERE rowid = ?");
        statement.Bind(1, id);
        statement.Run();
    } catch (const plat::Exception&) {
        return false;
    }
    return true;
}

std::optional<std::string> GlazoroDataBase::FileInFolder(const std::string& stored) const
{
    const std::size_t cut = stored.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? stored : stored.substr(cut + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const fs::path path = plat::system::PathInFolder(folder_, name);
    if (path.empty())
        return std::nullopt;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error)))
        return std::nullopt;
    return path.string();
}

bool GlazoroDataBase::RemoveUnusedFile(const std::string& stored)
{
    try {
        if (CountRowsOfFile(stored) > 0)
            return false;
    } catch (const plat::Exception&) {
        return false;
    }
    const std::optional<std::string> path = FileInFolder(stored);
    std::error_code error;
    return path && fs::remove(*path, error) && !error;
}

int32_t GlazoroDataBase::CountRowsOfFile(const std::string& file)
{
    Statement statement(Db(), "SELECT COUNT(*) FROM LogoDef WHERE Fichier = ?");
    statement.Bind(1, file);
    return statement.Step() ? static_cast<int32_t>(statement.ColumnInt(0)) : 0;
}

int32_t GlazoroDataBase::DeleteAll()
{
    if (!IsOpen())
        return 0;
    try {
        connection_.Get()->Execute("DELETE FROM LogoDef");
    } catch (const plat::Exception&) {
        return 0;
    }
    return 1;
}

bool GlazoroDataBase::ReplaceDatabase(const std::string& source, bool keepUpdateCopy)
{
    // The copy is made beside the database and renamed over it, so a failed copy leaves the
    // old index whole; the disc's read-only flag is not carried over.
    const fs::path target = DatabasePath();
    const fs::path temporary = target.string() + ".new";
    std::error_code error;
    const auto copyTo = [&](const fs::path& to) {
        return fs::copy_file(source, to, fs::copy_options::overwrite_existing, error) &&
               (fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                                error),
                !error);
    };
    if (!copyTo(temporary) || (fs::rename(temporary, target, error), error)) {
        fs::remove(temporary, error);
        ShowOpenError("cannot copy " + source);
        return false;
    }
    if (keepUpdateCopy && !copyTo(fs::path(folder_) / UpdateName)) {
        ShowOpenError("cannot copy " + source);
        return false;
    }
    return true;
}

int32_t
GlazoroDataBase::UpdateFromDisc(const std::vector<std::string>& years, const std::vector<std::string>& makes,
                                const std::vector<std::string>& models, const std::vector<std::string>& files,
                                const std::vector<int32_t>& positions, const std::vector<int32_t>& types,
                                const std::vector<std::time_t>& dates,
                                const std::vector<std::string>& remarks)
{
    const std::size_t count = files.size();
    if (years.size() < count || makes.size() < count || models.size() < count || positions.size() < count ||
        types.size() < count || dates.size() < count || remarks.size() < count)
        throw plat::InvalidArgException("pattern lists of different lengths");

    bool replaced = false;
    const fs::path localCopy = fs::path(folder_) / UpdateName;
    std::error_code error;
    Close();
    if (fs::is_regular_file(localCopy, error)) {
        if (!ReplaceDatabase(localCopy.string(), false))
            return 0;
        replaced = true;
    } else if (const std::string root = FindPatternDisc(); !root.empty()) {
        if (!ReplaceDatabase(root + UpdateName, true))
            return 0;
        replaced = true;
    }

    try {
        plat::db::Database& db = Db();
        plat::db::Transaction transaction(db);
        if (!replaced)
            db.Execute("DELETE FROM LogoDef");
        for (std::size_t i = 0; i < count; ++i)
            InsertRow(years[i], makes[i], models[i], files[i], positions[i], types[i], DateText(dates[i]),
                      remarks[i]);
        transaction.Commit();
    } catch (const plat::Exception& e) {
        ShowOpenError(e.what());
        return 0;
    }
    return 1;
}

std::vector<GlazoroDataBase::Row> GlazoroDataBase::Rows(const Filter& filter, SortColumn sort)
{
    std::vector<std::string> conditions;
    std::vector<std::string> values;
    const auto add = [&](const char* condition, const std::optional<std::string>& value) {
        if (value) {
            conditions.push_back(condition);
            values.push_back(*value);
        }
    };
    add("Year = ?", filter.year);
    add("Make LIKE ?", filter.makeLike);
    add("Model LIKE ?", filter.modelLike);
    add("Fichier = ?", filter.file);
    if (filter.duplicates) {
        const char* const groups = "(SELECT Year, Make, Model FROM LogoDef WHERE Fichier IS NOT NULL "
                                   "AND Fichier <> '' GROUP BY Year, Make, Model HAVING COUNT(*) > 1)";
        conditions.push_back(std::string("Year IN (SELECT Year FROM ") + groups +
                             ") AND Make IN (SELECT Make FROM " + groups +
                             ") AND Model IN (SELECT Model FROM " + groups + ")");
    }
    std::string sql = SelectColumns;
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    static const char* const SortColumns[] = {"Year", "Make", "Model"};
    sql += std::string(" ORDER BY ") + SortColumns[static_cast<int>(sort)] + ", rowid";

    Statement statement(Db(), sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), values[i]);
    std::vector<Row> rows;
    while (statement.Step())
        rows.push_back({statement.ColumnText(0), statement.ColumnText(1), statement.ColumnText(2),
                        statement.ColumnText(3), static_cast<int32_t>(statement.ColumnInt(4)),
                        static_cast<int32_t>(statement.ColumnInt(5)), statement.ColumnText(6),
                        statement.ColumnText(7), statement.ColumnInt(8)});
    return rows;
}
