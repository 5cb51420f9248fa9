#pragma once
// The dictionary word store: the connection to the dictionary file of one folder, look-up and
// addition of words, and the state of a checking run (the working text, its errors and the
// flags through which a worker thread and the dialog meet).

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace plat::db {
class Database;
}

class CGestDict {
public:
    static constexpr const char* kFileName = "Dictionnaire.dic";
    enum Language { French = 0, Spanish = 1, English = 2 };

    struct ErrorSpan {
        int start = 0; // in characters of the working text
        int length = 0;
        bool operator==(const ErrorSpan&) const = default;
    };

    // Opens the dictionary of `folder`; when it is missing or unreadable, says so and stays
    // without a connection (then no word but the trivial ones is known and nothing is added).
    explicit CGestDict(const std::string& folder);
    virtual ~CGestDict();
    CGestDict(const CGestDict&) = delete;
    CGestDict& operator=(const CGestDict&) = delete;

    // Makes an empty dictionary file with every letter table of every language.
    static void CreateDictionary(const std::string& path);

    bool IsOpen() const;
    void SetLanguage(int language) { language_ = language; }
    int GetLanguage() const { return language_; }

    void SetCancel(int flag) { cancel_ = flag; }
    bool IsCancelled() const { return cancel_ != 0; }
    int GetProgress() const { return progress_; }
    void ClearProgress() { progress_ = 0; }
    // One worker at a time uses the store: true when this caller now holds it.
    bool TryBeginWork();
    void EndWork() { busy_ = false; }
    bool IsBusy() const { return busy_; }

    bool IsKnownWord(const std::string& word);
    bool AddToDictionary(const std::string& word);
    // Adds every word of the text; returns the number of words met, added or not (0 when
    // cancelled).
    int AddWordsFromText(const std::string& text);
    // Adds every word of each line of a text file (UTF-8, or Windows-1252 where a line is not
    // UTF-8); 0 when it cannot be opened or when cancelled.
    int AddWordsFromFile(const std::string& path);

    // Fills the error list with the words of the working text that the dictionary lacks;
    // true when there is at least one.
    bool FindErrors();
    // The dictionary's words like `word`, lower-cased; false when cancelled or failed.
    bool GetSuggestions(const std::string& word, std::vector<std::string>& suggestions);
    bool IsSimilar(const std::string& word, const std::string& candidate);

    std::string workingText; // UTF-8
    std::vector<ErrorSpan> errors;

private:
    int AddWords(const std::u32string& text);
    bool IsSimilarChars(std::u32string word, std::u32string candidate);

    std::unique_ptr<plat::db::Database> db_;
    std::atomic<int> language_{English};
    std::atomic<int> cancel_{0};
    std::atomic<int> progress_{0};
    std::atomic<bool> busy_{false};
};
