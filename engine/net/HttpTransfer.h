// HttpTransfer: the state one request shares between its HttpOperation (the caller's handle) and
// the HttpClient that runs it. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient;

struct HttpTransfer {
    HttpRequest request;
    HttpResponse response;
    HttpClient* client = nullptr;  // set while the client runs it
    void* easy = nullptr;          // the libcurl easy handle while it runs
    void* headerList = nullptr;    // the libcurl list of extra request headers
    size_t headerBytes = 0;        // header bytes received, all responses together
    bool bodyOverflow = false;
    bool headerOverflow = false;
    std::chrono::steady_clock::time_point started;
    char errorBuffer[256] = {};
};

}  // namespace engine
