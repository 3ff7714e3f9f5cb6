#pragma once
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/net/WebClient.h"

namespace carrun::test {

/// A real HTTP server on 127.0.0.1 and a port of its own, run on a thread of
/// the test (the game side never sees it). Add routes to server() before
/// Start().
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }

    void Start() {
        server_.set_keep_alive_max_count(1);  // no idle connection delays Stop
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

/// Polls the client as frames would until pred holds or seconds pass.
inline bool PollUntil(engine::WebClient& client, const std::function<bool()>& pred,
                      double seconds = 30) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace carrun::test
