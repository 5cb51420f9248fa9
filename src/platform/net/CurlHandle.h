#pragma once
// One libcurl transfer handle with the library set up once per process, the error buffer
// attached and the options every transfer of the program shares (no signals, bounded time).

#include <string>

typedef void CURL;

namespace plat::net {

class CurlHandle {
public:
    explicit CurlHandle(int timeoutSeconds);
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // The library's detailed text for the last failure, or its general text for `code`.
    std::string ErrorText(int code) const;

private:
    CURL* handle_ = nullptr;
    char error_[256] = {};
};

} // namespace plat::net
