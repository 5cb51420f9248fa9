// Makes the starter spelling dictionary from word lists:
//   mkdictionary <dictionary file> <language>=<word list> ...
// with language fr, es or en. Each list is read as the library reads an imported text file,
// after a pass through Windows-1252: the dictionary holds only what the program's texts can
// hold, split by the library's own word splitter (so "aujourd'hui" gives "aujourd" and "hui").

#include "lexicor/CGestDict.h"

#include "platform/text/Text.h"

#include <QCoreApplication>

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
            std::ifstream in(argument.substr(equals + 1), std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "mkdictionary: cannot read %s\n", argument.c_str() + equals + 1);
                return 1;
            }
            const fs::path converted = folder / "words.txt";
            {
                std::ofstream out(converted, std::ios::binary | std::ios::trunc);
                std::string line;
                while (std::getline(in, line))
                    out << plat::text::Utf8ToCp1252(line, ' ') << '\n';
            }
            store.SetLanguage(language->second);
            const int words = store.AddWordsFromFile(converted.string());
            std::printf("%s: %d words\n", argument.c_str(), words);
        }
    }
    fs::rename(file, building);
    fs::remove_all(folder);
    fs::rename(building, output);
    return 0;
}
