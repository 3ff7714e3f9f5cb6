#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

/// libcurl's calls the web client makes, from the library loaded the first
/// time a transfer starts: a run that makes no web request never loads it,
/// nor the TLS, Kerberos, LDAP and SSH libraries it brings along.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;

    /// The library's file name, as its package installs it.
    static constexpr const char* kLibrary = "libcurl.so.4";

    /// Loads the library and its global state on the first call (later calls
    /// return the same answer): nullptr when it cannot be loaded, and then
    /// error() says why.
    static const CurlApi* Get();
    static const std::string& error();
};

}  // namespace engine
