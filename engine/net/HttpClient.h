// HttpClient: HTTP HEAD and GET over libcurl's multi interface, driven by Poll() once a frame.
// Poll never waits on the network (name look-ups run on libcurl's resolver threads), so a frame
// pays only for the bytes that arrived. The engine owns one (NetSystem) and polls it at the start
// of every frame; tests may own their own. Main thread only.
//
//   HttpOperation op = client.Send(HttpRequest::Get(url, 5, 64 * 1024));
//   while (!op.IsDone()) client.Poll();
//   if (op.response().IsSuccess()) use(op.response().body);
//
// Every request is refused unless its address is http:// or https://; TLS peers and host names are
// always verified; redirects are followed up to the request's limit, to http or https only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

namespace engine {

struct HttpTransfer;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request (it moves at the next Poll). Refused requests, and every request while
    // offline, come back already done with their error.
    HttpOperation Send(HttpRequest request);
    // Moves every transfer as far as the bytes at hand allow and finishes those that ended.
    void Poll();
    // Requests under way.
    size_t ActiveCount() const { return active_.size(); }

    // Offline (or NetworkAccess off): every new request fails at once with HttpError::Offline;
    // transfers under way go on.
    void SetOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    // Cancels one transfer of this client (HttpOperation does this when released).
    void Cancel(HttpTransfer& transfer);

private:
    void Finish(HttpTransfer& transfer, int curlCode);
    void Detach(HttpTransfer& transfer);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::shared_ptr<HttpTransfer>> active_;
    bool offline_ = false;
};

}  // namespace engine
