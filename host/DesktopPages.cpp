#include "host/DesktopPages.h"

#include "engine/device/Application.h"
#include "engine/log/Debug.h"

namespace {
// Store ids are short; anything longer is not one.
constexpr std::size_t kMaxPackageId = 255;

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

bool DesktopPages::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageId) return false;
    bool segmentStart = true;
    for (char c : id) {
        if (c == '.') {
            if (segmentStart) return false;  // empty name: leading or doubled dot
            segmentStart = true;
            continue;
        }
        if (segmentStart ? !Letter(c) : !(Letter(c) || Digit(c) || c == '_')) return false;
        segmentStart = false;
    }
    return !segmentStart;  // no trailing dot
}

std::string DesktopPages::StoreUrl(std::string_view packageId) {
    if (!IsPackageId(packageId)) return {};
    return storeDetailsAddress + "?id=" + std::string(packageId);
}

bool DesktopPages::OpenStorePage(std::string_view packageId) {
    std::string url = StoreUrl(packageId);
    if (url.empty()) {
        // The id comes from the promotion list too: never splice an odd one into an address.
        engine::Debug::LogWarning("DesktopPages: '{}' is not a store package id",
                                  packageId.substr(0, 80));
        return false;
    }
    return engine::Application::OpenURL(url);
}

bool DesktopPages::OpenPrivacyPolicy() {
    if (privacyPolicyUrl.empty()) {
        engine::Debug::Log("DesktopPages: no privacy page to open");
        return false;
    }
    return engine::Application::OpenURL(privacyPolicyUrl);
}

void DesktopPages::ResetForTests() {
    storeDetailsAddress = "https://play.google.com/store/apps/details";
    privacyPolicyUrl.clear();
}
