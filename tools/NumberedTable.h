#pragma once

// What the build-time generators share: reading tables of "NUMBER<TAB>rest" lines (blank lines
// and lines starting with '#' skipped, a trailing CR dropped) and writing an output only when its
// content changed, so that an unchanged table rebuilds nothing.

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace numbered_table {

// Calls `take(id, rest, lineNumber)` for each numbered line of the file; `take` returns false
// after telling what is wrong. False, with a message naming `expected`, when the file cannot be
// opened or a line does not start with a number and a tab.
inline bool Read(const char* path, const char* expected,
                 const std::function<bool(int id, const std::string& rest, int lineNumber)>& take)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab = line.find('\t');
        bool ok = tab != std::string::npos && tab > 0;
        int id = 0;
        if (ok) {
            try {
                std::size_t used = 0;
                id = std::stoi(line.substr(0, tab), &used);
                ok = used == tab;
            } catch (...) {
                ok = false;
            }
        }
        if (!ok) {
            std::cerr << path << ":" << lineNumber << ": expected " << expected << "\n";
            return false;
        }
        if (!take(id, line.substr(tab + 1), lineNumber))
            return false;
    }
    return true;
}

// Writes the content unless the file already holds it; the exit code for main.
inline int WriteIfChanged(const char* path, const std::string& content)
{
    {
        std::ifstream old(path, std::ios::binary);
        std::stringstream existing;
        existing << old.rdbuf();
        if (old && existing.str() == content)
            return 0;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    return file ? 0 : 1;
}

} // namespace numbered_table
