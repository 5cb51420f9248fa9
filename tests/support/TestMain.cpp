// Entry point of every test executable: a Qt application without a display, the C number
// format, and private configuration and data folders so that no test reads or writes the
// user's own profile.

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::string base = (std::filesystem::temp_directory_path() / "calquerix-test-XXXXXX").string();
    if (!mkdtemp(base.data()))
        return 1;
    const std::filesystem::path home(base);
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "data");
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
