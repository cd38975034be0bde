/*
 * Implements the caller's handle over a shared transfer. Reads go to the transfer or, for an empty
 * handle, to one static response marked Cancelled; IsDone and the awaiter share the same test.
 */
#include "engine/net/HttpOperation.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

const HttpResponse& EmptyResponse() {
    static const HttpResponse response = [] {
        HttpResponse r;
        r.error = HttpError::Cancelled;
        return r;
    }();
    return response;
}

bool TransferDone(const HttpTransfer* t) {
    return !t || t->response.IsDone();
}

}  // namespace

HttpOperation& HttpOperation::operator=(HttpOperation&& other) noexcept {
    if (this != &other) {
        // Without this the old transfer would run on with no handle left to cancel it.
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

HttpOperation::~HttpOperation() {
    Cancel();
}

bool HttpOperation::IsDone() const {
    return TransferDone(transfer_.get());
}

const HttpResponse& HttpOperation::response() const {
    return transfer_ ? transfer_->response : EmptyResponse();
}

void HttpOperation::Cancel() {
    // A finished or refused transfer has no client, so this does nothing then; transfer_ is kept,
    // so the response stays readable.
    if (transfer_ && transfer_->client) transfer_->client->Cancel(*transfer_);
}

HttpOperation::Awaiter::Awaiter(std::shared_ptr<HttpTransfer> transfer)
    : WaitAwaiter([t = transfer] { return TransferDone(t.get()); }), transfer_(std::move(transfer)) {}

bool HttpOperation::Awaiter::await_ready() const noexcept {
    return TransferDone(transfer_.get());
}

HttpResponse HttpOperation::Awaiter::await_resume() const {
    return transfer_ ? transfer_->response : EmptyResponse();
}

}  // namespace engine
