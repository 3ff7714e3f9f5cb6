#pragma once
#include <functional>
#include <string>

#include "engine/net/WebLimits.h"
#include "engine/net/WebReply.h"

namespace engine {

/// Web requests for game code: an HTTP POST or a plain download. The
/// transfer runs while frames go on; its reply is handed to onDone on the
/// main loop between frames (never from inside the call that started it),
/// success or failure alike. Only http and https addresses are fetched,
/// redirects included. Without a running engine nothing is sent and the
/// request fails at once (logged).
class WebRequests {
public:
    using Callback = std::function<void(const WebReply&)>;

    /// POSTs body with the given content type to url.
    static void Post(const std::string& url, std::string body, const std::string& contentType,
                     Callback onDone, WebLimits limits = {});
    /// Downloads url.
    static void Get(const std::string& url, Callback onDone, WebLimits limits = {});
    /// Whether url is an http or https address that may be fetched.
    static bool IsFetchableUrl(const std::string& url);
};

}  // namespace engine
