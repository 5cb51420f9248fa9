#pragma once
// A form posted to a web server: the body goes as "application/x-www-form-urlencoded", the
// server's answer comes back with its status. Redirects are not followed and nothing is
// cached; the system's proxy variables are honoured, except for a server on this computer.

#include <string>

namespace plat::net {

struct UrlParts {
    std::string scheme; // lower case: "http", "https", "ftp" ...
    std::string host;
    int port = 0;
    std::string object; // path and query
};

// The parts of an absolute address; false when it is not one.
bool SplitUrl(const std::string& url, UrlParts& parts);

// Whether the host is this computer ("localhost", 127.0.0.0/8, "::1").
bool IsLoopbackHost(const std::string& host);

struct HttpAnswer {
    // False when no answer came (the error says why); the status is then 0.
    bool answered = false;
    long status = 0;
    std::string body;
    std::string error;
};

HttpAnswer PostForm(const std::string& url, const std::string& body, const std::string& agent,
                    int timeoutSeconds);

} // namespace plat::net
