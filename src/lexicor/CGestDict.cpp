/*
 * Opens a folder's dictionary and looks up, adds and suggests words through short-lived CRSDict
 * objects that borrow its connection. Text is converted from UTF-8 to 32-bit characters first, so
 * positions and lengths count characters, not bytes. The long loops poll cancel_, which another
 * thread may set, and FindErrors publishes its position in progress_. Nothing here resets cancel_:
 * a caller must use SetCancel(0) before the next run, or that run stops at once.
 */
#include "lexicor/CGestDict.h"

#include "lexicor/CRSDict.h"
#include "lexicor/LexicorStrings.h"
#include "lexicor/WordLetters.h"

#include "io/libraries/AccessImport.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QString>

#include <fstream>
#include <map>

namespace {

// Goes through QString so that accented letters are lowered too: 'É' becomes 'é'.
std::u32string Lower(const std::u32string& chars)
{
    return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size())).toLower().toStdU32String();
}

// Tests only the pattern of lead and continuation bytes. "été" in Windows-1252 is E9 74 E9: E9
// announces two continuation bytes, 74 is not one, so the answer is false and AddWordsFromFile
// converts the line.
bool IsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t extra = c < 0x80             ? 0
                                  : (c & 0xE0) == 0xC0 ? 1
                                  : (c & 0xF0) == 0xE0 ? 2
                                  : (c & 0xF8) == 0xF0 ? 3
                                                       : 9;
        // The 9 marks a byte that cannot begin a character. Since i is below size(), the
        // subtraction cannot wrap; it gives the number of bytes left after the lead.
        if (extra == 9 || extra > bytes.size() - i - 1)
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

namespace {

// Makes 78 tables, 26 letters for three languages, each with an index. The column has the
// collation that FindWord compares with, so keep the two the same.
void CreateLetterTables(plat::db::Database& db)
{
    for (int language = CGestDict::French; language <= CGestDict::English; ++language)
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string table = CRSDict::TableFor(letter, language);
            db.Execute("CREATE TABLE IF NOT EXISTS \"" + table + "\" (Mot TEXT COLLATE " +
                       plat::db::kLatinNoCase + ")");
            db.Execute("CREATE INDEX IF NOT EXISTS \"" + table + "_Mot\" ON \"" + table + "\" (Mot)");
        }
}

// The letter tables read from a user's Access dictionary; a table it lacks reads as empty.
const AccessLayout& DictionaryLayout()
{
    static const AccessLayout layout = [] {
        AccessLayout tables;
        for (int language = CGestDict::French; language <= CGestDict::English; ++language)
            for (char letter = 'A'; letter <= 'Z'; ++letter)
                tables.tables.push_back({CRSDict::TableFor(letter, language), {{"Mot", AccessColumn::Text}}, false});
        tables.createSchema = CreateLetterTables;
        return tables;
    }();
    return layout;
}

} // namespace

CGestDict::CGestDict(const std::string& folder)
{
    std::string base = folder;
    if (!base.empty() && (base.back() == '\\' || base.back() == '/'))
        base.pop_back();
    // Created before the early return below, because IsOpen and the word methods use db_ even when
    // no file was opened.
    db_ = std::make_unique<plat::db::Database>();
    const std::string path = base + "/" + kFileName;
    std::string importMessage;
    if (!ConvertAccessFileInPlace(path, DictionaryLayout(), importMessage)) {
        plat::ui::ShowMessage(importMessage);
        return;
    }
    try {
        db_->Open(path);
    } catch (const plat::db::DbException&) {
        plat::ui::ShowMessage(
            plat::text::Format(LexicorString(DictionaryNotFoundId).c_str(), base.c_str(), kFileName));
    }
}

// Defined here because destroying the unique_ptr needs the complete Database type, which the
// header only declares.
CGestDict::~CGestDict() = default;

void CGestDict::CreateDictionary(const std::string& path)
{
    plat::db::Database db;
    db.Open(path, true);
    // The tables and indexes are committed together. A DbException is not caught here and reaches
    // the caller.
    plat::db::Transaction transaction(db);
    CreateLetterTables(db);
    transaction.Commit();
}

bool CGestDict::IsOpen() const
{
    return db_->IsOpen();
}

bool CGestDict::TryBeginWork()
{
    bool expected = false;
    // Tests and sets the flag in one atomic step, so two threads cannot both get true. The one
    // that does must call EndWork, or later attempts fail.
    return busy_.compare_exchange_strong(expected, true);
}

bool CGestDict::IsKnownWord(const std::string& word)
{
    CRSDict rs(language_, db_.get());
    return rs.FindWord(ToChars(word));
}

bool CGestDict::AddToDictionary(const std::string& word)
{
    CRSDict rs(language_, db_.get());
    return rs.AddWord(ToChars(word));
}

int CGestDict::AddWords(const std::u32string& text)
{
    if (text.empty())
        return 0;
    // The language is read once here, so a SetLanguage during the loop takes effect only at the
    // next call.
    CRSDict rs(language_, db_.get());
    std::u32string word;
    int count = 0;
    // The appended blank ends the last word like the others.
    const std::u32string padded = text + U' ';
    for (char32_t c : padded) {
        // The words added before the cancel stay in the dictionary although the count returned is
        // 0.
        if (cancel_)
            return 0;
        if (IsWordLetter(c)) {
            word += c;
        } else if (!word.empty()) {
            rs.AddWord(word);
            ++count;
            word.clear();
        }
    }
    return count;
}

int CGestDict::AddWordsFromText(const std::string& text)
{
    return AddWords(ToChars(text));
}

int CGestDict::AddWordsFromFile(const std::string& path)
{
    plat::ui::WaitCursor wait;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    // One transaction for the whole file keeps a long word list quick; the words added before
    // a cancel stay.
    std::unique_ptr<plat::db::Transaction> transaction;
    // If the transaction cannot be started, the words are still added, without it.
    try {
        if (db_->IsOpen())
            transaction = std::make_unique<plat::db::Transaction>(*db_);
    } catch (const plat::db::DbException&) {
    }
    int total = 0;
    std::string line;
    while (!cancel_ && std::getline(file, line)) {
        // Binary mode keeps the '\r' of Windows line endings, which getline leaves at the end of
        // the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        total += AddWords(ToChars(IsUtf8(line) ? line : plat::text::Cp1252ToUtf8(line)));
    }
    try {
        if (transaction)
            transaction->Commit();
    } catch (const plat::db::DbException&) {
    }
    return cancel_ ? 0 : total;
}

bool CGestDict::FindErrors()
{
    errors.clear();
    const std::u32string text = ToChars(workingText);
    if (text.empty())
        return false;
    CRSDict rs(language_, db_.get());
    enum { Absent = 1, Known = 2 };
    // Remembers the answer for each spelling, so a word repeated in the text costs one database
    // look-up.
    std::map<std::u32string, int> verdicts;
    std::u32string word;
    // `end` is the position just past the word. In "le chatt" the last word ends at 8 and has 5
    // characters, giving the span {3, 5}. Spans are therefore stored in text order and do not
    // overlap.
    auto check = [&](int end) {
        auto found = verdicts.find(word);
        int verdict = 0;
        if (found != verdicts.end()) {
            verdict = found->second;
        } else {
            verdict = rs.FindWord(word) ? Known : Absent;
            verdicts.emplace(word, verdict);
        }
        if (verdict == Absent)
            errors.push_back({end - static_cast<int>(word.size()), static_cast<int>(word.size())});
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        progress_ = static_cast<int>(i);
        // Errors found so far stay in the list, so false can also mean an unfinished check;
        // IsCancelled tells the two apart.
        if (cancel_)
            return false;
        if (IsWordLetter(text[i]))
            word += text[i];
        else if (!word.empty())
            check(static_cast<int>(i));
    }
    if (!word.empty())
        check(static_cast<int>(text.size()));
    return !errors.empty();
}

// Compares position by position, ignoring case. "maizon" against "maison" matches 5 of 6, and one
// miss is within the two allowed from six letters on. "hat" against "chat" matches nowhere,
// because the missing first letter shifts the rest. Extra letters at the candidate's end cost
// nothing.
bool CGestDict::IsSimilarChars(std::u32string word, std::u32string candidate)
{
    word = Lower(word);
    candidate = Lower(candidate);
    const std::size_t n = std::min(word.size(), candidate.size());
    int matches = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (cancel_)
            return false;
        if (word[i] == candidate[i])
            ++matches;
    }
    const int length = static_cast<int>(word.size());
    return matches >= 2 && length - matches <= (length < 6 ? 1 : 2);
}

bool CGestDict::IsSimilar(const std::string& word, const std::string& candidate)
{
    return IsSimilarChars(ToChars(word), ToChars(candidate));
}

bool CGestDict::GetSuggestions(const std::string& word, std::vector<std::string>& suggestions)
{
    suggestions.clear();
    const std::u32string chars = ToChars(word);
    if (chars.size() < 2)
        return true;
    if (cancel_)
        return false;
    CRSDict rs(language_, db_.get());
    // Only words sharing the base letter of the initial are searched. An initial that is no letter
    // selects no table, so the read fails and the result is false.
    rs.SelectLetterTable(chars[0]);
    const bool read = rs.ReadCandidates(static_cast<int>(chars.size()), [&](const std::string& candidate) {
        if (cancel_)
            return false;
        const std::u32string other = ToChars(candidate);
        if (IsSimilarChars(chars, other))
            suggestions.push_back(ToUtf8(Lower(other)));
        return true;
    });
    // After a false result the list may hold part of the suggestions.
    return read && !cancel_;
}
