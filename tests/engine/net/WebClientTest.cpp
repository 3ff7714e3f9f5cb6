/*
 * Runs WebClient against an HTTP server on the loopback interface. WebRequests sends through the
 * current client, and replies are handed to the callbacks only while the client is being driven by
 * Poll, PollUntil or FinishAll, never inside the call that sent the request. Failures arrive as
 * replies too, with an error text and an empty body. Server handlers run on other threads than the
 * test, so the flag that ends the long-running ones is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/WebClient.h"
#include "engine/net/WebRequests.h"
#include "support/LoopbackServer.h"

namespace {

using carrun::test::LoopbackServer;
using carrun::test::PollUntil;
using engine::WebClient;
using engine::WebReply;

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override { WebClient::SetCurrent(&client); }
    void TearDown() override {
        // Raised first so that handlers still looping on it can return; the transfers are then
        // cancelled and the client withdrawn before the server stops.
        release = true;
        client.CancelAll();
        WebClient::SetCurrent(nullptr);
        server.Stop();
    }
    // Sends a GET and polls until its reply arrives.
    std::optional<WebReply> Fetch(const std::string& url, engine::WebLimits limits = {}) {
        // Stays empty if PollUntil gives up before a reply comes, so callers assert on the
        // optional before reading it.
        std::optional<WebReply> got;
        engine::WebRequests::Get(
            url, [&](const WebReply& r) { got = r; }, limits);
        PollUntil(
            client, [&] { return got.has_value(); }, 40);
        return got;
    }

    WebClient client;
    LoopbackServer server;
    std::atomic<bool> release{false};
};

TEST_F(WebClientTest, PostReachesTheServerAndTheReplyArrivesBetweenFrames) {
    std::string seenBody, seenType;
    server.server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        res.set_content("pong", "text/plain");
    });
    server.Start();
    std::optional<WebReply> got;
    engine::WebRequests::Post(server.Url("/echo"), R"({"a":1})", "application/json",
                              [&](const WebReply& r) { got = r; });
    EXPECT_FALSE(got) << "never answered inside the call that sent it";
    // The handler writes seenBody and seenType on a server thread; they are read only after the
    // reply has arrived, when the handler is done with them.
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "pong");
    EXPECT_EQ(seenBody, R"({"a":1})");
    EXPECT_EQ(seenType, "application/json");
    EXPECT_FALSE(client.busy());
}

TEST_F(WebClientTest, FailuresComeBackAsErrors) {
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no", "text/plain");
    });
    // Each hop redirects to the next lower number until 0 answers, so /hop/3 takes exactly three
    // redirects.
    server.server().Get(R"(/hop/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        int n = std::stoi(req.matches[1]);
        if (n == 0)
            res.set_content("arrived", "text/plain");
        else
            res.set_redirect(server.Url("/hop/" + std::to_string(n - 1)));
    });
    server.server().Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.Url("/loop"));
    });
    server.server().Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server.Start();

    auto notFound = Fetch(server.Url("/missing"));
    ASSERT_TRUE(notFound);
    // An HTTP error keeps its status, but the server's body "no" is dropped.
    EXPECT_EQ(notFound->status, 404);
    EXPECT_NE(notFound->error.find("404"), std::string::npos);
    EXPECT_TRUE(notFound->body.empty());

    auto threeHops = Fetch(server.Url("/hop/3"));
    ASSERT_TRUE(threeHops);
    EXPECT_TRUE(threeHops->ok()) << threeHops->error;
    EXPECT_EQ(threeHops->body, "arrived");

    // Four redirects are one too many and an endless loop meets the same limit. The last path
    // shows that a redirect's target has to pass the address check as well.
    for (const char* path : {"/hop/4", "/loop", "/tofile"}) {
        auto r = Fetch(server.Url(path));
        ASSERT_TRUE(r) << path;
        EXPECT_FALSE(r->ok()) << path;
        EXPECT_TRUE(r->body.empty()) << path;
    }
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a", "", "http://",
                            "http://a b", "javascript:alert(1)", "//127.0.0.1/x"}) {
        std::optional<WebReply> got;
        engine::WebRequests::Get(url, [&](const WebReply& r) { got = r; });
        EXPECT_FALSE(got);
        // One Poll is enough because a refused address starts no transfer; its error is still held
        // back until then, so callers see the same order as with a real reply.
        client.Poll();
        ASSERT_TRUE(got) << url;
        EXPECT_FALSE(got->ok()) << url;
    }
    EXPECT_TRUE(engine::WebRequests::IsFetchableUrl("HTTPS://example.org/a?b=c"));
}

TEST_F(WebClientTest, RepliesOverTheCapAreCutShort) {
    // An endless body: the transfer stops once the cap is passed.
    server.server().Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        // The library calls the provider again for as long as it returns true. It ends when the
        // client hangs up and the write fails, or when TearDown raises release. Sixteen blocks of
        // 16384 bytes make exactly 262144, so the next one passes the cap.
        res.set_chunked_content_provider(
            "application/octet-stream", [&](size_t, httplib::DataSink& sink) {
                static const std::string block(16384, 'x');
                return !release && sink.write(block.data(), block.size());
            });
    });
    server.server().Get("/declared", [](const httplib::Request&, httplib::Response& res) {
        // 300 * 1024 is 307200 bytes, above the default cap of 262144 but well below the 2 MiB
        // that big allows further down.
        res.set_content(std::string(300 * 1024, 'y'), "application/octet-stream");
    });
    server.Start();
    for (const char* path : {"/endless", "/declared"}) {
        auto r = Fetch(server.Url(path));
        ASSERT_TRUE(r) << path;
        EXPECT_NE(r->error.find("larger than 262144 bytes"), std::string::npos) << r->error;
        EXPECT_TRUE(r->body.empty());
    }
    engine::WebLimits big;
    big.maxBytes = 2 * 1024 * 1024;
    auto fits = Fetch(server.Url("/declared"), big);
    ASSERT_TRUE(fits);
    EXPECT_TRUE(fits->ok()) << fits->error;
    EXPECT_EQ(fits->body.size(), 300u * 1024);
}

TEST_F(WebClientTest, ASilentServerIsDroppedWhileFramesGoOn) {
    // Sleeping in 10 ms slices lets the handler notice release quickly instead of holding up the
    // end of the test.
    server.server().Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
        // Says nothing for 30 s (or until the test is over).
        for (int i = 0; i < 3000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    server.Start();
    std::optional<WebReply> got;
    auto start = std::chrono::steady_clock::now();
    engine::WebRequests::Get(server.Url("/silent"), [&](const WebReply& r) { got = r; });
    int frames = 0;
    // The 40 seconds only bound the test if no reply ever comes; the time-out under test has to
    // strike well before that.
    while (!got && std::chrono::steady_clock::now() - start < std::chrono::seconds(40)) {
        client.Poll();  // one frame's worth, never blocking
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    // Being under 30 seconds also shows that the client gave up by itself and didn't simply
    // receive the late answer.
    EXPECT_LT(took, 21.0) << "dropped within the whole-transfer time-out";
    // At 16 ms each, 100 frames take about 1.6 seconds; a Poll that blocked on the transfer would
    // leave only a handful.
    EXPECT_GT(frames, 100) << "frames kept running meanwhile";
}

TEST_F(WebClientTest, FinishAllWaitsForTransfersStartedByDeliveries) {
    server.server().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1], "text/plain");
    });
    server.Start();
    std::vector<std::string> bodies;
    // The second request is sent from inside the first one's callback, so FinishAll has to look
    // for new transfers after delivering, not just wait for those running when it was called.
    engine::WebRequests::Get(server.Url("/n/1"), [&](const WebReply& first) {
        bodies.push_back(first.body);
        engine::WebRequests::Get(server.Url("/n/2"),
                                 [&](const WebReply& second) { bodies.push_back(second.body); });
    });
    client.FinishAll(30);
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(client.busy());
}

TEST_F(WebClientTest, WithoutAClientNothingIsSent) {
    WebClient::SetCurrent(nullptr);
    bool called = false;
    engine::WebRequests::Get("http://127.0.0.1:1/", [&](const WebReply&) { called = true; });
    // With no client the callback is dropped altogether, unlike a refused address, which still
    // gets an error reply.
    EXPECT_FALSE(called);
}

}  // namespace
