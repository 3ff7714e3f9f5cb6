/*
 * Runs HTTP transfers on one curl multi handle, advanced only when Poll or FinishAll is called.
 * Start either puts a configured Transfer in running_ or, when it cannot, queues a failed reply in
 * finished_. Poll lets curl work, turns each completed transfer into a reply through Complete,
 * then hands the queued replies to their callbacks. Both outcomes share that queue, so no callback
 * runs inside Start.
 */
#include "engine/net/WebClient.h"

#include <chrono>

#include "engine/log/Debug.h"
#include "engine/net/CurlApi.h"

namespace engine {

namespace {
// Only called where a handle exists, so the library is loaded.
const CurlApi& Curl() {
    return *CurlApi::Get();
}
}  // namespace

// Curl keeps raw pointers into this object (the error buffer, the post body and the object
// itself), so it must stay at one heap address until its easy handle is gone.
struct WebClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string postBody;  // must outlive the transfer: curl reads it in place
    std::string received;
    std::size_t maxBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
    WebRequests::Callback onDone;

    // The easy handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
        if (headers) Curl().slist_free_all(headers);
    }
};

namespace {

// Keeps the body up to the transfer's cap; one byte past it stops the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebClient::Transfer*>(user);
    size_t n = size * count;
    // With a cap of 262144 and 262000 bytes held, a chunk of 144 is kept and one of 145 is refused
    // whole.
    if (t->received.size() + n > t->maxBytes) {
        t->overCap = true;
        return 0;  // curl aborts with a write error
    }
    t->received.append(data, n);
    return n;
}

// Converts seconds to curl's milliseconds, dropping fractions: 0.25 gives 250. Zero and negative
// values give 0, which curl reads as its default connect time-out, or as no limit for the whole
// transfer.
long Millis(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0;
}

}  // namespace

WebClient::WebClient() = default;

// Transfers must leave the multi handle and be freed before that handle is cleaned up, so
// CancelAll comes first.
WebClient::~WebClient() {
    CancelAll();
    if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
    // Another client may have been made current since; it stays so.
    if (current_ == this) current_ = nullptr;
}

void WebClient::Start(bool post, const std::string& url, std::string body,
                      const std::string& contentType, WebRequests::Callback onDone,
                      WebLimits limits) {
    if (!WebRequests::IsFetchableUrl(url)) {
        WebReply r;
        r.url = url;
        r.error = "not an http or https address";
        Debug::LogWarning("web request refused: {}: {}", url.substr(0, 200), r.error);
        finished_.emplace_back(std::move(onDone), std::move(r));
        return;
    }
    const CurlApi* curl = CurlApi::Get();
    if (!curl) {
        WebReply r;
        r.url = url;
        r.error = "web requests are off: " + CurlApi::error();
        finished_.emplace_back(std::move(onDone), std::move(r));
        return;
    }
    // Created by the first transfer that gets this far and then shared by all later ones.
    if (!multi_) multi_ = curl->multi_init();
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->maxBytes = limits.maxBytes;
    t->onDone = std::move(onDone);
    t->easy = curl->easy_init();
    if (!multi_ || !t->easy) {
        WebReply r;
        r.url = url;
        r.error = "cannot start a web transfer";
        finished_.emplace_back(std::move(t->onDone), std::move(r));
        return;
    }
    CURL* e = t->easy;
    curl->easy_setopt(e, CURLOPT_URL, url.c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets never pass through IsFetchableUrl, so curl itself has to hold them to these
    // schemes.
    curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits.connectTimeout));
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(limits.totalTimeout));
    curl->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // A declared length over the cap is refused before any byte arrives.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps curl from using signals for its time-outs, as these would reach the whole process.
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_USERAGENT, "carrun");
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (post) {
        t->postBody = std::move(body);
        curl->easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy these bytes, hence the pointer into the Transfer's own string. The
        // explicit size below lets the body contain zero bytes.
        curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.data());
        curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(t->postBody.size()));
        std::string type = "Content-Type: " + contentType;
        t->headers = curl->slist_append(t->headers, type.c_str());
        // An empty value removes the header curl may add to larger posts, which would make it wait
        // for a "100 Continue" before sending the body.
        t->headers = curl->slist_append(t->headers, "Expect:");
        curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl->multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        WebReply r;
        r.url = url;
        r.error = "cannot start a web transfer";
        finished_.emplace_back(std::move(t->onDone), std::move(r));
        return;
    }
    // Only the owning pointer moves; the addresses given to curl above stay valid.
    running_[e] = std::move(t);
}

// Builds the reply and queues it. The cap is tested first, since curl reports a stop by WriteBody
// only as a general write error. An HTTP error such as 404 still counts as CURLE_OK, so the status
// needs its own test. The caller erases the transfer afterwards, as its callback and body may have
// been moved out.
void WebClient::Complete(Transfer* t, int curlCode) {
    WebReply r;
    r.url = t->url;
    Curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
    auto code = static_cast<CURLcode>(curlCode);
    if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "reply larger than " + std::to_string(t->maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = t->errorText[0] ? t->errorText : Curl().easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP status " + std::to_string(r.status);
    }
    if (r.ok()) r.body = std::move(t->received);
    finished_.emplace_back(std::move(t->onDone), std::move(r));
}

void WebClient::Poll() {
    if (multi_ && !running_.empty()) {
        const CurlApi& curl = Curl();
        auto* m = static_cast<CURLM*>(multi_);
        int still = 0;
        curl.multi_perform(m, &still);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message is no longer valid once its handle is removed, so the handle and the
            // result are copied out first.
            CURL* e = msg->easy_handle;
            int result = msg->data.result;
            curl.multi_remove_handle(m, e);
            auto it = running_.find(e);
            if (it == running_.end()) continue;
            Complete(it->second.get(), result);
            running_.erase(it);
        }
    }
    // Deliver what finished; callbacks that start transfers add to running_.
    if (finished_.empty()) return;
    std::deque<std::pair<WebRequests::Callback, WebReply>> done;
    // Callbacks may call Start, which can append to finished_; walking a separate queue keeps this
    // loop's iterators valid and leaves such replies for the next Poll.
    done.swap(finished_);
    for (auto& [cb, reply] : done) {
        if (!reply.ok())
            Debug::Log("web request {} failed: {}", reply.url.substr(0, 200), reply.error);
        if (cb) cb(reply);
    }
}

int WebClient::pending() const {
    return static_cast<int>(running_.size() + finished_.size());
}

void WebClient::FinishAll(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
    // Each pass waits up to 100 ms for network activity, so the deadline can be overrun by that
    // much plus the time callbacks take. With maxSeconds at 0 the loop is skipped and whatever is
    // pending is dropped.
    while (busy() && Clock::now() < deadline) {
        if (multi_ && !running_.empty())
            Curl().multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 100, nullptr);
        Poll();
    }
    if (busy()) {
        Debug::LogWarning("dropping {} web transfers still under way", pending());
        CancelAll();
    }
}

// Handles are detached from the multi handle before clear() destroys the transfers, whose
// destructors free them.
void WebClient::CancelAll() {
    if (multi_)
        for (auto& [e, t] : running_)
            Curl().multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(e));
    running_.clear();
    finished_.clear();
}

}  // namespace engine
