#include "platform/net/HttpPost.h"

#include "platform/net/CurlHandle.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace plat::net {

namespace {

// The answer is kept up to a bound: a server cannot fill the memory.
constexpr std::size_t MaxAnswerBytes = 1 << 20;

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (body->size() < MaxAnswerBytes)
        body->append(data, std::min(bytes, MaxAnswerBytes - body->size()));
    return bytes;
}

std::string Part(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string result(text);
    curl_free(text);
    return result;
}

} // namespace

bool SplitUrl(const std::string& text, UrlParts& parts)
{
    CURLU* url = curl_url();
    if (!url)
        return false;
    const bool good = curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    if (good) {
        parts.scheme = Part(url, CURLUPART_SCHEME);
        std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        parts.host = Part(url, CURLUPART_HOST);
        char* port = nullptr;
        if (curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && port) {
            parts.port = std::atoi(port);
            curl_free(port);
        }
        parts.object = Part(url, CURLUPART_PATH);
        const std::string query = Part(url, CURLUPART_QUERY);
        if (!query.empty())
            parts.object += "?" + query;
    }
    curl_url_cleanup(url);
    return good && !parts.host.empty();
}

bool IsLoopbackHost(const std::string& host)
{
    std::string name = host;
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

HttpAnswer PostForm(const std::string& url, const std::string& body, const std::string& agent,
                    int timeoutSeconds)
{
    HttpAnswer answer;
    CurlHandle curl(timeoutSeconds);
    if (!curl) {
        answer.error = curl_easy_strerror(CURLE_FAILED_INIT);
        return answer;
    }
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    // A page of this computer is asked for directly, never through a configured proxy.
    if (UrlParts parts; SplitUrl(url, parts) && IsLoopbackHost(parts.host))
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    struct curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    // The body goes at once, without waiting for the server's leave to send it.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer.body);

    const CURLcode code = curl_easy_perform(handle);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        answer.error = curl.ErrorText(code);
        answer.body.clear();
        return answer;
    }
    answer.answered = true;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

} // namespace plat::net
