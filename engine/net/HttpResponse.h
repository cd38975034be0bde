// HttpResponse: how one HTTP exchange ended. `error` None means the server answered (with any
// status); IsSuccess() adds that the status is 2xx. Headers and status are those of the last
// response after redirects.
//
//   if (response.IsSuccess())
//       if (auto date = response.Header("Date")) Parse(*date);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpError : int32_t {
    None = 0,          // the server answered; see `status`
    Pending,           // still under way
    Offline,           // the network is switched off (headless runs, no network service)
    InvalidRequest,    // not an http(s) address, or a header with CR/LF
    ResolveFailed,     // the host name did not resolve
    ConnectFailed,     // refused or unreachable
    Timeout,           // the connect or total time-out passed
    TlsFailed,         // the TLS handshake or the peer's certificate failed verification
    BodyTooLarge,      // the body passed the request's cap (its body is dropped)
    TooManyRedirects,  // more redirects than the request allows
    BadResponse,       // not a well-formed HTTP answer (or no answer at all, or huge headers)
    Cancelled,         // released or cancelled before it ended
    Failed             // any other transfer failure
};

// Stable English name of an error ("Timeout"), for log lines.
const char* HttpErrorName(HttpError error);

struct HttpHeader {
    std::string name;   // as the server spelled it
    std::string value;  // surrounding white space removed
};

struct HttpResponse {
    HttpError error = HttpError::Pending;
    int status = 0;  // 0 when no status line arrived
    std::vector<HttpHeader> headers;
    std::string body;
    // libcurl's description of a failure; empty on success.
    std::string errorText;
    // Real seconds from sending to the end.
    double elapsedSeconds = 0;

    bool IsDone() const { return error != HttpError::Pending; }
    bool IsSuccess() const { return error == HttpError::None && status >= 200 && status < 300; }
    // The first header of that name, compared without regard to ASCII case.
    std::optional<std::string_view> Header(std::string_view name) const;
};

}  // namespace engine
