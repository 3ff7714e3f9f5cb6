#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/net/WebRequests.h"

namespace engine {

/// The engine's web transfers, on libcurl's multi interface: no thread is
/// started for them and nothing blocks a frame. Poll runs once a frame,
/// moves every transfer along and delivers the finished ones.
class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    static WebClient* Current() { return current_; }
    static void SetCurrent(WebClient* c) { current_ = c; }

    /// Starts a transfer; onDone runs in a later Poll.
    void Start(bool post, const std::string& url, std::string body, const std::string& contentType,
               WebRequests::Callback onDone, WebLimits limits);
    /// Moves transfers along and delivers the finished ones (their callbacks
    /// may start new transfers, which the next Poll moves along).
    void Poll();
    /// Transfers under way or waiting to be delivered.
    int pending() const;
    bool busy() const { return pending() > 0; }
    /// Blocks until every transfer, including any a delivery starts, has
    /// finished (each within its own time-outs) or maxSeconds have passed;
    /// what is left then is dropped. For runs that end without a window.
    void FinishAll(double maxSeconds);
    /// Drops every transfer without delivering it.
    void CancelAll();

    /// One transfer under way (inside the client only).
    struct Transfer;

private:
    void Complete(Transfer* t, int curlCode);

    static inline WebClient* current_ = nullptr;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> running_;
    std::deque<std::pair<WebRequests::Callback, WebReply>> finished_;
};

}  // namespace engine
