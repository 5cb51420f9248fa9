/*
 * Pages through the distinct keys by copying up to one rowset of records into m_keys and then
 * putting the cursor back on the first of them, so that the next move can count from there.
 */
#include "logos/CRSDKeyWord.h"

CRSDKeyWord::CRSDKeyWord(plat::db::Database* database) : LogoRecordset(std::string(), database) {}

void CRSDKeyWord::SetFolder(const std::string& folder)
{
    if (!IsOpen())
        SetFolderPath(folder);
}

void CRSDKeyWord::DoFieldExchange(FieldExchange& exchange)
{
    // Keys differing only in case are one keyword.
    exchange.Text("\"Key\" COLLATE LATINNOCASE", m_Key);
}

std::vector<LogoRecordset::SortColumn> CRSDKeyWord::SortColumns() const
{
    return {{"Key", "\"Key\" COLLATE LATINNOCASE"}};
}

bool CRSDKeyWord::OpenBulk()
{
    const bool opened = Open();
    FetchRowset();
    return opened;
}

void CRSDKeyWord::Close()
{
    LogoRecordset::Close();
    m_keys.clear();
    m_keys.shrink_to_fit();
}

void CRSDKeyWord::FetchRowset()
{
    m_keys.clear();
    const int start = GetAbsolutePosition();
    for (int i = 0; i < m_rowsetSize && !IsEOF(); ++i, MoveNext())
        m_keys.push_back(m_Key);
    SetAbsolutePosition(start);
}

void CRSDKeyWord::MoveNextRowset()
{
    // FetchRowset left the position on the current rowset's first row, so with a size of 10
    // position p becomes p + 10.
    SetAbsolutePosition(GetAbsolutePosition() + m_rowsetSize);
    FetchRowset();
}
