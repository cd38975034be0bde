// HttpOperation: the caller's handle to one request under way. Releasing it (destroying it, or
// the task holding it stopping) cancels the transfer. Awaitable from resumable tasks:
//
//   Task Clock::CoSync() {
//       HttpResponse r = co_await Http::Send(HttpRequest::Head(url, 5));
//       if (r.IsSuccess()) ...
//   }
//
// The await resumes in the task step of the first frame after the client's poll saw it end (never
// in the frame it was sent), and yields a copy of the response.
#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"

namespace engine {

struct HttpTransfer;

class HttpOperation {
public:
    HttpOperation() = default;
    explicit HttpOperation(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
    HttpOperation(HttpOperation&&) noexcept = default;
    HttpOperation& operator=(HttpOperation&& other) noexcept;
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;
    ~HttpOperation();

    // True once the response is final (an empty handle reads as done and cancelled).
    bool IsDone() const;
    const HttpResponse& response() const;
    // Stops the transfer now; the response ends as Cancelled. Nothing once it is done.
    void Cancel();

    class Awaiter final : public WaitAwaiter {
    public:
        explicit Awaiter(std::shared_ptr<HttpTransfer> transfer);
        bool await_ready() const noexcept;
        HttpResponse await_resume() const;

    private:
        std::shared_ptr<HttpTransfer> transfer_;
    };
    Awaiter operator co_await() const { return Awaiter(transfer_); }

private:
    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
