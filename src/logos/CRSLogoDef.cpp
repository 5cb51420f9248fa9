#include "logos/CRSLogoDef.h"

#include "platform/db/Database.h"
#include "platform/system/FolderNames.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Numbers travel as one bound JSON array, so any count of them fits one statement.
std::string NumberList(const std::vector<uint32_t>& numbers)
{
    std::string list = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list += (i ? "," : "") + std::to_string(numbers[i]);
    return list + "]";
}

} // namespace

CRSLogoDef::CRSLogoDef(const std::string& folder, plat::db::Database* database)
    : LogoRecordset(folder, database)
{
}

void CRSLogoDef::DoFieldExchange(FieldExchange& exchange)
{
    exchange.Long("NoLogo", m_NoLogo);
    exchange.Text("FileName", m_FileName);
    exchange.Long("Pos", m_Pos);
    exchange.Long("NoCateg", m_NoCateg);
}

std::vector<LogoRecordset::SortColumn> CRSLogoDef::SortColumns() const
{
    return {{"NoLogo", "NoLogo"},
            {"FileName", "FileName COLLATE LATINNOCASE, NoLogo"},
            {"Pos", "Pos, NoLogo"},
            {"NoCateg", "NoCateg, NoLogo"}};
}

int32_t CRSLogoDef::AddOrUpdateLogo(const std::string& fileName, int32_t pos, int32_t noCateg, int32_t mode)
{
    if (!IsOpen())
        return 0;
    KeepFilterAndSort keep(*this);
    try {
        SetSort("NoLogo");
        if (mode == Add) {
            ClearFilter();
            Requery();
            int32_t number = 1;
            if (GetRecordCount() > 0) {
                MoveLast();
                number = m_NoLogo + 1;
            }
            AddNew();
            m_NoLogo = number;
            m_FileName = fileName;
            m_Pos = pos;
            m_NoCateg = noCateg;
            Update();
            return number;
        }
        if (mode != SetCategory && mode != Remove && mode != Find)
            return 0;
        SetFilter({"FileName = ? COLLATE LATINNOCASE AND Pos = ?", {fileName, std::int64_t{pos}}});
        Requery();
        if (IsEOF())
            return 0;
        const int32_t number = m_NoLogo;
        if (mode == SetCategory) {
            Edit();
            m_NoCateg = noCateg;
            Update();
        } else if (mode == Remove) {
            Delete();
        }
        return number;
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return 0;
    }
}

void CRSLogoDef::ShiftPositions(const std::string& fileName, int32_t pos, bool inclusive)
{
    if (!IsOpen())
        return;
    // One statement over the whole table: the shift never depends on what an earlier
    // operation left the recordset showing.
    plat::db::Statement shift(*GetDatabase(), inclusive
                                                  ? "UPDATE LogoDef SET Pos = Pos + 1 "
                                                    "WHERE FileName = ? COLLATE LATINNOCASE AND Pos >= ?"
                                                  : "UPDATE LogoDef SET Pos = Pos + 1 "
                                                    "WHERE FileName = ? COLLATE LATINNOCASE AND Pos > ?");
    shift.Bind(1, std::string_view(fileName));
    shift.Bind(2, pos);
    shift.Run();
    Requery();
}

int32_t CRSLogoDef::FindLogosByNumber(const std::vector<uint32_t>& numbers, std::vector<uint32_t>& positions,
                                      std::vector<std::string>& fileNames)
{
    if (!IsOpen())
        return 0;
    KeepFilterAndSort keep(*this);
    try {
        SetFilter({"NoLogo IN (SELECT value FROM json_each(?))", {NumberList(numbers)}});
        SetSort("NoLogo");
        Requery();
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return 0;
    }
    positions.clear();
    fileNames.clear();
    for (; !IsEOF(); MoveNext()) {
        // A group of the disc collection keeps its stored name: it is found on the disc later.
        std::optional<std::string> file =
            IsDiscGroupName(m_FileName) ? std::optional<std::string>(m_FileName) : GroupFileInCollection(GetFolder(), m_FileName);
        if (!file)
            continue;
        positions.push_back(static_cast<uint32_t>(m_Pos));
        fileNames.push_back(std::move(*file));
    }
    return static_cast<int32_t>(positions.size());
}

int32_t CRSLogoDef::DeleteAllLogos()
{
    return DeleteAllRowsOf("LogoDef");
}

bool IsDiscGroupName(std::string_view name)
{
    return name.size() >= 3 && (name[0] == 'w' || name[0] == 'W') && name[1] == ':' &&
           (name[2] == '\\' || name[2] == '/');
}

std::optional<std::string> GroupFileInCollection(const std::string& folder, const std::string& fileName)
{
    if (folder.empty() || fileName.empty())
        return std::nullopt;
    std::string name = fileName;
    // A full path is taken only when it names a place below the folder.
    if (const fs::path given(fileName); given.is_absolute()) {
        for (const fs::path& part : given)
            if (part == "..")
                return std::nullopt;
        const fs::path inside = given.lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
        if (inside.empty() || *inside.begin() == "..")
            return std::nullopt;
        name = inside.string();
    }
    const std::string path = plat::system::PathInFolder(folder, name);
    if (path.empty() || fs::path(path).lexically_normal() == fs::path(folder).lexically_normal())
        return std::nullopt;
    // No link below the collection folder may lead the name elsewhere, not even inside it.
    const fs::path base(folder);
    fs::path walked = base;
    for (const fs::path& part : fs::path(path).lexically_relative(base)) {
        walked /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(walked, error)))
            return std::nullopt;
    }
    return path;
}
