// The event log file "Sysop.dat" as the program's writer keeps it: a document file cut inside
// its elements is read as far as it goes and the log gets one entry of four lines (date,
// save-as code, the text, a rule), read back from the file (what the user is told:
// tests/document/DocFileTest).

#include "document/DocFileTestSupport.h"
#include "support/EventLogScope.h"

#include "settings/EventLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

class EventLogFile : public DocFileFixture {};

} // namespace

TEST_F(EventLogFile, AFileCutInsideTheElementsIsLoggedInTheLogFile)
{
    const EventLogScope eventLog;
    SDoc copy;
    LoadFromBytes(copy, ThreeRectanglesCutInsideTheLast());
    EXPECT_EQ(copy.elements.size(), 2u);
    const std::vector<std::string> log = EventLogLines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].rfind("--- Date du message : ", 0), 0u);
    EXPECT_EQ(log[1], "--- Version du logiciel Calquerix: 105");
    EXPECT_FALSE(log[2].empty());
    EXPECT_EQ(log[3], std::string(57, '-'));
}


// The log names the user's files: it is written for the user alone, and a log an earlier
// version left readable by others is closed on the next entry; a link planted in its place is
// not followed.
TEST_F(EventLogFile, TheLogIsTheUsersAloneAndALinkInItsPlaceIsNotFollowed)
{
    const EventLogScope eventLog;
    const std::string path = EventLogPath();
    std::filesystem::remove(path);
    const mode_t mask = ::umask(0);
    LogEvent("Erreur lors de l'ouverture du fichier /home/u/enseigne.cqx");
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0644));
    LogEvent("deuxième");
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::filesystem::path victim = std::filesystem::path(path).parent_path() / "victime.txt";
    std::ofstream(victim) << "intact";
    std::filesystem::remove(path);
    std::filesystem::create_symlink(victim, path);
    LogEvent("troisième");
    std::ifstream in(victim);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "intact");
    std::filesystem::remove(path);
    std::filesystem::remove(victim);
}
