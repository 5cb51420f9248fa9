#include "platform/net/FormText.h"
#include "platform/net/FtpSession.h"
#include "platform/net/HttpPost.h"

#include "app/AppTestFolder.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using plat::net::FtpSession;

TEST(FormText, EncodesWindows1252BytesAndReservedCharacters)
{
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"é", "%E9"},
        {"Télephone à 5€", "T%E9lephone%20%E0%205%80"},
        {"a b&c=d+e%f?g/h", "a%20b%26c%3Dd%2Be%25f%3Fg%2Fh"},
        {"ligne\r\nsuite", "ligne%0D%0Asuite"},
        {"x|y|", "x%7Cy%7C"},
        {"中", "%3F"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::net::FormEncode(c.text), c.encoded) << c.text;
}

TEST(HttpAddress, SplitsAndKnowsLoopbackHosts)
{
    plat::net::UrlParts parts;
    ASSERT_TRUE(plat::net::SplitUrl("https://www.example.org/Suggestion/Page.aspx?a=1", parts));
    EXPECT_EQ(parts.scheme, "https");
    EXPECT_EQ(parts.host, "www.example.org");
    EXPECT_EQ(parts.port, 443);
    EXPECT_EQ(parts.object, "/Suggestion/Page.aspx?a=1");
    ASSERT_TRUE(plat::net::SplitUrl("HTTP://127.0.0.1:8080/x", parts));
    EXPECT_EQ(parts.scheme, "http");
    EXPECT_EQ(parts.port, 8080);
    EXPECT_FALSE(plat::net::SplitUrl("pas une adresse", parts));

    const struct {
        const char* host;
        bool loopback;
    } hosts[] = {{"localhost", true},
                 {"LocalHost", true},
                 {"127.0.0.1", true},
                 {"127.9.8.7", true},
                 {"::1", true},
                 {"[::1]", true},
                 {"128.0.0.1", false},
                 {"10.0.0.1", false},
                 {"www.example.org", false},
                 {"localhost.example.org", false},
                 {"", false}};
    for (const auto& h : hosts)
        EXPECT_EQ(plat::net::IsLoopbackHost(h.host), h.loopback) << h.host;
}

class HttpPostTest : public ::testing::Test {
protected:
    AppTestFolder record;
};

TEST_F(HttpPostTest, TheServerReceivesTheBodyAndHeadersAndItsAnswerComesBack)
{
    LoopbackServer server("loopback_http.py", {record.Path().string(), "200", "30"});
    ASSERT_NE(server.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/Form/Page.aspx";
    const plat::net::HttpAnswer answer = plat::net::PostForm(url, "Suggestion=%E9t%E9", "Agent X", 10);
    ASSERT_TRUE(answer.answered) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "merci\r\n");
    EXPECT_EQ(AppTestFolder::Read(record.Path() / "1.body"), "Suggestion=%E9t%E9");
    const std::string request = AppTestFolder::Read(record.Path() / "1.json");
    EXPECT_NE(request.find("\"/Form/Page.aspx\""), std::string::npos) << request;
    EXPECT_NE(request.find("application/x-www-form-urlencoded"), std::string::npos) << request;
    EXPECT_NE(request.find("Agent X"), std::string::npos) << request;
}

TEST_F(HttpPostTest, AnotherStatusOrNoServerIsReported)
{
    LoopbackServer server("loopback_http.py", {record.Path().string(), "500", "30"});
    ASSERT_NE(server.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    const plat::net::HttpAnswer refused = plat::net::PostForm(url, "a=b", "Agent", 10);
    EXPECT_TRUE(refused.answered);
    EXPECT_EQ(refused.status, 500);

    // Port 9 (discard) is closed on the loopback interface of a test machine.
    const plat::net::HttpAnswer none = plat::net::PostForm("http://127.0.0.1:9/", "a=b", "Agent", 5);
    EXPECT_FALSE(none.answered);
    EXPECT_EQ(none.status, 0);
    EXPECT_FALSE(none.error.empty());
}

class FtpSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<LoopbackServer>(
            "loopback_ftp.py", std::vector<std::string>{home.Path().string(), "writer", "s123456", "60"});
        ASSERT_NE(server->Port(), 0);
        std::filesystem::create_directories(home.Path() / "www" / "drop");
        AppTestFolder::Write(local.Path() / "a.bin", std::string("\0\r\n\x80\xFFz", 6));
    }
    plat::net::FtpAccount Account(const std::string& user, const std::string& password) const
    {
        return {"127.0.0.1", server->Port(), user, password, false, 10};
    }

    AppTestFolder home;
    AppTestFolder local;
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(FtpSessionTest, FilesArriveByteForByteInTheFolderUnderTheirRemoteNames)
{
    FtpSession session(Account("writer", "s123456"));
    ASSERT_TRUE(session.Connect()) << session.Error();
    // The server offers no TLS: the session falls back to the plain protocol.
    EXPECT_FALSE(session.UsedTls());
    session.SetFolder("www/drop/");
    EXPECT_EQ(session.PutFile(local / "a.bin", "1802033005a.bin"), FtpSession::Put::Sent) << session.Error();
    EXPECT_EQ(session.PutFile(local / "a.bin", "second copy.bin"), FtpSession::Put::Sent) << session.Error();
    EXPECT_EQ(AppTestFolder::Read(home.Path() / "www/drop/1802033005a.bin"),
              std::string("\0\r\n\x80\xFFz", 6));
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "www/drop/second copy.bin"));
}

TEST_F(FtpSessionTest, AFolderTheServerRefusesLeavesTheFileInTheLoginFolder)
{
    FtpSession session(Account("writer", "s123456"));
    session.SetFolder("no/such/folder/");
    EXPECT_EQ(session.PutFile(local / "a.bin", "x.bin"), FtpSession::Put::Sent) << session.Error();
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "x.bin"));
}

TEST_F(FtpSessionTest, RefusedFilesAndFailedConnectionsAreToldApart)
{
    FtpSession reader(Account("reader", "reader"));
    ASSERT_TRUE(reader.Connect()) << reader.Error();
    EXPECT_EQ(reader.PutFile(local / "a.bin", "x.bin"), FtpSession::Put::Refused);
    EXPECT_EQ(reader.LastResponse().substr(0, 3), "550") << reader.LastResponse();
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "x.bin"));

    FtpSession writer(Account("writer", "s123456"));
    EXPECT_EQ(writer.PutFile(local / "missing.bin", "x.bin"), FtpSession::Put::Refused);
    EXPECT_NE(writer.LastResponse().find("missing.bin"), std::string::npos);

    FtpSession wrongPassword(Account("writer", "guess"));
    EXPECT_FALSE(wrongPassword.Connect());
    EXPECT_FALSE(wrongPassword.Error().empty());
    EXPECT_EQ(wrongPassword.PutFile(local / "a.bin", "x.bin"), FtpSession::Put::Failed);

    plat::net::FtpAccount tlsOnly = Account("writer", "s123456");
    tlsOnly.requireTls = true;
    FtpSession secure(tlsOnly);
    EXPECT_FALSE(secure.Connect());
    EXPECT_EQ(secure.PutFile(local / "a.bin", "x.bin"), FtpSession::Put::Failed);
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "x.bin"));

    FtpSession closed({"127.0.0.1", 9, "writer", "s123456", false, 5});
    EXPECT_FALSE(closed.Connect());
}

// Blocks of 512 bytes, the last one the remainder, both ways, in passive mode; the copy is the
// file byte for byte.
TEST_F(FtpSessionTest, FilesMoveInBlocksWhoseLastIsTheRemainder)
{
    const struct {
        std::size_t length;
        std::vector<std::size_t> blocks;
    } cases[] = {
        {1300, {512, 512, 276}},
        {300, {300}},
        {512, {512}},
        {0, {}},
    };
    auto account = Account("writer", "s123456");
    account.passive = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string content(c.length, '\0');
        for (std::size_t i = 0; i < c.length; ++i)
            content[i] = static_cast<char>((i * 7 + c.length) % 256);
        AppTestFolder::Write(local.Path() / "send.pic", content);
        std::vector<std::size_t> sent, fetched;
        plat::net::TransferSteps steps;
        steps.moved = [&](std::size_t block) { sent.push_back(block); };
        FtpSession session(account);
        session.SetFolder("www/drop/");
        ASSERT_EQ(session.SendFile(local / "send.pic", "send.pic", steps), FtpSession::Transfer::Done)
            << session.Error();
        EXPECT_EQ(sent, c.blocks);
        EXPECT_EQ(AppTestFolder::Read(home.Path() / "www/drop/send.pic"), content);

        uint64_t size = 99;
        ASSERT_EQ(session.RemoteSize("send.pic", size), FtpSession::Transfer::Done) << session.Error();
        EXPECT_EQ(size, c.length);
        steps.moved = [&](std::size_t block) { fetched.push_back(block); };
        ASSERT_EQ(session.FetchFile("send.pic", local / "back.pic", steps), FtpSession::Transfer::Done)
            << session.Error();
        EXPECT_EQ(fetched, c.blocks);
        EXPECT_EQ(AppTestFolder::Read(local.Path() / "back.pic"), content);
    }
}

// A fetch that is stopped, or of a file the server does not have, leaves the local file as it
// was and no temporary file beside it.
TEST_F(FtpSessionTest, AnUnfinishedFetchLeavesTheLocalFileAsItWas)
{
    AppTestFolder::Write(home.Path() / "www/drop/big.pic", std::string(5000, 'n'));
    AppTestFolder::Write(local.Path() / "big.pic", "old");
    FtpSession session(Account("writer", "s123456"));
    session.SetFolder("www/drop/");
    int blocksLeft = 3;
    plat::net::TransferSteps steps;
    steps.proceed = [&] { return blocksLeft-- > 0; };
    std::size_t moved = 0;
    steps.moved = [&](std::size_t block) { moved += block; };
    EXPECT_EQ(session.FetchFile("big.pic", local / "big.pic", steps), FtpSession::Transfer::Stopped);
    EXPECT_EQ(moved, 3u * 512u);

    uint64_t size = 0;
    EXPECT_EQ(session.RemoteSize("none.pic", size), FtpSession::Transfer::Refused);
    EXPECT_EQ(session.FetchFile("none.pic", local / "big.pic", {}), FtpSession::Transfer::Refused);

    EXPECT_EQ(AppTestFolder::Read(local.Path() / "big.pic"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.Path()), {}), 2); // a.bin, big.pic

    // A stopped send ends the transfer between two blocks.
    AppTestFolder::Write(local.Path() / "up.pic", std::string(5000, 'u'));
    blocksLeft = 1;
    moved = 0;
    EXPECT_EQ(session.SendFile(local / "up.pic", "up.pic", steps), FtpSession::Transfer::Stopped);
    EXPECT_EQ(moved, 512u);
}

// The account's password and files never go to a server without TLS unless the account allows
// it: against a server that does not know AUTH, and one that refuses it, only the AUTH
// attempts reach the server.
TEST(FtpWithoutTls, NothingOfTheAccountReachesAServerWithoutTls)
{
    for (const char* mode : {"", "refuse-auth"}) {
        SCOPED_TRACE(mode);
        AppTestFolder home;
        AppTestFolder local;
        const std::string log = (local.Path() / "commands.log").string();
        LoopbackServer server("loopback_ftp.py", {home.Path().string(), "writer", "s123456", "60", log, mode});
        ASSERT_NE(server.Port(), 0);
        AppTestFolder::Write(local.Path() / "a.bin", "secret plan");

        plat::net::FtpAccount account;
        account.host = "127.0.0.1";
        account.port = server.Port();
        account.user = "writer";
        account.password = "s123456";
        account.timeoutSeconds = 10;
        ASSERT_TRUE(account.requireTls); // the default
        FtpSession session(account);
        EXPECT_FALSE(session.Connect());
        EXPECT_TRUE(session.RefusedWithoutTls());
        EXPECT_NE(session.Error().find("TLS"), std::string::npos) << session.Error();
        session.SetFolder("www/");
        EXPECT_EQ(session.PutFile(local / "a.bin", "a.bin"), FtpSession::Put::Failed);
        EXPECT_TRUE(session.RefusedWithoutTls());
        EXPECT_EQ(session.SendFile(local / "a.bin", "a.bin", {}), FtpSession::Transfer::Failed);

        const std::string commands = AppTestFolder::Read(log);
        EXPECT_NE(commands.find("AUTH"), std::string::npos) << commands;
        for (const char* command : {"USER", "PASS", "STOR", "CWD", "PWD"})
            EXPECT_EQ(commands.find(command), std::string::npos) << command << " in " << commands;
        EXPECT_TRUE(std::filesystem::is_empty(home.Path()));

        // Allowed on purpose, the plain protocol logs in.
        account.requireTls = false;
        FtpSession plain(account);
        EXPECT_EQ(plain.PutFile(local / "a.bin", "a.bin"), FtpSession::Put::Sent) << plain.Error();
        EXPECT_FALSE(plain.RefusedWithoutTls());
        EXPECT_NE(AppTestFolder::Read(log).find("STOR"), std::string::npos);
    }
}

// A fetch into a folder where a link stands in the file's place refuses that file: the link's
// target outside the folder keeps its content.
TEST_F(FtpSessionTest, AFetchRefusesALinkPlantedInPlaceOfTheFile)
{
    AppTestFolder outside;
    AppTestFolder::Write(outside.Path() / "victim", "precious");
    AppTestFolder::Write(home.Path() / "www/drop/new.pic", "from the server");
    std::filesystem::create_symlink(outside.Path() / "victim", local.Path() / "new.pic");
    FtpSession session(Account("writer", "s123456"));
    session.SetFolder("www/drop/");
    EXPECT_EQ(session.FetchFile("new.pic", local / "new.pic", {}), FtpSession::Transfer::Refused);
    EXPECT_NE(session.LastResponse().find("lien"), std::string::npos) << session.LastResponse();
    EXPECT_EQ(AppTestFolder::Read(outside.Path() / "victim"), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(local.Path() / "new.pic"));
    // The session goes on with the next file.
    EXPECT_EQ(session.FetchFile("new.pic", local / "other.pic", {}), FtpSession::Transfer::Done);
    EXPECT_EQ(AppTestFolder::Read(local.Path() / "other.pic"), "from the server");
}

// Sets an environment variable for the life of the object.
class ProxyVariable {
public:
    ProxyVariable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~ProxyVariable() { unsetenv(name_); }

private:
    const char* name_;
};

// A server on this computer is reached directly even when the environment names a proxy (here
// one that does not answer).
TEST_F(FtpSessionTest, AServerOnThisComputerIsReachedWithoutProxy)
{
    AppTestFolder record;
    LoopbackServer web("loopback_http.py", {record.Path().string(), "200", "30"});
    ASSERT_NE(web.Port(), 0);
    const ProxyVariable proxies[] = {{"http_proxy", "http://127.0.0.1:9"},
                                     {"HTTPS_PROXY", "http://127.0.0.1:9"},
                                     {"ftp_proxy", "http://127.0.0.1:9"},
                                     {"all_proxy", "http://127.0.0.1:9"}};
    const plat::net::HttpAnswer answer =
        plat::net::PostForm("http://127.0.0.1:" + std::to_string(web.Port()) + "/", "a=b", "Agent", 10);
    EXPECT_TRUE(answer.answered) << answer.error;
    EXPECT_EQ(answer.status, 200);
    FtpSession session(Account("writer", "s123456"));
    EXPECT_EQ(session.PutFile(local / "a.bin", "a.bin"), FtpSession::Put::Sent) << session.Error();
}

} // namespace
