/*
 * Forwards requests from game code to the client of the running NetSystem; Head and Get build a
 * request and end in Send. With no instance, Send still returns an operation, one that is already
 * done.
 */
#include "engine/net/Http.h"

#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/NetSystem.h"

namespace engine {

HttpOperation Http::Send(HttpRequest request) {
    if (NetSystem* net = NetSystem::Instance()) return net->http().Send(std::move(request));
    auto t = std::make_shared<HttpTransfer>();
    t->request = std::move(request);
    t->response.error = HttpError::Offline;
    t->response.errorText = "no network service is running";
    return HttpOperation(std::move(t));
}

HttpOperation Http::Head(std::string url, double timeoutSeconds) {
    HttpRequest r = HttpRequest::Head(std::move(url), timeoutSeconds);
    // Otherwise the default of 5 seconds would stay, and a request given 20 seconds could still
    // fail while connecting after 5.
    r.connectTimeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

HttpOperation Http::Get(std::string url, double timeoutSeconds, size_t maxBodyBytes) {
    HttpRequest r = HttpRequest::Get(std::move(url), timeoutSeconds, maxBodyBytes);
    r.connectTimeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

}  // namespace engine
