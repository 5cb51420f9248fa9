#include "platform/net/CurlHandle.h"

#include <curl/curl.h>

#include <algorithm>

namespace plat::net {

namespace {

void InitialiseOnce()
{
    // The library's global set-up is not thread-safe; a function-local static runs it once.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

} // namespace

CurlHandle::CurlHandle(int timeoutSeconds)
{
    InitialiseOnce();
    handle_ = curl_easy_init();
    if (!handle_)
        return;
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
    // Transfers run on worker threads: no alarm signals for name resolution.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    const long seconds = std::max(1, timeoutSeconds);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, seconds);
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, seconds);
    // Certificates are always checked (the library's default, stated so nobody turns it off).
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
}

CurlHandle::~CurlHandle()
{
    if (handle_)
        curl_easy_cleanup(handle_);
}

std::string CurlHandle::ErrorText(int code) const
{
    if (error_[0] != '\0')
        return error_;
    return curl_easy_strerror(static_cast<CURLcode>(code));
}

} // namespace plat::net
