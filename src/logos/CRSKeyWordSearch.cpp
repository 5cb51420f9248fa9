// The keyword searches of the logo library on the keyword table.

#include "logos/CRSKeyWord.h"

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QString>

#include <algorithm>
#include <set>

namespace {

// QString also changes the case of accented letters, which a byte-wise change of the UTF-8 text
// would miss: "été" gives "ÉTÉ". Texts to be compared must both pass through here.
std::string Upper(const std::string& text)
{
    return QString::fromStdString(text).toUpper().toStdString();
}

// The condition that a logo file (column L.FileName) lies in one group folder. A folder named
// "pic" given with its separator is a collection's top folder: only the files directly in it.
// Any other folder takes in its sub-folders, and only its own: the separator is added when the
// folder comes without one, so that a sibling folder whose name starts alike stays out.
void AddPrefixCondition(const std::string& prefix, bool topFolder, std::string& condition,
                        std::vector<RecordValue>& values)
{
    // Escaped before the wildcards are added, so that a "_" or "%" in a folder name stands for
    // itself.
    const std::string pattern = plat::db::LikeEscape(prefix);
    if (topFolder) {
        // With the prefix "pic/", "pic/a.png" passes, while "pic/sub/a.png" also fits "pic/%/%"
        // and is left out. The two values must be added in the order of the two marks.
        condition += "(L.FileName LIKE ? ESCAPE '\\' AND L.FileName NOT LIKE ? ESCAPE '\\')";
        values.emplace_back(pattern + "%");
        values.emplace_back(pattern + "%/%");
        return;
    }
    condition += "L.FileName LIKE ? ESCAPE '\\'";
    values.emplace_back(pattern + "%");
}

// Group files are stored by their path below the collection folder, or by their full path: a
// folder inside the collection folder matches both forms.
void AddGroupCondition(const std::string& collectionFolder, const std::string& group, std::string& condition,
                       std::vector<RecordValue>& values)
{
    const std::string tail = group.size() >= 4 ? group.substr(group.size() - 4) : std::string();
    // Tested on the group as given, before a separator is added below: "a/pic/" is a top folder,
    // "a/pic" is not.
    const bool topFolder = Upper(tail) == "PIC/";
    std::string folder = group;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // Brought to exactly one separator at the end, so that the prefix test compares whole folder
    // names: "/logos/" does not begin "/logos2/a/".
    std::string collection = collectionFolder;
    while (!collection.empty() && collection.back() == '/')
        collection.pop_back();
    collection += '/';
    if (collectionFolder.empty() || folder.rfind(collection, 0) != 0) {
        AddPrefixCondition(folder, topFolder, condition, values);
        return;
    }
    condition += "(";
    // With the collection "/logos" and the group "/logos/a", the full form looks for "/logos/a/%"
    // and the short form for "a/%".
    AddPrefixCondition(folder, topFolder, condition, values);
    // Limits the short form to relative paths. When the group is the collection folder itself,
    // nothing remains of its path and the pattern becomes "%", which would otherwise accept full
    // paths in other folders too.
    condition += " OR (L.FileName NOT LIKE '/%' AND ";
    AddPrefixCondition(folder.substr(collection.size()), topFolder, condition, values);
    condition += "))";
}

void AddGroupConditions(const std::string& collectionFolder, const std::vector<std::string>& groups,
                        std::string& condition, std::vector<RecordValue>& values)
{
    // The parentheses keep the ORs together behind the AND that WordFilter puts in front. An empty
    // list would leave "()", which is not valid SQL, so callers test for it first.
    condition += "(";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i)
            condition += " OR ";
        AddGroupCondition(collectionFolder, groups[i], condition, values);
    }
    condition += ")";
}

// The distinct numbers of `numbers`, ascending.
void DistinctAscending(std::vector<uint32_t> numbers, std::vector<uint32_t>& results)
{
    // Sorted first, because std::unique only removes repeats that are neighbours.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    results = std::move(numbers);
}

} // namespace

char32_t CRSKeyWord::FoldAccentedChar(char32_t c, char32_t replacement)
{
    static constexpr char32_t folded[] = {U'À', U'Ä', U'Å', U'Ç', U'È', U'É', U'Ê', U'Ë', U'Ì', U'Í', U'Î',
                                          U'Ï', U'Ñ', U'Ò', U'Ó', U'Ô', U'Ö', U'Ù', U'Û', U'Ü', U'à', U'â',
                                          U'ä', U'å', U'ç', U'è', U'é', U'ê', U'ë', U'ì', U'í', U'î', U'ï',
                                          U'ñ', U'ò', U'ó', U'ô', U'ö', U'ù', U'û', U'ü'};
    return std::find(std::begin(folded), std::end(folded), c) != std::end(folded) ? replacement : c;
}

int32_t CRSKeyWord::FoldAccents(std::string& word)
{
    // Worked on as whole code points, since an accented letter takes two bytes in UTF-8 but must
    // become a single wildcard: "été" turns into "_t_", and the length returned is 3.
    const std::u32string letters = QString::fromStdString(word).toStdU32String();
    std::u32string out;
    out.reserve(letters.size());
    for (char32_t c : letters)
        out.push_back(FoldAccentedChar(c, U'_'));
    word = QString::fromStdU32String(out).toStdString();
    return static_cast<int32_t>(word.size());
}

// Builds one subquery per word, joined on the logo number. A row holds a single key, so a plain
// AND of two keys on one row would find nothing; this way "sun" and "sea" may stand in different
// rows of a logo. The filter therefore lets through all keyword rows of a matching logo, from
// which CollectRelated takes the other keywords. Values must be added in the order of their marks
// in the text.
RecordsetFilter CRSKeyWord::WordFilter(const std::vector<std::string>& words, bool similar,
                                       const std::vector<std::string>& groups, bool firstWordOnly) const
{
    RecordsetFilter filter;
    // Reads words[0] without a check when only the first word counts, so the list must not be
    // empty; the callers return early in that case.
    const std::size_t count = firstWordOnly ? 1 : words.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            filter.condition += m_bAnyWord ? " OR " : " AND ";
        filter.condition += "NoLogo IN (SELECT K.NoLogo FROM KeyWord AS K";
        if (!groups.empty())
            filter.condition += " INNER JOIN LogoDef AS L ON K.NoLogo = L.NoLogo";
        if (similar) {
            std::string pattern = plat::db::LikeEscape(words[i]);
            // Folded after escaping, because the "_" put in here has to stay a wildcard: "été"
            // ends as "%_t_%".
            FoldAccents(pattern);
            filter.condition += " WHERE K.\"Key\" LIKE ? ESCAPE '\\'";
            filter.values.emplace_back("%" + pattern + "%");
        } else {
            filter.condition += " WHERE K.\"Key\" = ? COLLATE LATINNOCASE";
            filter.values.emplace_back(words[i]);
        }
        // Placed inside the subquery, the only place where the joined table L can be named.
        if (!groups.empty()) {
            filter.condition += " AND ";
            AddGroupConditions(GetFolder(), groups, filter.condition, filter.values);
        }
        filter.condition += ")";
    }
    return filter;
}

int32_t CRSKeyWord::RequeryOrReport()
{
    try {
        Requery();
        return 0;
    } catch (const plat::db::DbException& error) {
        plat::ui::ShowMessage(error.what());
        return -1;
    }
}

// Reads the recordset from its current row to the end. The caller must have sorted it by "Key":
// repeats are found only by comparing with the key before, so "Sun" and "SUN" have to be
// neighbours to give one "SUN".
void CRSKeyWord::CollectRelated(std::vector<std::string>& related, std::vector<uint32_t>& results,
                                const std::vector<std::string>* searchedWords)
{
    related.clear();
    results.clear();
    // Looked up upper-cased, whatever case the words were typed in and whatever order the
    // database sorts its keys in.
    std::set<std::string> searched;
    if (searchedWords)
        for (const std::string& word : *searchedWords)
            searched.insert(Upper(word));
    std::string lastKey;
    // `lastKey` starts empty, so without this flag an empty key in the first row would pass for a
    // repeat.
    bool first = true;
    std::vector<uint32_t> numbers;
    for (; !IsEOF(); MoveNext()) {
        const std::string key = Upper(m_Key);
        if (first || key != lastKey) {
            first = false;
            lastKey = key;
            if (searched.count(lastKey) == 0)
                related.push_back(lastKey);
        }
        // Added for every row, also for repeated and searched keys, since another logo may own the
        // row.
        numbers.push_back(static_cast<uint32_t>(m_NoLogo));
    }
    DistinctAscending(std::move(numbers), results);
}

int32_t CRSKeyWord::FindByKeywords(std::vector<std::string>& related, const std::vector<std::string>& words,
                                   std::vector<uint32_t>& results, bool similar,
                                   const std::vector<std::string>& groups)
{
    // Leaves both outputs as they were, unlike a search that finds nothing, which empties them.
    if (words.empty())
        return 0;
    plat::ui::WaitCursor wait;
    KeepFilterAndSort keep(*this);
    SetFilter(WordFilter(words, similar, groups, false));
    SetSort("Key");
    if (RequeryOrReport() < 0)
        return -1;
    CollectRelated(related, results, &words);
    return static_cast<int32_t>(results.size());
}

int32_t CRSKeyWord::SearchLogoNumbers(const std::vector<std::string>& words, std::vector<uint32_t>& results,
                                      bool similar, const std::vector<std::string>& groups, bool byOptions)
{
    if (words.empty())
        return 0;
    plat::ui::WaitCursor wait;
    KeepFilterAndSort keep(*this);
    // In Options order with m_bAnyWord clear, only the first word enters the filter; otherwise all
    // words do.
    SetFilter(WordFilter(words, similar, groups, byOptions && !m_bAnyWord));
    SetSort(byOptions ? "Options" : "NoLogo");
    if (RequeryOrReport() < 0)
        return -1;
    std::vector<uint32_t> numbers;
    for (; !IsEOF(); MoveNext())
        numbers.push_back(static_cast<uint32_t>(m_NoLogo));
    // Sorting by number would lose the Options order. Since the filter passes every row of a
    // matching logo, one with three keywords gives its number three times here.
    if (byOptions)
        results = std::move(numbers);
    else
        DistinctAscending(std::move(numbers), results);
    return static_cast<int32_t>(results.size());
}

int32_t CRSKeyWord::FindGroups(std::vector<std::string>& related, std::vector<uint32_t>& results,
                               const std::vector<std::string>& groups)
{
    if (groups.empty())
        return 0;
    plat::ui::WaitCursor wait;
    KeepFilterAndSort keep(*this);
    // The groups always add up: a logo file lies in one folder only, so requiring every group
    // at once would find nothing as soon as two groups are chosen.
    RecordsetFilter filter;
    filter.condition = "NoLogo IN (SELECT L.NoLogo FROM LogoDef AS L WHERE ";
    AddGroupConditions(GetFolder(), groups, filter.condition, filter.values);
    filter.condition += ")";
    SetFilter(std::move(filter));
    SetSort("Key");
    if (RequeryOrReport() < 0)
        return -1;
    // No words were searched for, so no key is held back from `related`.
    CollectRelated(related, results, nullptr);
    return static_cast<int32_t>(results.size());
}
