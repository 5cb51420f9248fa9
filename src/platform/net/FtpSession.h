#pragma once
// Files sent to an FTP server: one login per session, then one binary put per file into a
// folder of the server. Every connection asks the server for TLS first (explicit, "AUTH TLS");
// a server that does not offer it is refused before the user name, the password or any file
// is sent, unless the account allows the plain protocol. Data connections are opened by the
// server (active mode) unless the account asks for passive mode. A server on this computer is
// reached without proxy; through a proxy the session is tunnelled, so that TLS still runs from
// end to end. Every step is bounded in time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace plat::net {

struct FtpAccount {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    // True: a server without TLS is refused instead of being spoken to in the clear.
    bool requireTls = true;
    int timeoutSeconds = 60;
    // True: the program opens the data connections (passive mode).
    bool passive = false;
};

// A file moved in blocks, so that the caller can show each step and stop between two.
struct TransferSteps {
    std::size_t blockSize = 512;
    // Asked before each block: false stops the transfer.
    std::function<bool()> proceed;
    // Told after each block with its size; the last block of a file is the remainder.
    std::function<void(std::size_t)> moved;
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

    enum class Transfer {
        Done,
        // The caller stopped it between two blocks.
        Stopped,
        // The server has no such file, or refused this one file.
        Refused,
        Failed,
    };
    // Sends the local file in blocks under `remoteName`, into the folder set.
    Transfer SendFile(const std::string& localPath, const std::string& remoteName,
                      const TransferSteps& steps);
    // Fetches `remoteName` of the folder set, in blocks. The local file is replaced only by a
    // complete copy: a stopped or failed fetch leaves it as it was. A link in the local file's
    // place is refused (Refused, with LastResponse() saying why), never written through.
    Transfer FetchFile(const std::string& remoteName, const std::string& localPath,
                       const TransferSteps& steps);
    // The size of `remoteName` in the folder set: Refused when the server has no such file.
    Transfer RemoteSize(const std::string& remoteName, uint64_t& size);

    // The server's last answer, as it sent it (several lines for a multi-line answer).
    const std::string& LastResponse() const { return lastResponse_; }
    const std::string& Error() const { return error_; }
    // Whether the last exchange with the server ran under TLS.
    bool UsedTls() const { return usedTls_; }
    // Whether the last exchange was refused because the server offers no TLS and the account
    // requires it; Error() then says so, and nothing of the account went to the server.
    bool RefusedWithoutTls() const { return refusedWithoutTls_; }

private:
    enum class Mode { Login, Put, Get, Size };
    // One exchange: login, the folder change, then the put, the fetch or the size question.
    int Run(Mode mode, const std::string& localPath, const std::string& remoteName,
            const TransferSteps* steps = nullptr, uint64_t* size = nullptr);
    Transfer Outcome(int code) const;

    FtpAccount account_;
    std::string folder_;
    std::string lastResponse_;
    std::string error_;
    bool usedTls_ = false;
    bool refusedWithoutTls_ = false;
    bool stopped_ = false;
};

} // namespace plat::net
