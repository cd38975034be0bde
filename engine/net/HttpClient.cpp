/*
 * Runs HTTP requests over libcurl without blocking the caller. Send checks a request, sets up an
 * easy handle and stores the shared transfer in active_. Poll then drives libcurl, whose OnHeader
 * and OnBody callbacks fill the transfer, and hands ended ones to Finish. Finish, Cancel and the
 * destructor release the libcurl handles through Detach. libcurl holds raw pointers into the
 * transfer, so active_ must own it until it is detached.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/NetworkAccess.h"

namespace engine {
namespace {

// Header bytes accepted per request, all responses together; a hostile server cannot make us
// keep more.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxHeaders = 200;
// Time-outs are clamped to this range of real seconds.
constexpr double kMinTimeout = 0.001;
constexpr double kMaxTimeout = 300;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The function-local static runs the global set-up once, when the first client is built and before
// it makes a handle.
void EnsureCurlGlobal() {
    static CurlGlobal global;
}

// Only the text is lowered, so the prefix must be given in lower case: "HTTP/1.1" matches "http/",
// but a prefix of "HTTP/" would match nothing.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

long Milliseconds(double seconds) {
    // Written as a negation so that NaN is caught too. Zero, negative and NaN inputs become 1 ms,
    // 2.5 becomes 2500 and 1000 is cut to 300000. The result must not reach 0, which libcurl takes
    // as no total time-out.
    if (!(seconds >= kMinTimeout)) seconds = kMinTimeout;
    seconds = std::min(seconds, kMaxTimeout);
    return std::max(1L, static_cast<long>(std::lround(seconds * 1000.0)));
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    if (t->request.method == HttpMethod::Head) return n;
    // Tested before appending, so the stored body never passes the cap: with a cap of 1024 and
    // 1000 bytes held, a chunk of 24 is kept and one of 25 stops the transfer.
    if (t->response.body.size() + n > t->request.maxBodyBytes) {
        t->bodyOverflow = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    t->response.body.append(data, n);
    return n;
}

// libcurl calls this once for each complete header line and aborts on a return other than n, so
// skipped lines must return n as well.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    t->headerBytes += n;
    if (t->headerBytes > kMaxHeaderBytes) {
        t->headerOverflow = true;
        return 0;
    }
    const std::string_view line(data, n);
    if (StartsWithIgnoreCase(line, "http/")) {
        // A new response begins (after a redirect or an interim 1xx): only the last one counts.
        t->response.headers.clear();
        return n;
    }
    // The first colon splits the line, so a value keeps its own colons: "Date: 10:30" gives "Date"
    // and "10:30".
    const size_t colon = line.find(':');
    // Lines without a name are not headers (the blank end line, or garbage): skip them.
    if (colon == std::string_view::npos || colon == 0) return n;
    const std::string_view name = Trim(line.substr(0, colon));
    if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) return n;
    if (t->response.headers.size() >= kMaxHeaders) {
        t->headerOverflow = true;
        return 0;
    }
    t->response.headers.push_back({std::string(name), std::string(Trim(line.substr(colon + 1)))});
    return n;
}

// The overflow flags come first because a callback that stops the transfer shows up here as a
// plain write error, which the switch would turn into Failed.
HttpError ErrorFor(CURLcode code, const HttpTransfer& t) {
    if (t.headerOverflow) return HttpError::BadResponse;
    if (t.bodyOverflow) return HttpError::BodyTooLarge;
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        // Comes from the size limit set on the handle, so it can arrive without OnBody having set
        // bodyOverflow.
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::BodyTooLarge;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::ResolveFailed;
        case CURLE_COULDNT_CONNECT:
            return HttpError::ConnectFailed;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpError::TlsFailed;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpError::TooManyRedirects;
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidRequest;
        // Our own schemes were checked before sending: this is a bare answer without a status
        // line (HTTP/0.9) or a redirect to another scheme.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return HttpError::BadResponse;
        default:
            return HttpError::Failed;
    }
}

bool IsHttpUrl(std::string_view url) {
    return StartsWithIgnoreCase(url, "http://") || StartsWithIgnoreCase(url, "https://");
}

}  // namespace

HttpClient::HttpClient() {
    EnsureCurlGlobal();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("[Net] could not start the HTTP client; every request will fail");
}

HttpClient::~HttpClient() {
    // Callers may still hold these transfers after the client is gone. The error makes them read
    // as done, and Detach clears their client pointer so that a later Cancel on the handle does
    // not reach a destroyed client. The easy handles must also leave the multi handle before it is
    // cleaned up.
    for (const std::shared_ptr<HttpTransfer>& t : active_) {
        t->response.error = HttpError::Cancelled;
        t->response.body.clear();
        Detach(*t);
    }
    active_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpOperation HttpClient::Send(HttpRequest request) {
    auto t = std::make_shared<HttpTransfer>();
    t->request = std::move(request);
    t->started = std::chrono::steady_clock::now();
    HttpResponse& r = t->response;
    if (offline_ || !NetworkAccess::enabled()) {
        r.error = HttpError::Offline;
        r.errorText = "the network is off";
        return HttpOperation(std::move(t));
    }
    const HttpRequest& q = t->request;
    // A NUL would cut the address short at c_str(), so the address sent would differ from the one
    // checked.
    bool valid = IsHttpUrl(q.url) && !HasLineBreak(q.url) && q.url.find('\0') == std::string::npos;
    // A line break would let a name or value add header lines of its own, and a colon in a name
    // would move the point where it is split from the value.
    for (const auto& [name, value] : q.headers)
        valid = valid && !name.empty() && !HasLineBreak(name) && !HasLineBreak(value) &&
                name.find(':') == std::string::npos;
    if (!valid) {
        r.error = HttpError::InvalidRequest;
        r.errorText = "only http and https addresses without line breaks are sent";
        return HttpOperation(std::move(t));
    }
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        r.error = HttpError::Failed;
        r.errorText = "the HTTP client is not running";
        return HttpOperation(std::move(t));
    }
    t->easy = easy;
    // Poll reads this pointer back from a finished handle to find its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_URL, q.url.c_str());
    // Keeps libcurl from using signals for its time-outs, which does not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, q.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(q.maxRedirects, 0)));
    const long total = Milliseconds(q.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, total);
    // The connect limit is capped by the total: 10 seconds to connect within a total of 5 becomes
    // 5000 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(total, Milliseconds(q.connectTimeoutSeconds)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kilnhollow");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (q.method == HttpMethod::Head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Lets libcurl refuse an announced length over the cap early; OnBody still has to count,
        // as a server may announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(q.maxBodyBytes));
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : q.headers) {
        const std::string line = name + ": " + value;
        // libcurl copies the string, so the local line may go, but it does not copy the list,
        // which has to live as long as the handle uses it.
        list = curl_slist_append(list, line.c_str());
    }
    if (list) {
        t->headerList = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // The client pointer is still null here, so Detach frees the handle without trying to
        // remove it from the multi handle.
        Detach(*t);
        r.error = HttpError::Failed;
        r.errorText = "the HTTP client refused the request";
        return HttpOperation(std::move(t));
    }
    // Set only after the add succeeded: it tells Detach that the multi handle holds this transfer,
    // and HttpOperation that there is something to cancel.
    t->client = this;
    active_.push_back(t);
    return HttpOperation(std::move(t));
}

void HttpClient::Poll() {
    if (!multi_ || active_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpTransfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Finish removes the handle, which invalidates msg, so the result goes in by value and msg
        // is not read again.
        if (t) Finish(*t, msg->data.result);
    }
}

void HttpClient::Finish(HttpTransfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    HttpResponse& r = t.response;
    long status = 0;
    // Has to be read before Detach frees the easy handle.
    curl_easy_getinfo(static_cast<CURL*>(t.easy), CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t.started).count();
    r.error = ErrorFor(code, t);
    if (r.error != HttpError::None) {
        r.body.clear();
        // The buffer holds the more specific text when libcurl wrote one. The overflow texts below
        // replace it, since it would only report a failed write.
        r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        if (t.bodyOverflow) r.errorText = "the body is larger than the request allows";
        if (t.headerOverflow) r.errorText = "the response headers are too large";
    }
    // Detach must run while the transfer is surely alive. After the erase below, t may be
    // destroyed as soon as keep goes out of scope, so nothing may use it past that block.
    Detach(t);
    // Keeps the transfer alive through the erase: the caller's handle may be the only other owner.
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != active_.end()) {
        std::shared_ptr<HttpTransfer> keep = std::move(*it);
        active_.erase(it);
    }
}

void HttpClient::Cancel(HttpTransfer& t) {
    // A finished transfer has a null client, so cancelling it again, or cancelling one that
    // belongs to another client, changes nothing.
    if (t.client != this) return;
    if (!t.response.IsDone()) {
        t.response.error = HttpError::Cancelled;
        t.response.body.clear();
        t.response.errorText = "cancelled";
    }
    Detach(t);
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != active_.end()) {
        std::shared_ptr<HttpTransfer> keep = std::move(*it);
        active_.erase(it);
    }
}

// The order matters: the easy handle leaves the multi handle before its clean-up, and the header
// list is freed only after the handle that refers to it. Clearing the pointers makes a second call
// do nothing.
void HttpClient::Detach(HttpTransfer& t) {
    if (t.easy) {
        if (multi_ && t.client)
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t.easy));
        curl_easy_cleanup(static_cast<CURL*>(t.easy));
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(static_cast<curl_slist*>(t.headerList));
        t.headerList = nullptr;
    }
    t.client = nullptr;
}

}  // namespace engine
