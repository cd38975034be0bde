// Http: HTTP requests through the running engine's client (engine/net/NetSystem.h), for game code.
//
//   HttpResponse r = co_await Http::Head("https://example.test/", 5);
//   HttpResponse page = co_await Http::Get(url, 5, 16 * 1024);      // body capped at 16 KiB
//
// Without a running engine, or with the network off, requests end at once as Offline.
#pragma once

#include <cstddef>
#include <string>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class Http {
public:
    static HttpOperation Send(HttpRequest request);
    // HEAD with a total time-out in real seconds (the connect time-out is the same).
    static HttpOperation Head(std::string url, double timeoutSeconds);
    static HttpOperation Get(std::string url, double timeoutSeconds,
                             size_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes);
};

}  // namespace engine
