/*
 * Looks up and stores word pairs in the Dictionnaire table through one DatabaseConnection, which
 * has to be opened first. Translate and SetTranslation both turn the two language codes into
 * column names with Column, join those names into the SQL text and bind the words as values. A
 * database error inside either is shown and becomes a return value, while one in Open goes on to
 * the caller.
 */
#include "logos/CRSDict.h"

#include "io/libraries/AccessImport.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace {

// Column names by language code; the text of a name never comes from outside.
const char* Column(int language)
{
    switch (language) {
    case CRSDict::French:
        return "Francais";
    case CRSDict::English:
        return "Anglais";
    default:
        // Callers have to test for null before they join the name into SQL text; Spanish ends here
        // too.
        return nullptr;
    }
}

const char* const CreateTable = "CREATE TABLE IF NOT EXISTS Dictionnaire (Francais TEXT, Anglais TEXT)";

// The table read from a user's Access translation dictionary.
const AccessLayout& TranslationLayout()
{
    // Static because the connection is given this object's address, which has to stay valid for as
    // long as the connection may use it.
    static const AccessLayout layout{
        {{"Dictionnaire", {{"Francais", AccessColumn::Text}, {"Anglais", AccessColumn::Text}}}},
        [](plat::db::Database& database) { database.Execute(CreateTable); }};
    return layout;
}

void ShowDatabaseError(const plat::Exception& error)
{
    plat::ui::ShowMessage(error.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
}

} // namespace

std::string TrimmedWord(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    // A text of blanks alone ends here, so the search from the end below is sure to find a
    // character.
    if (first == std::string::npos)
        return {};
    // For "  chat " the first kept index is 2 and the last is 5, which gives a length of 4.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

CRSDict::CRSDict(std::string path, plat::db::Database* connection) : connection_(std::move(path), connection, &TranslationLayout())
{
}

CRSDict::~CRSDict() = default;

void CRSDict::Open()
{
    connection_.Open(CreateTable);
}

bool CRSDict::IsOpen() const
{
    return connection_.IsOpen();
}

void CRSDict::Close()
{
    connection_.Close();
}

int CRSDict::Translate(const std::string& word, std::string& translation, int source, int target)
{
    // Cleared before the checks, so that a result of 0 or -1 leaves no earlier text in
    // `translation`.
    translation.clear();
    const char* const from = Column(source);
    const char* const to = Column(target);
    if (!IsOpen() || source == target || !from || !to)
        return -1;
    try {
        plat::db::Statement statement(
            *connection_.Get(), std::string("SELECT ") + to + " FROM Dictionnaire WHERE " + from +
                                    " = ? COLLATE " + plat::db::kLatinNoCase + " ORDER BY rowid LIMIT 1");
        statement.Bind(1, word);
        if (!statement.Step())
            return 0;
        translation = TrimmedWord(statement.ColumnText(0));
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
        return -1;
    }
    // A row whose target column holds only blanks counts as having no translation.
    return translation.empty() ? 0 : 1;
}

std::string CRSDict::SetTranslation(const std::string& word, const std::string& translation, int source,
                                    int target)
{
    const char* const from = Column(source);
    const char* const to = Column(target);
    if (!IsOpen() || !from || !to || source == target)
        return {};
    const std::string key = TrimmedWord(word);
    std::string stored = TrimmedWord(translation);
    if (stored.empty())
        stored = key;
    try {
        // Same condition and order as in Translate: when several rows match, the one changed is
        // the one that a later lookup of the word reads.
        plat::db::Statement find(*connection_.Get(), std::string("SELECT rowid FROM Dictionnaire WHERE ") +
                                                         from + " = ? COLLATE " + plat::db::kLatinNoCase +
                                                         " ORDER BY rowid LIMIT 1");
        find.Bind(1, key);
        if (find.Step()) {
            const std::int64_t row = find.ColumnInt(0);
            plat::db::Statement update(*connection_.Get(), std::string("UPDATE Dictionnaire SET ") + from +
                                                               " = ?, " + to + " = ? WHERE rowid = ?");
            // The source column is written as well, so the row takes the spelling just given: a
            // row "chat" found for "Chat" now reads "Chat".
            update.Bind(1, key);
            update.Bind(2, stored);
            update.Bind(3, row);
            update.Run();
        } else {
            plat::db::Statement insert(*connection_.Get(), std::string("INSERT INTO Dictionnaire (") + from +
                                                               ", " + to + ") VALUES (?, ?)");
            insert.Bind(1, key);
            insert.Bind(2, stored);
            insert.Run();
        }
    } catch (const plat::Exception& error) {
        ShowDatabaseError(error);
        return {};
    }
    return stored;
}
