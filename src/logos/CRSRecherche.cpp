#include "logos/CRSRecherche.h"

#include "logos/CRSLogoDef.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

CRSRecherche::CRSRecherche(const std::string& folder, plat::db::Database* database)
    : LogoRecordset(folder, database)
{
}

std::string CRSRecherche::GetDefaultSQL() const
{
    return "LogoDef INNER JOIN KeyWord ON LogoDef.NoLogo = KeyWord.NoLogo";
}

void CRSRecherche::DoFieldExchange(FieldExchange& exchange)
{
    exchange.Long("LogoDef.NoLogo", m_NoLogo);
    exchange.Text("LogoDef.FileName", m_FileName);
    exchange.Long("LogoDef.Pos", m_Pos);
    exchange.Long("LogoDef.NoCateg", m_NoCateg);
    exchange.Text("KeyWord.\"Key\"", m_Key);
}

std::vector<LogoRecordset::SortColumn> CRSRecherche::SortColumns() const
{
    return {{"LogoDef.FileName", "LogoDef.FileName COLLATE LATINNOCASE, LogoDef.Pos, KeyWord.IndKey"},
            {"KeyWord.Key", "KeyWord.\"Key\" COLLATE LATINNOCASE, LogoDef.NoLogo"}};
}

int32_t CRSRecherche::GetKeywordsOfLogo(const std::string& fileSuffix, int32_t pos,
                                        std::vector<std::string>& keywords)
{
    if (!IsOpen())
        return 0;
    KeepFilterAndSort keep(*this);
    SetFilter({"LogoDef.FileName LIKE ? ESCAPE '\\' AND LogoDef.Pos = ?",
               {"%" + plat::db::LikeEscape(fileSuffix), std::int64_t{pos}}});
    SetSort("");
    Requery();
    for (; !IsEOF(); MoveNext())
        keywords.push_back(m_Key);
    return static_cast<int32_t>(keywords.size());
}

int32_t CRSRecherche::FindLogosWithKeyword(const std::string& keyword, std::vector<std::string>& fileNames,
                                           std::vector<uint32_t>& positions)
{
    try {
        SetFilter({"KeyWord.\"Key\" = ? COLLATE LATINNOCASE", {keyword}});
        SetSort("LogoDef.FileName");
        if (IsOpen())
            Requery();
        else
            Open();
        for (; !IsEOF(); MoveNext()) {
            std::optional<std::string> file = GroupFileInCollection(GetFolder(), m_FileName);
            if (!file)
                continue;
            fileNames.push_back(std::move(*file));
            positions.push_back(static_cast<uint32_t>(m_Pos));
        }
        Close();
        ClearFilter();
        SetSort("");
        return static_cast<int32_t>(positions.size());
    } catch (const std::exception& error) {
        plat::ui::ShowMessage(error.what());
        ClearFilter();
        SetSort("");
        return 0;
    }
}
