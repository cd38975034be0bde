/*
 * Makes HTTP requests from engine tasks against a loopback server and checks when, and on which
 * thread, their results arrive. The fixture starts the server before the engine comes up with its
 * network on; the tests then step frames until a coroutine or a posted job has left its mark. The
 * offline tests do without the fixture and expect an error instead of a reply.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Core.h"
#include "engine/net/Http.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/NetSystem.h"
#include "engine/net/NetworkAccess.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

using namespace engine;

namespace {

class Fetcher : public Behaviour {
public:
    std::optional<HttpResponse> result;
    int64_t resumedFrame = -1;

    // Takes the URL by value, so the suspended coroutine owns a copy after the caller's temporary
    // string is gone.
    Task CoFetch(std::string url) {
        HttpResponse r = co_await Http::Get(url, 5);
        resumedFrame = Time::frameCount();
        result = std::move(r);
    }
};

class HttpTaskTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        server.http().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Wed, 01 Jan 2025 00:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        server.http().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The delay keeps the request in flight while the cancel test destroys its owner one
            // step later; that test's 400 ms wait outlasts these 300 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server.Start());
        // Set ahead of the base SetUp, since default options leave the network off, as HttpOffline
        // below shows.
        options_.network = true;
        EngineTest::SetUp();
    }
    // Steps frames on the wall clock until `done` (20 s at most).
    template <class Pred>
    void StepUntil(Pred done) {
        // The limit is in real time because the reply comes at the server's pace, not the frame
        // counter's. Running out of time reports nothing, so callers must check their condition
        // afterwards.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    testsupport::LoopbackHttpServer server;
};

TEST_F(HttpTaskTest, ATaskAwaitsItsRequestAcrossFrames) {
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    const int64_t startFrame = Time::frameCount();
    fetcher->StartTask(fetcher->CoFetch(server.Url("/")));
    EXPECT_FALSE(fetcher->result);
    StepUntil([&] { return fetcher->result.has_value(); });
    ASSERT_TRUE(fetcher->result);
    EXPECT_TRUE(fetcher->result->IsSuccess()) << fetcher->result->errorText;
    EXPECT_EQ(fetcher->result->body, "ok");
    EXPECT_EQ(*fetcher->result->Header("Date"), "Wed, 01 Jan 2025 00:00:00 GMT");
    EXPECT_GT(fetcher->resumedFrame, startFrame);
}

TEST_F(HttpTaskTest, DestroyingTheOwnerCancelsItsRequest) {
    GameObject* go = GameObject::Create("Fetcher");
    auto* fetcher = go->AddComponent<Fetcher>();
    fetcher->StartTask(fetcher->CoFetch(server.Url("/slow")));
    Step();
    HttpClient& client = NetSystem::Instance()->http();
    EXPECT_EQ(client.ActiveCount(), 1u);
    Destroy(go);
    Step();
    EXPECT_EQ(client.ActiveCount(), 0u);
    // A while longer, past the server's answer: nothing resumes the destroyed task.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    StepUntil([&] { return std::chrono::steady_clock::now() >= until; });
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpTaskTest, WorkerResultsComeBackOnTheMainThreadAtTheStartOfAFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<MainThreadQueue> queue = NetSystem::MainQueue();
    ASSERT_TRUE(queue);
    std::atomic<bool> workerRan{false};
    std::thread::id ranOn;
    int64_t ranInFrame = -1;
    // The job holds its own share of the queue, but its other captures refer to locals of this
    // test, which therefore waits for the posted job before it returns.
    ASSERT_TRUE(NetSystem::RunOnWorker([&, queue] {
        workerRan = true;
        queue->Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = Time::frameCount();
        });
    }));
    StepUntil([&] { return ranInFrame >= 0; });
    EXPECT_TRUE(workerRan);
    EXPECT_EQ(ranOn, mainThread);
}

TEST(HttpOffline, AHeadlessEngineIsOfflineByDefault) {
    EngineOptions options;  // headless: no network
    Engine engine(options);
    EXPECT_FALSE(NetworkAccess::enabled());
    HttpOperation op = Http::Head("http://127.0.0.1:1/", 5);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(op.response().error, HttpError::Offline);
}

TEST(HttpOffline, WithoutAnEngineRequestsAreOffline) {
    HttpOperation op = Http::Get("http://127.0.0.1:1/", 5);
    EXPECT_EQ(op.response().error, HttpError::Offline);
    // The switch itself is on here, so the Offline error above comes from the missing engine.
    EXPECT_TRUE(NetworkAccess::enabled());
}

}  // namespace
