// Makes the starter spelling dictionary from word lists or hunspell dictionaries:
//   mkdictionary <dictionary file> <language>=<word list or hunspell .dic> ...
// with language fr, es or en. A hunspell dictionary (a .dic beside its .aff) is first expanded
// with its affix rules, so that the inflected forms are words too. Each list is read as the
// library reads an imported text file, after a pass through Windows-1252: the dictionary holds
// only what the program's texts can hold, split by the library's own word splitter (so
// "aujourd'hui" gives "aujourd" and "hui").

#include "AffixExpander.h"

#include "lexicor/CGestDict.h"

#include "platform/text/Text.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdictionary <dictionary file> <fr|es|en>=<word list> ...\n");
        return 2;
    }
    const std::map<std::string, int> languages = {
        {"fr", CGestDict::French}, {"es", CGestDict::Spanish}, {"en", CGestDict::English}};
    const fs::path output = argv[1];
    const fs::path building = output.string() + ".new";
    fs::remove(building);
    fs::create_directories(output.parent_path());
    // The store opens its folder's file by its fixed name; build in a folder of our own.
    const fs::path folder = output.parent_path() / "mkdictionary.tmp";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / CGestDict::kFileName;
    CGestDict::CreateDictionary(file.string());
    {
        CGestDict store(folder.string());
        for (int i = 2; i < argc; ++i) {
            const std::string argument = argv[i];
            const std::size_t equals = argument.find('=');
            const auto language = languages.find(argument.substr(0, equals));
            if (equals == std::string::npos || language == languages.end()) {
                std::fprintf(stderr, "mkdictionary: bad argument %s\n", argv[i]);
                return 2;
            }
            const fs::path source = argument.substr(equals + 1);
            const auto started = std::chrono::steady_clock::now();
            const fs::path converted = folder / "words.txt";
            std::ofstream out(converted, std::ios::binary | std::ios::trunc);
            fs::path affixes = source;
            affixes.replace_extension(".aff");
            if (source.extension() == ".dic" && fs::is_regular_file(affixes)) {
                try {
                    const affix::Counts counts = affix::Expand(
                        source.string(), affixes.string(),
                        [&out](const std::string& form) {
                            out << plat::text::Utf8ToCp1252(form, ' ') << '\n';
                        },
                        U"'\u2019-");
                    std::printf("%s: %zu stems, %zu forms\n", source.c_str(), counts.stems, counts.forms);
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "mkdictionary: %s\n", error.what());
                    return 1;
                }
            } else {
                std::ifstream in(source, std::ios::binary);
                if (!in) {
                    std::fprintf(stderr, "mkdictionary: cannot read %s\n", source.c_str());
                    return 1;
                }
                std::string line;
                while (std::getline(in, line))
                    out << plat::text::Utf8ToCp1252(line, ' ') << '\n';
            }
            out.close();
            store.SetLanguage(language->second);
            const int words = store.AddWordsFromFile(converted.string());
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("%s: %d words in %.1f s\n", argument.c_str(), words, seconds);
        }
    }
    fs::rename(file, building);
    fs::remove_all(folder);
    fs::rename(building, output);
    return 0;
}
