// HttpRequest: one HTTP exchange to ask for, sent by HttpClient (engine/net/HttpClient.h).
//
//   HttpRequest r = HttpRequest::Head("https://example.test/", 5);   // 5 real seconds in all
//   r.maxBodyBytes = 64 * 1024;                                       // GET: larger bodies are refused
//
// Only http:// and https:// addresses are accepted; TLS peers are always verified. Every time-out
// is in seconds of real time and every request has one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod : int32_t { Get = 0, Head = 1 };

struct HttpRequest {
    static constexpr size_t kDefaultMaxBodyBytes = 1024 * 1024;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Extra request headers, sent as given; a name or value with CR or LF refuses the request.
    std::vector<std::pair<std::string, std::string>> headers;
    // Real seconds to resolve the host and connect (TCP and TLS); never more than the total.
    double connectTimeoutSeconds = 5;
    // Real seconds for the whole exchange, redirects included.
    double timeoutSeconds = 10;
    // A body longer than this (announced or received) fails the request with BodyTooLarge.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Redirects followed at most; one more fails the request with TooManyRedirects.
    int maxRedirects = 3;

    static HttpRequest Head(std::string url, double timeoutSeconds) {
        HttpRequest r;
        r.method = HttpMethod::Head;
        r.url = std::move(url);
        r.timeoutSeconds = timeoutSeconds;
        return r;
    }
    static HttpRequest Get(std::string url, double timeoutSeconds,
                           size_t maxBodyBytes = kDefaultMaxBodyBytes) {
        HttpRequest r;
        r.url = std::move(url);
        r.timeoutSeconds = timeoutSeconds;
        r.maxBodyBytes = maxBodyBytes;
        return r;
    }
};

}  // namespace engine
