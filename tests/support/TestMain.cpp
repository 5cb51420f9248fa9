// Entry point of every test executable: a Qt application without a display, the C number
// format, and private configuration and data folders so that no test reads or writes the
// user's own profile.

#include "platform/archive/Serializable.h"
#include "platform/settings/Profile.h"

#ifdef CALQUERIX_TESTS_WITHOUT_WIDGETS
#include <QGuiApplication>
#else
#include <QApplication>
#endif

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The program keeps what the user chose in its profile: a view that closes stores its display
// switches, the preference sheet its page colour, the cut panel its last cutter. Each test
// starts from the profile the executable started with, as it does when it runs alone, and
// finds nothing an earlier test stored. The profile is put back once the test's fixture is
// gone, so that what its destructors store goes too.
class ProfileRestorer : public ::testing::EmptyTestEventListener {
public:
    ProfileRestorer() : path_(plat::Profile::DefaultPath()), start_(Read(path_)) {}

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::error_code ignored;
        const bool present = std::filesystem::exists(path_, ignored);
        if (present == start_.has_value() && (!present || Read(path_) == start_))
            return;
        if (start_) {
            std::filesystem::create_directories(path_.parent_path(), ignored);
            std::ofstream(path_, std::ios::binary | std::ios::trunc) << *start_;
        } else {
            std::filesystem::remove(path_, ignored);
        }
        plat::Profile::Application().Reload();
    }

private:
    static std::optional<std::string> Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path path_;
    std::optional<std::string> start_;
};

// Saving a document stamps the element classes with the record code it saves at (the classes'
// schemas are the program's, not a document's), and a record written afterwards takes that
// code's layout. Each test starts from the schemas the classes were registered with, as it does
// when it runs alone.
class ClassSchemaRestorer : public ::testing::EmptyTestEventListener {
public:
    ClassSchemaRestorer()
    {
        for (const std::string& name : plat::ClassRegistry::Names())
            if (plat::ClassInfo* info = plat::ClassRegistry::Find(name))
                start_.emplace_back(info, info->schema);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const auto& [info, schema] : start_)
            info->schema = schema;
    }

private:
    std::vector<std::pair<plat::ClassInfo*, uint32_t>> start_;
};

} // namespace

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

#ifdef CALQUERIX_TESTS_WITHOUT_WIDGETS
    QGuiApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    std::setlocale(LC_NUMERIC, "C");

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProfileRestorer);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClassSchemaRestorer);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
