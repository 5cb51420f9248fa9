/*
 * Gives a test its own uniquely named folder under the system's temporary directory, builds paths
 * inside it, and deletes it with its contents when the object goes.
 */
#pragma once
// A fresh folder for one test, removed afterwards, with small file helpers.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class AppTestFolder {
public:
    AppTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "calquerix-app-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern is the real name only after success; on
        // failure path_ stays empty.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~AppTestFolder()
    {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, as a destructor needs.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder while the other object still uses it.
    AppTestFolder(const AppTestFolder&) = delete;
    AppTestFolder& operator=(const AppTestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Writes a file, creating its folders.
    static void Write(const std::filesystem::path& file, const std::string& content)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};
