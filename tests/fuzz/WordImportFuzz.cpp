// The dictionary's import of words from a text and from a text file, on any bytes: every word
// it reports as met must be known afterwards, whether it was added or already there.

#include "lexicor/CGestDict.h"
#include "lexicor/WordLetters.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Dictionary {
    Dictionary()
    {
        std::string base = (std::filesystem::temp_directory_path() / "wordimport-XXXXXX").string();
        if (!mkdtemp(base.data()))
            std::abort();
        folder = base;
        CGestDict::CreateDictionary(folder + "/" + CGestDict::kFileName);
        store = std::make_unique<CGestDict>(folder);
        store->SetLanguage(CGestDict::French);
    }
    ~Dictionary()
    {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::unique_ptr<CGestDict> store;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Dictionary dictionary;
    CGestDict& store = *dictionary.store;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string file = dictionary.folder + "/words.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    store.AddWordsFromFile(file);

    const std::string text = ToUtf8(ToChars(bytes));
    const int met = store.AddWordsFromText(text);
    int words = 0;
    std::u32string word;
    for (char32_t c : ToChars(text) + U' ') {
        if (IsWordLetter(c)) {
            word += c;
        } else if (!word.empty()) {
            ++words;
            if (!store.IsKnownWord(ToUtf8(word)))
                std::abort();
            word.clear();
        }
    }
    if (met != words)
        std::abort();
    return 0;
}
