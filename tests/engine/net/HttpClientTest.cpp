/*
 * Runs HttpClient against servers on the loopback interface and checks which error, status,
 * headers and body each request ends with. Send returns an operation, and Await polls the client
 * until that operation is done and then hands out its response. Requests refused before they are
 * sent are done as soon as Send returns, so those tests never poll. Well-formed answers come from
 * handlers that run outside the test's thread, which is why the state they share with the fixture
 * is atomic or locked; malformed ones are literal bytes from a raw TCP server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/NetworkAccess.h"
#include "support/LoopbackHttpServer.h"
#include "support/SelfSignedCert.h"

using namespace engine;
using testsupport::LoopbackHttpServer;
using testsupport::RawTcpServer;

namespace {

// Polls until the operation ends (or 20 s of wall time pass, which fails the test).
const HttpResponse& Await(HttpClient& client, HttpOperation& op) {
    // The limit is longer than the timeouts of the requests awaited here, 5 s at most, so a
    // working client reports its own error first. The steady clock keeps changes of the system
    // time out of it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op.IsDone() && std::chrono::steady_clock::now() < limit) {
        client.Poll();
        // The short sleep leaves processor time to the server, which runs on the same machine.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one;
    // the caller goes on with whatever response there is.
    EXPECT_TRUE(op.IsDone()) << "the request never ended";
    // The response belongs to the operation, so op has to outlive the returned reference.
    return op.response();
}

// Lets a handler hang until the test is over.
struct Gate {
    // Guards open, which the test sets and the handlers read from other threads.
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    void Wait() {
        std::unique_lock lock(mutex);
        // The predicate lets a handler that comes after Open pass at once and ignores spurious
        // wake-ups. The 10 s limit frees the handler even if Open is never called.
        cv.wait_for(lock, std::chrono::seconds(10), [this] { return open; });
    }
    void Open() {
        {
            // Setting the flag under the lock means that a waiter cannot check it, find it false
            // and then miss the notification before it sleeps.
            std::lock_guard lock(mutex);
            open = true;
        }
        // Notified after the lock is released, so a woken waiter does not run straight into a held
        // mutex.
        cv.notify_all();
    }
};

// Gives each test a fresh server with the routes below and a fresh client. The /stall handler uses
// the fixture's gate and counter, so the server has to stop before those members are destroyed;
// TearDown sees to that.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.http().Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
            // The spaces around the value are there to show that the client trims them.
            res.set_header("X-Extra", "  padded  ");
            res.set_content("hello", "text/plain");
        });
        server.http().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // Sends 5 * 1000 = 5000 bytes, as many as /big, but chunked and so without a
        // Content-Length. The client cannot refuse this body from its headers and has to count
        // while it receives.
        server.http().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(1000, 'y');
                for (int i = 0; i < 5; ++i)
                    sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server.http().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that its request has reached the handler
            // while the handler still hangs.
            stalled.fetch_add(1);
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        // Each answer redirects to the next lower number until 0 is reached: /hop/3 goes through 2
        // and 1 to 0, which takes three redirects and four requests.
        server.http().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_header("X-Final", "yes");
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1));
                // Marks the redirect answers, so a test can see whether their headers end up in
                // the final response.
                res.set_header("X-Hop", std::to_string(left));
            }
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // The gate opens before the server stops; a handler still waiting in it could otherwise
        // hold up the shutdown until its 10 s have passed.
        gate.Open();
        server.Stop();
    }

    LoopbackHttpServer server;
    Gate gate;
    std::atomic<int> stalled{0};
    // Declared last and so destroyed first, before the server and the state its handlers use.
    HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsStatusHeadersAndBody) {
    HttpOperation op = client.Send(HttpRequest::Get(server.Url("/time"), 5));
    const HttpResponse& r = Await(client, op);
    EXPECT_EQ(r.error, HttpError::None) << r.errorText;
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    // Header names are looked up without regard to case. The ASSERT comes first because the next
    // line dereferences the result.
    ASSERT_TRUE(r.Header("date"));
    EXPECT_EQ(*r.Header("DATE"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(*r.Header("x-extra"), "padded");
    EXPECT_FALSE(r.Header("X-Missing"));
    // A finished transfer no longer counts as active, even though its operation is still held.
    EXPECT_EQ(client.ActiveCount(), 0u);
}

// The server answers HEAD from its GET route, with headers that describe a body it does not send.
// A client that waited for those bytes would run into its timeout.
TEST_F(HttpClientTest, HeadReadsTheDateHeaderWithoutABody) {
    HttpOperation op = client.Send(HttpRequest::Head(server.Url("/time"), 5));
    const HttpResponse& r = Await(client, op);
    EXPECT_TRUE(r.IsSuccess()) << r.errorText;
    EXPECT_TRUE(r.body.empty());
    ASSERT_TRUE(r.Header("Date"));
    EXPECT_EQ(*r.Header("Date"), "Tue, 15 Nov 1994 08:12:31 GMT");
}

struct StatusCase {
    int status;
    bool success;
};

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

// The error field is about the transfer, not about the server's verdict: a 404 arrives with
// HttpError::None and its status, and only IsSuccess turns false. A caller that checks the error
// alone would take it for a success.
TEST_P(HttpStatusTest, AnErrorStatusIsAnAnswerButNoSuccess) {
    const StatusCase c = GetParam();
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Head}) {
        HttpRequest request = HttpRequest::Get(server.Url("/status/" + std::to_string(c.status)), 5);
        request.method = method;
        HttpOperation op = client.Send(request);
        const HttpResponse& r = Await(client, op);
        EXPECT_EQ(r.error, HttpError::None) << r.errorText;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.IsSuccess(), c.success);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{200, true}, StatusCase{204, true},
                                           StatusCase{404, false}, StatusCase{503, false}),
                         [](const auto& info) { return "Status" + std::to_string(info.param.status); });

TEST_F(HttpClientTest, AStalledServerEndsInATimeOut) {
    HttpRequest request = HttpRequest::Get(server.Url("/stall"), 0.3);
    HttpOperation op = client.Send(request);
    const HttpResponse& r = Await(client, op);
    EXPECT_EQ(r.error, HttpError::Timeout) << r.errorText;
    EXPECT_FALSE(r.IsSuccess());
    // The bound lies a little under the 0.3 s asked for, to allow for coarse timers, yet still
    // shows that the client did wait.
    EXPECT_GE(r.elapsedSeconds, 0.25);
    // One arrival shows that the time ran out while waiting for the answer, not while connecting,
    // and that the request was not sent again.
    EXPECT_EQ(stalled.load(), 1);
}

struct CapCase {
    const char* path;
    size_t cap;
    HttpError error;
};

class HttpBodyCapTest : public HttpClientTest, public ::testing::WithParamInterface<CapCase> {};

// The cap is inclusive: 5000 bytes pass a cap of 5000 and fail one of 4999. In the chunked case
// with 2500, two chunks fit and the third brings the total to 3000. What had arrived by then must
// not be handed out, so the body has to be empty.
TEST_P(HttpBodyCapTest, ABodyOverTheCapIsRefused) {
    const CapCase c = GetParam();
    HttpOperation op = client.Send(HttpRequest::Get(server.Url(c.path), 5, c.cap));
    const HttpResponse& r = Await(client, op);
    EXPECT_EQ(r.error, c.error) << HttpErrorName(r.error) << " " << r.errorText;
    if (c.error == HttpError::None) {
        EXPECT_EQ(r.body.size(), 5000u);
    } else {
        EXPECT_TRUE(r.body.empty());
        EXPECT_FALSE(r.IsSuccess());
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, HttpBodyCapTest,
                         ::testing::Values(CapCase{"/big", 5000, HttpError::None},
                                           CapCase{"/big", 4999, HttpError::BodyTooLarge},
                                           CapCase{"/big-chunked", 5000, HttpError::None},
                                           CapCase{"/big-chunked", 2500, HttpError::BodyTooLarge}),
                         [](const auto& info) {
                             // Builds a valid test name from the path and the cap: "/big-chunked"
                             // with 2500 loses its slash, gets "_cap2500" and has its dash
                             // replaced, which gives big_chunked_cap2500.
                             std::string name = std::string(info.param.path).substr(1) + "_cap" +
                                                std::to_string(info.param.cap);
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    HttpRequest within = HttpRequest::Get(server.Url("/hop/3"), 5);
    // Exactly as many redirects as /hop/3 needs, so the limit itself is still allowed; /hop/4
    // below needs one more and fails.
    within.maxRedirects = 3;
    HttpOperation ok = client.Send(within);
    const HttpResponse& r = Await(client, ok);
    EXPECT_TRUE(r.IsSuccess()) << r.errorText;
    EXPECT_EQ(r.body, "arrived");
    // Only the last response's headers are kept.
    EXPECT_TRUE(r.Header("X-Final"));
    EXPECT_FALSE(r.Header("X-Hop"));

    HttpRequest beyond = HttpRequest::Get(server.Url("/hop/4"), 5);
    beyond.maxRedirects = 3;
    HttpOperation tooMany = client.Send(beyond);
    EXPECT_EQ(Await(client, tooMany).error, HttpError::TooManyRedirects);

    HttpRequest none = HttpRequest::Get(server.Url("/hop/1"), 5);
    // Zero means that redirects are not followed, not that they are an error: the 302 itself comes
    // back as the answer.
    none.maxRedirects = 0;
    HttpOperation unfollowed = client.Send(none);
    const HttpResponse& u = Await(client, unfollowed);
    EXPECT_EQ(u.error, HttpError::None);
    EXPECT_EQ(u.status, 302);
}

TEST_F(HttpClientTest, ReleasingTheOperationCancelsTheTransfer) {
    {
        // The inner scope ends the operation's life while its transfer is running; the destructor
        // alone has to cancel it.
        HttpOperation op = client.Send(HttpRequest::Get(server.Url("/stall"), 10));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Polls until the handler has the request, so the release hits a transfer in flight and
        // not one that is still connecting.
        while (stalled.load() == 0 && std::chrono::steady_clock::now() < limit)
            client.Poll();
        EXPECT_EQ(client.ActiveCount(), 1u);
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
    // Polling after the release checks that the client copes with a transfer that is gone.
    client.Poll();

    HttpOperation cancelled = client.Send(HttpRequest::Get(server.Url("/stall"), 10));
    // Cancelled before the first Poll. Unlike a released operation, this one can still be read,
    // and it is done at once with the error Cancelled.
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.IsDone());
    EXPECT_EQ(cancelled.response().error, HttpError::Cancelled);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(HttpClient, ARefusedConnectionFails) {
    HttpClient client;
    HttpOperation op = client.Send(
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/", 5));
    const HttpResponse& r = Await(client, op);
    EXPECT_EQ(r.error, HttpError::ConnectFailed) << r.errorText;
    // Without an answer there is no status code, and the field stays 0.
    EXPECT_EQ(r.status, 0);
}

struct RefusedCase {
    const char* name;
    HttpRequest request;
};

// Send itself has to refuse these, so the operation is checked without a single Poll and nothing
// may be left active.
TEST(HttpClient, RequestsThatMustNotBeSentEndAtOnce) {
    HttpRequest crlfHeader = HttpRequest::Get("http://127.0.0.1:1/", 5);
    // Written out as it stands, this value would end its header line and start a second header
    // named Injected.
    crlfHeader.headers = {{"X-Test", "a\r\nInjected: yes"}};
    HttpRequest colonName = HttpRequest::Get("http://127.0.0.1:1/", 5);
    // On the wire this would be "X:Y: 1", which a server reads as a header X with the value "Y:
    // 1".
    colonName.headers = {{"X:Y", "1"}};
    const RefusedCase cases[] = {
        {"file scheme", HttpRequest::Get("file:///etc/passwd", 5)},
        {"ftp scheme", HttpRequest::Get("ftp://127.0.0.1/", 5)},
        {"mailto", HttpRequest::Get("mailto:a@b.c", 5)},
        {"no scheme", HttpRequest::Get("127.0.0.1/", 5)},
        {"line break in the address", HttpRequest::Get("http://127.0.0.1/\r\nHost: x", 5)},
        {"line break in a header", crlfHeader},
        {"colon in a header name", colonName},
    };
    HttpClient client;
    for (const RefusedCase& c : cases) {
        HttpOperation op = client.Send(c.request);
        EXPECT_TRUE(op.IsDone()) << c.name;
        EXPECT_EQ(op.response().error, HttpError::InvalidRequest) << c.name;
        EXPECT_EQ(client.ActiveCount(), 0u) << c.name;
    }
}

TEST(HttpClient, EveryRequestIsOfflineWhileTheNetworkIsOff) {
    HttpClient client;
    NetworkAccess::SetEnabled(false);
    HttpOperation op = client.Send(HttpRequest::Head("http://127.0.0.1:1/", 5));
    // The switch is static and shared by the whole process, so it goes back on right after Send,
    // before any check. The operation must already be done as Offline by then.
    NetworkAccess::SetEnabled(true);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(op.response().error, HttpError::Offline);

    // The client's own switch has the same effect while the network as a whole is on.
    client.SetOffline(true);
    HttpOperation again = client.Send(HttpRequest::Head("http://127.0.0.1:1/", 5));
    EXPECT_EQ(again.response().error, HttpError::Offline);
}

TEST(HttpClient, AnUntrustedCertificateFailsVerification) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kh_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    testsupport::CertFiles files;
    ASSERT_TRUE(testsupport::WriteSelfSignedCert(dir, files));
    LoopbackHttpServer server(files.cert, files.key);
    server.http().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    HttpClient client;
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Head}) {
        HttpRequest request = HttpRequest::Get(server.Url("/"), 5);
        request.method = method;
        HttpOperation op = client.Send(request);
        const HttpResponse& r = Await(client, op);
        // The server is up and would answer, so the failure has to come from the certificate
        // check, and no byte of the body may reach the caller.
        EXPECT_EQ(r.error, HttpError::TlsFailed) << HttpErrorName(r.error) << " " << r.errorText;
        EXPECT_TRUE(r.body.empty());
    }
    server.Stop();
    std::filesystem::remove_all(dir);
}

struct RawCase {
    const char* name;
    std::string reply;
    HttpError error;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages instead of dumping the object.
void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpMalformedTest : public ::testing::TestWithParam<RawCase> {};

TEST_P(HttpMalformedTest, AHostileAnswerEndsCleanly) {
    const RawCase& c = GetParam();
    RawTcpServer server(c.reply);
    HttpClient client;
    // The cap of 4096 bytes matters to the case that announces 999999: it is refused from its
    // header alone, as no body follows.
    HttpOperation op = client.Send(HttpRequest::Get(server.Url("/"), 5, 4096));
    const HttpResponse& r = Await(client, op);
    EXPECT_EQ(r.error, c.error) << HttpErrorName(r.error) << " " << r.errorText;
}

// About 151 kB of headers: 2000 lines of 73 to 76 bytes each. Each line is well formed, so only
// the sheer amount can be the reason for refusing the answer.
std::string HeaderFlood() {
    std::string s = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 2000; ++i)
        s += "X-Flood-" + std::to_string(i) + ": " + std::string(60, 'f') + "\r\n";
    return s + "Content-Length: 0\r\n\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpMalformedTest,
    ::testing::Values(RawCase{"GarbageStatusLine", "HELLO THERE\r\n\r\n", HttpError::BadResponse},
                      RawCase{"BareBodyWithoutHead", "just some bytes with no head at all",
                              HttpError::BadResponse},
                      RawCase{"NothingAtAll", "", HttpError::BadResponse},
                      RawCase{"HeaderFlood", HeaderFlood(), HttpError::BadResponse},
                      RawCase{"BodyShorterThanAnnounced",
                              "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", HttpError::BadResponse},
                      RawCase{"AnnouncedBodyOverTheCap", "HTTP/1.1 200 OK\r\nContent-Length: 999999\r\n\r\n",
                              HttpError::BodyTooLarge},
                      RawCase{"HeaderLineWithoutAColon",
                              "HTTP/1.1 200 OK\r\nnot a header line\r\nContent-Length: 2\r\n\r\nok",
                              HttpError::BadResponse}),
    [](const auto& info) { return std::string(info.param.name); });

// A line that has a colon but an empty or invalid name is dropped and the rest of the answer
// stands, whereas a line with no colon at all, in the cases above, fails the whole response.
TEST(HttpClient, SkippedHeaderLinesLeaveTheGoodOnesReadable) {
    RawTcpServer server(
        "HTTP/1.1 200 OK\r\n: no name\r\nbad name: x\r\nDate:  Tue, 15 Nov 1994 08:12:31 GMT  \r\n"
        "Content-Length: 2\r\n\r\nok");
    HttpClient client;
    HttpOperation op = client.Send(HttpRequest::Get(server.Url("/"), 5));
    const HttpResponse& r = Await(client, op);
    ASSERT_TRUE(r.IsSuccess()) << HttpErrorName(r.error) << " " << r.errorText;
    EXPECT_EQ(r.body, "ok");
    ASSERT_TRUE(r.Header("Date"));
    EXPECT_EQ(*r.Header("Date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_FALSE(r.Header("bad name"));
    // The line without a name must not turn up under an empty one.
    EXPECT_FALSE(r.Header(""));
}

TEST(HttpClient, AServerThatSendsNothingTimesOut) {
    // Holding the connection open is what makes this a timeout: the same empty reply followed by a
    // close ends as BadResponse in the NothingAtAll case.
    RawTcpServer server("", /*holdOpen=*/true);
    HttpClient client;
    HttpOperation op = client.Send(HttpRequest::Head(server.Url("/"), 0.3));
    EXPECT_EQ(Await(client, op).error, HttpError::Timeout);
}

}  // namespace
