/*
 * Checks addresses and passes game requests on to the current WebClient. Post and Get both go
 * through the local Start, differing only in the post flag and the body and type they supply.
 */
#include "engine/net/WebRequests.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Debug.h"
#include "engine/net/WebClient.h"

namespace engine {

namespace {
// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

void Start(bool post, const std::string& url, std::string body, const std::string& type,
           WebRequests::Callback onDone, WebLimits limits) {
    WebClient* c = WebClient::Current();
    if (!c) {
        Debug::LogError("web request to {} without a running engine: not sent", url.substr(0, 200));
        return;
    }
    c->Start(post, url, std::move(body), type, std::move(onDone), limits);
}
}  // namespace

bool WebRequests::IsFetchableUrl(const std::string& url) {
    std::size_t start = 0;
    if (StartsWithNoCase(url, "http://"))
        start = 7;
    else if (StartsWithNoCase(url, "https://"))
        start = 8;
    else
        return false;
    if (url.size() <= start || url.size() > 4096) return false;
    // No blanks or control characters anywhere: addresses come percent-encoded.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Without the cast, bytes from 0x80 up could be negative and be taken for control
        // characters.
        auto u = static_cast<unsigned char>(ch);
        return u <= 0x20 || u == 0x7f;
    });
}

void WebRequests::Post(const std::string& url, std::string body, const std::string& contentType,
                       Callback onDone, WebLimits limits) {
    Start(true, url, std::move(body), contentType, std::move(onDone), limits);
}

void WebRequests::Get(const std::string& url, Callback onDone, WebLimits limits) {
    Start(false, url, {}, {}, std::move(onDone), limits);
}

}  // namespace engine
