#include "platform/net/FtpSession.h"

#include "platform/net/CurlHandle.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace plat::net {

namespace {

struct Exchange {
    std::string lastResponse;
    bool answerEnded = true;
    bool tls = false;
};

// Keeps the server's answers: each answer replaces the previous one, the lines of one
// multi-line answer are kept together.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    if (type == CURLINFO_HEADER_IN) {
        std::string line(data, size);
        if (exchange->answerEnded)
            exchange->lastResponse.clear();
        exchange->lastResponse += line;
        // "123-text" opens a multi-line answer, "123 text" ends it.
        exchange->answerEnded = line.size() < 4 || line[3] != '-';
    } else if (type == CURLINFO_TEXT) {
        const std::string text(data, size);
        if (text.find("SSL connection using") != std::string::npos ||
            text.find("TLS connection using") != std::string::npos)
            exchange->tls = true;
    }
    return 0;
}

// A name safe in the put command: no folder separators and no line breaks.
std::string PlainName(const std::string& name)
{
    std::string plain;
    for (const char c : name)
        plain += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '_' : c;
    return plain;
}

// A folder safe in the folder-change command.
std::string PlainFolder(const std::string& folder)
{
    std::string plain;
    for (const char c : folder)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            plain += c;
    return plain;
}

bool IsRefusalOfOneFile(CURLcode code)
{
    switch (code) {
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_QUOTE_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

} // namespace

FtpSession::FtpSession(FtpAccount account) : account_(std::move(account)) {}

int FtpSession::Run(const std::string& localPath, const std::string& remoteName)
{
    CurlHandle curl(account_.timeoutSeconds);
    if (!curl)
        return CURLE_FAILED_INIT;
    CURL* handle = curl.get();

    std::string url = "ftp://" + account_.host + ":" + std::to_string(account_.port) + "/";
    std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, &std::fclose);
    if (!localPath.empty()) {
        char* escaped = curl_easy_escape(handle, remoteName.c_str(), static_cast<int>(remoteName.size()));
        if (!escaped)
            return CURLE_OUT_OF_MEMORY;
        url += escaped;
        curl_free(escaped);
        file.reset(std::fopen(localPath.c_str(), "rb"));
        if (!file) {
            lastResponse_ = localPath + ": " + std::strerror(errno);
            return CURLE_READ_ERROR;
        }
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READDATA, file.get());
        curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
    } else {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_USERNAME, account_.user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, account_.password.c_str());
    curl_easy_setopt(handle, CURLOPT_USE_SSL, account_.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(handle, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(handle, CURLOPT_FTPPORT, "-");
    // The folder is entered by its own command, whose refusal does not stop the put.
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, CURLFTPMETHOD_NOCWD);
    struct curl_slist* commands = nullptr;
    if (!folder_.empty() && !localPath.empty())
        commands = curl_slist_append(commands, ("*CWD " + PlainFolder(folder_)).c_str());
    if (commands)
        curl_easy_setopt(handle, CURLOPT_QUOTE, commands);

    Exchange exchange;
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &OnDebug);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);

    const CURLcode code = curl_easy_perform(handle);
    curl_slist_free_all(commands);
    lastResponse_ = exchange.lastResponse;
    usedTls_ = exchange.tls;
    if (code != CURLE_OK)
        error_ = curl.ErrorText(code);
    return code;
}

bool FtpSession::Connect()
{
    error_.clear();
    return Run({}, {}) == CURLE_OK;
}

FtpSession::Put FtpSession::PutFile(const std::string& localPath, const std::string& remoteName)
{
    error_.clear();
    const auto code = static_cast<CURLcode>(Run(localPath, PlainName(remoteName)));
    if (code == CURLE_OK)
        return Put::Sent;
    return IsRefusalOfOneFile(code) ? Put::Refused : Put::Failed;
}

} // namespace plat::net
