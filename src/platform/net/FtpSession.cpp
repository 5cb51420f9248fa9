#include "platform/net/FtpSession.h"

#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/net/CurlHandle.h"
#include "platform/net/HttpPost.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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
    case CURLE_WRITE_ERROR:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Hands the local file to the library one block at a time, exactly the bytes read.
struct BlockReader {
    FILE* file = nullptr;
    const TransferSteps* steps = nullptr;
    bool stopped = false;
};

size_t OnReadBlock(char* buffer, size_t size, size_t count, void* user)
{
    auto* reader = static_cast<BlockReader*>(user);
    if (reader->steps->proceed && !reader->steps->proceed()) {
        reader->stopped = true;
        return CURL_READFUNC_ABORT;
    }
    const size_t wanted = std::min(size * count, std::max<size_t>(1, reader->steps->blockSize));
    const size_t got = std::fread(buffer, 1, wanted, reader->file);
    if (got == 0)
        return std::ferror(reader->file) ? CURL_READFUNC_ABORT : 0;
    if (reader->steps->moved)
        reader->steps->moved(got);
    return got;
}

// Gathers what arrives into blocks and writes each whole block to the temporary copy.
struct BlockWriter {
    plat::AtomicFile* file = nullptr;
    const TransferSteps* steps = nullptr;
    std::vector<char> block;
    bool stopped = false;
    bool failed = false;

    bool WriteBlock()
    {
        if (block.empty())
            return true;
        if (steps->proceed && !steps->proceed()) {
            stopped = true;
            return false;
        }
        try {
            file->Write(block.data(), block.size());
        } catch (const plat::FileException&) {
            failed = true;
            return false;
        }
        if (steps->moved)
            steps->moved(block.size());
        block.clear();
        return true;
    }
};

size_t OnWriteBlock(char* data, size_t size, size_t count, void* user)
{
    auto* writer = static_cast<BlockWriter*>(user);
    const size_t total = size * count;
    const size_t blockSize = std::max<size_t>(1, writer->steps->blockSize);
    for (size_t used = 0; used < total;) {
        const size_t take = std::min(total - used, blockSize - writer->block.size());
        writer->block.insert(writer->block.end(), data + used, data + used + take);
        used += take;
        if (writer->block.size() == blockSize && !writer->WriteBlock())
            return 0;
    }
    return total;
}

} // namespace

FtpSession::FtpSession(FtpAccount account) : account_(std::move(account)) {}

int FtpSession::Run(Mode mode, const std::string& localPath, const std::string& remoteName,
                    const TransferSteps* steps, uint64_t* size)
{
    stopped_ = false;
    CurlHandle curl(account_.timeoutSeconds);
    if (!curl)
        return CURLE_FAILED_INIT;
    CURL* handle = curl.get();

    std::string url = "ftp://" + account_.host + ":" + std::to_string(account_.port) + "/";
    std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, &std::fclose);
    std::unique_ptr<plat::AtomicFile> copy;
    BlockReader reader;
    BlockWriter writer;
    const TransferSteps plainSteps;
    if (mode != Mode::Login) {
        char* escaped = curl_easy_escape(handle, remoteName.c_str(), static_cast<int>(remoteName.size()));
        if (!escaped)
            return CURLE_OUT_OF_MEMORY;
        url += escaped;
        curl_free(escaped);
    }
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
    if (mode == Mode::Put) {
        file.reset(std::fopen(localPath.c_str(), "rb"));
        if (!file) {
            lastResponse_ = localPath + ": " + std::strerror(errno);
            return CURLE_READ_ERROR;
        }
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        if (steps) {
            reader.file = file.get();
            reader.steps = steps;
            curl_easy_setopt(handle, CURLOPT_READFUNCTION, &OnReadBlock);
            curl_easy_setopt(handle, CURLOPT_READDATA, &reader);
            // A file that shrinks while it is sent ends short, which the library reports.
            std::fseek(file.get(), 0, SEEK_END);
            const long length = std::ftell(file.get());
            std::fseek(file.get(), 0, SEEK_SET);
            if (length >= 0)
                curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(length));
        } else {
            curl_easy_setopt(handle, CURLOPT_READDATA, file.get());
        }
    } else if (mode == Mode::Get) {
        try {
            // The local folder may be shared: a link planted in the file's place is refused.
            copy = std::make_unique<plat::AtomicFile>(localPath, plat::AtomicFileOptions{.refuseLinks = true});
        } catch (const plat::FileException& error) {
            lastResponse_ = localPath + ": " + error.what();
            return CURLE_WRITE_ERROR;
        }
        writer.file = copy.get();
        writer.steps = steps ? steps : &plainSteps;
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnWriteBlock);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &writer);
    } else {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        // The size comes back as header text, which is not for any output.
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_USERNAME, account_.user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, account_.password.c_str());
    curl_easy_setopt(handle, CURLOPT_USE_SSL, account_.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(handle, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    // A proxy would see the account (and, for a plain proxy, the files) unless it only tunnels.
    if (IsLoopbackHost(account_.host))
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!account_.passive)
        curl_easy_setopt(handle, CURLOPT_FTPPORT, "-");
    // The folder is entered by its own command, whose refusal does not stop the put.
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, CURLFTPMETHOD_NOCWD);
    struct curl_slist* commands = nullptr;
    if (!folder_.empty() && mode != Mode::Login)
        commands = curl_slist_append(commands, ("*CWD " + PlainFolder(folder_)).c_str());
    if (commands)
        curl_easy_setopt(handle, CURLOPT_QUOTE, commands);

    Exchange exchange;
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &OnDebug);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);

    CURLcode code = curl_easy_perform(handle);
    curl_slist_free_all(commands);
    lastResponse_ = exchange.lastResponse;
    usedTls_ = exchange.tls;
    stopped_ = reader.stopped || writer.stopped;
    if (code == CURLE_OK && mode == Mode::Get) {
        // The last, partial block, then the complete copy replaces the local file.
        if (!writer.WriteBlock()) {
            stopped_ = writer.stopped;
            code = CURLE_WRITE_ERROR;
        } else {
            try {
                copy->Commit();
            } catch (const plat::FileException& error) {
                lastResponse_ = localPath + ": " + error.what();
                code = CURLE_WRITE_ERROR;
            }
        }
    }
    if (code == CURLE_OK && mode == Mode::Size && size) {
        curl_off_t length = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length < 0)
            code = CURLE_REMOTE_FILE_NOT_FOUND;
        else
            *size = static_cast<uint64_t>(length);
    }
    if (copy && code != CURLE_OK)
        copy->Discard();
    refusedWithoutTls_ = code == CURLE_USE_SSL_FAILED;
    if (refusedWithoutTls_)
        error_ = "Le serveur FTP " + account_.host +
                 " n'offre pas de connexion chiffrée (TLS) : ni le nom d'utilisateur, ni le mot de passe, "
                 "ni aucun fichier ne lui ont été envoyés.";
    else if (code != CURLE_OK)
        error_ = curl.ErrorText(code);
    return code;
}

bool FtpSession::Connect()
{
    error_.clear();
    return Run(Mode::Login, {}, {}) == CURLE_OK;
}

FtpSession::Put FtpSession::PutFile(const std::string& localPath, const std::string& remoteName)
{
    error_.clear();
    const auto code = static_cast<CURLcode>(Run(Mode::Put, localPath, PlainName(remoteName)));
    if (code == CURLE_OK)
        return Put::Sent;
    return IsRefusalOfOneFile(code) ? Put::Refused : Put::Failed;
}

FtpSession::Transfer FtpSession::Outcome(int result) const
{
    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OK)
        return Transfer::Done;
    if (stopped_)
        return Transfer::Stopped;
    return IsRefusalOfOneFile(code) ? Transfer::Refused : Transfer::Failed;
}

FtpSession::Transfer FtpSession::SendFile(const std::string& localPath, const std::string& remoteName,
                                          const TransferSteps& steps)
{
    error_.clear();
    return Outcome(Run(Mode::Put, localPath, PlainName(remoteName), &steps));
}

FtpSession::Transfer FtpSession::FetchFile(const std::string& remoteName, const std::string& localPath,
                                           const TransferSteps& steps)
{
    error_.clear();
    return Outcome(Run(Mode::Get, localPath, PlainName(remoteName), &steps));
}

FtpSession::Transfer FtpSession::RemoteSize(const std::string& remoteName, uint64_t& size)
{
    error_.clear();
    return Outcome(Run(Mode::Size, {}, PlainName(remoteName), nullptr, &size));
}

} // namespace plat::net
