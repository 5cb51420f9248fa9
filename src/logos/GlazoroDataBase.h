#pragma once
// The window-film pattern index: table LogoDef of the database "LogoGlazoro.mdb" in the
// pattern folder, one row per pattern with the vehicle's year, make and model, the group file
// that holds it and its place there. The choosers list distinct values; a pattern is found,
// replaced and deleted by year, make and model; the whole table is rebuilt from the group files
// or renewed from an update copy of the database.
//
// Every value compared reaches the database as a bound value; column names and sort orders come
// from fixed tables. The rows a caller walks are chosen by an explicit filter handed to each
// call, so no condition of an earlier call is left behind.

#include "logos/DatabaseConnection.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace plat::db {
class Database;
}

class GlazoroDataBase {
public:
    static constexpr int32_t TypePartner = 2003;
    static constexpr int32_t TypeUser = 2005;
    static constexpr const char* DatabaseName = "LogoGlazoro.mdb";
    static constexpr const char* UpdateName = "newLogoGlazoro.mdb";

    // One row of LogoDef.
    struct Row {
        std::string year;
        std::string make;
        std::string model;
        std::string file;
        int32_t position = 0;
        int32_t type = 0;
        std::string date; // "YYYY-MM-DD HH:MM:SS"
        std::string remark;
        int64_t id = 0; // the row's own number, for deleting that one row
    };

    // The rows a list walks: each condition applies when set. Make and model are LIKE patterns
    // (the user's own wildcards % and _ work); year and file compare equal. `duplicates` keeps
    // the rows whose year, make and model each belong to some year/make/model combination held
    // by more than one row with a file name.
    struct Filter {
        std::optional<std::string> year = std::nullopt;
        std::optional<std::string> makeLike = std::nullopt;
        std::optional<std::string> modelLike = std::nullopt;
        std::optional<std::string> file = std::nullopt;
        bool duplicates = false;
        bool Empty() const { return !year && !makeLike && !modelLike && !file && !duplicates; }
    };
    enum class SortColumn { Year, Make, Model };

    // Works on "LogoGlazoro.mdb" in `folder` (the pattern folder when empty), opening its own
    // connection on first use.
    explicit GlazoroDataBase(std::string folder = {});
    // Works on a connection the caller keeps open.
    GlazoroDataBase(plat::db::Database& connection, std::string folder = {});
    ~GlazoroDataBase();
    GlazoroDataBase(const GlazoroDataBase&) = delete;
    GlazoroDataBase& operator=(const GlazoroDataBase&) = delete;

    // The pattern folder: the logo folder's "Glazoro", with a trailing separator.
    static std::string DefaultFolder();
    // Whether the partner's pattern set is installed: the pattern folder holds its index. Its
    // toolbar and the cutting panel's update button are offered then.
    static bool PatternSetInstalled();
    const std::string& Folder() const { return folder_; }
    std::string DatabasePath() const;

    // Opens the database (a missing file starts as an empty index). Throws plat::db::DbException.
    void Open();
    bool IsOpen() const;
    void Close();

    int32_t ListYears(std::vector<std::string>& list);
    int32_t ListYearsOfType(std::vector<std::string>& list, int32_t type);
    int32_t ListMakes(std::vector<std::string>& list);
    int32_t ListMakesOfYear(std::vector<std::string>& list, const std::string& year);
    int32_t ListModels(std::vector<std::string>& list, const std::string& year, const std::string& make);
    int32_t ListAllModels(std::vector<std::string>& list);

    // The first row of that vehicle into the outputs: 1, or 0 with the outputs untouched.
    // Database errors leave as plat::db::DbException.
    int32_t SelectPatterns(const std::string& year, const std::string& make, const std::string& model,
                           int32_t& position, std::string& file, std::string& date, std::string& remark,
                           int32_t& type);
    // Replaces every row of that vehicle by one new row, both or neither. False on an error.
    bool AddPattern(const std::string& year, const std::string& make, const std::string& model,
                    const std::string& file, int32_t position, std::time_t date, const std::string& remark,
                    int32_t type);
    bool DeletePattern(const std::string& year, const std::string& make, const std::string& model);
    bool DeleteByFile(const std::string& file, int32_t position);
    bool DeleteRow(int64_t id);
    // Rows still naming that file (any position).
    int32_t CountRowsOfFile(const std::string& file);

    // Where a file named by a row lies: its base name (after either separator) inside the
    // pattern folder; nothing for a name that could lead elsewhere or for a link.
    std::optional<std::string> FileInFolder(const std::string& stored) const;
    // Deletes the file named by a row once no row names it any more. False when rows still
    // name it, the name leads outside the folder or the file could not be deleted.
    bool RemoveUnusedFile(const std::string& stored);
    // Empties LogoDef; 0 when the database is closed or on an error.
    int32_t DeleteAll();

    // Renews the database from the update copy (in the pattern folder, else on a mounted disc),
    // or empties the table when there is none, then adds one row per file name. The lists run
    // in parallel and must be as long as `files`. 1, or 0 after a message.
    int32_t UpdateFromDisc(const std::vector<std::string>& years, const std::vector<std::string>& makes,
                           const std::vector<std::string>& models, const std::vector<std::string>& files,
                           const std::vector<int32_t>& positions, const std::vector<int32_t>& types,
                           const std::vector<std::time_t>& dates, const std::vector<std::string>& remarks);

    // The rows that the filter keeps, in the order of the sort column.
    std::vector<Row> Rows(const Filter& filter, SortColumn sort);

    // The text form in which dates are stored and shown.
    static std::string DateText(std::time_t date);

private:
    int32_t ListDistinct(const char* column, const std::string& where, const std::vector<std::string>& values,
                         std::vector<std::string>& list);
    plat::db::Database& Db();
    void InsertRow(const std::string& year, const std::string& make, const std::string& model,
                   const std::string& file, int32_t position, int32_t type, const std::string& date,
                   const std::string& remark);
    // Puts the update copy in place of the database; false (after a message) when it failed.
    bool ReplaceDatabase(const std::string& source, bool keepUpdateCopy);

    std::string folder_;
    DatabaseConnection connection_;
};

// The root (with a trailing separator) of a mounted disc that holds the update copy, or empty
// when the user gave up or no disc drive is mounted.
std::string FindPatternDisc();
// The mount table FindPatternDisc reads ("/proc/mounts" unless set).
void SetPatternDiscMountTable(const std::string& path);
// The mount points (with a trailing separator) of the mounted disc file systems (iso9660, udf)
// of that mount table.
std::vector<std::string> MountedDiscRoots();
