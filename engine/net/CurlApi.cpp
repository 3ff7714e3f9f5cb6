/*
 * Opens libcurl at run time and looks up the functions it needs, so a missing library turns web
 * requests off with a warning. The first call of Get or error does the loading; later calls share
 * the stored outcome, with no second try after a failure. Get returns null unless the library
 * opened, the lookups succeeded and global initialisation worked, and error then tells why.
 */
#include "engine/net/CurlApi.h"

#include <dlfcn.h>

#include "engine/log/Debug.h"

namespace engine {

namespace {

struct Loaded {
    CurlApi api;
    bool ok = false;
    std::string error;
};

template <typename F>
bool Find(void* lib, const char* name, F& out, std::string& error) {
    void* p = dlsym(lib, name);
    if (!p) {
        // Keeps the first missing name; later failures do not overwrite it.
        if (error.empty()) error = std::string("no ") + name + " in " + CurlApi::kLibrary;
        return false;
    }
    out = reinterpret_cast<F>(p);
    return true;
}

Loaded Load() {
    Loaded l;
    // Kept loaded to the end of the program.
    void* lib = dlopen(CurlApi::kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror may return null, which must not be turned into a string, hence the fallback.
        const char* why = dlerror();
        l.error = std::string("cannot load ") + CurlApi::kLibrary + ": " + (why ? why : "unknown");
        Debug::LogWarning("web requests are off: {}", l.error);
        return l;
    }
    CurlApi& a = l.api;
    // &= does not short-circuit, so the remaining lookups still run after one fails.
    bool ok = true;
    ok &= Find(lib, "curl_global_init", a.global_init, l.error);
    ok &= Find(lib, "curl_easy_init", a.easy_init, l.error);
    ok &= Find(lib, "curl_easy_setopt", a.easy_setopt, l.error);
    ok &= Find(lib, "curl_easy_getinfo", a.easy_getinfo, l.error);
    ok &= Find(lib, "curl_easy_strerror", a.easy_strerror, l.error);
    ok &= Find(lib, "curl_easy_cleanup", a.easy_cleanup, l.error);
    ok &= Find(lib, "curl_slist_append", a.slist_append, l.error);
    ok &= Find(lib, "curl_slist_free_all", a.slist_free_all, l.error);
    ok &= Find(lib, "curl_multi_init", a.multi_init, l.error);
    ok &= Find(lib, "curl_multi_add_handle", a.multi_add_handle, l.error);
    ok &= Find(lib, "curl_multi_remove_handle", a.multi_remove_handle, l.error);
    ok &= Find(lib, "curl_multi_perform", a.multi_perform, l.error);
    ok &= Find(lib, "curl_multi_info_read", a.multi_info_read, l.error);
    ok &= Find(lib, "curl_multi_poll", a.multi_poll, l.error);
    ok &= Find(lib, "curl_multi_cleanup", a.multi_cleanup, l.error);
    if (!ok) {
        Debug::LogWarning("web requests are off: {}", l.error);
        return l;
    }
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = "libcurl would not start";
        Debug::LogWarning("web requests are off: {}", l.error);
        return l;
    }
    // Set last, so a table filled before a failed start is not handed out by Get.
    l.ok = true;
    return l;
}

const Loaded& Instance() {
    // A function-local static is initialised once even when several threads arrive together, and
    // it keeps the table that Get points into alive.
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

const CurlApi* CurlApi::Get() {
    const Loaded& l = Instance();
    return l.ok ? &l.api : nullptr;
}

const std::string& CurlApi::error() {
    return Instance().error;
}

}  // namespace engine
