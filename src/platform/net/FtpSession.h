#pragma once
// Files sent to an FTP server: one login per session, then one binary put per file into a
// folder of the server. Every connection asks the server for TLS (explicit, "AUTH TLS"); a
// server that does not offer it gets the plain protocol unless the account requires TLS.
// Data connections are opened by the server (active mode). Every step is bounded in time.

#include <string>

namespace plat::net {

struct FtpAccount {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    // True: a server without TLS is refused instead of being spoken to in the clear.
    bool requireTls = false;
    int timeoutSeconds = 60;
};

class FtpSession {
public:
    enum class Put {
        Sent,
        // The server (or the local file) refused this one file; LastResponse() says why and the
        // session can go on with the next file.
        Refused,
        // The connection failed; Error() says why and nothing more can be sent.
        Failed,
    };

    explicit FtpSession(FtpAccount account);

    // Logs in and asks for the current folder. False, with Error(), when the server cannot be
    // reached or refuses the login.
    bool Connect();
    // Later puts go to this folder (relative to the login folder, or absolute). A folder the
    // server refuses leaves the puts in the login folder.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    // Sends the local file, byte for byte, under `remoteName` (a name without folder).
    Put PutFile(const std::string& localPath, const std::string& remoteName);

    // The server's last answer, as it sent it (several lines for a multi-line answer).
    const std::string& LastResponse() const { return lastResponse_; }
    const std::string& Error() const { return error_; }
    // Whether the last exchange with the server ran under TLS.
    bool UsedTls() const { return usedTls_; }

private:
    // One exchange: login, the folder change, and the put when `localPath` is given.
    int Run(const std::string& localPath, const std::string& remoteName);

    FtpAccount account_;
    std::string folder_;
    std::string lastResponse_;
    std::string error_;
    bool usedTls_ = false;
};

} // namespace plat::net
