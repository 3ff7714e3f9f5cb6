/*
 * Turns market addresses into web addresses and looks for an app's launcher entry in the folders
 * that the XDG variables name. Both paths check the package id before building anything from it.
 */
#include "platform/desktop/host/StorePages.h"

#include <cstdlib>
#include <filesystem>

#include "engine/device/PackageId.h"

namespace platform {

bool StorePages::IsPackageId(std::string_view id) {
    return engine::IsPackageId(id);
}

std::string StorePages::WebAddress(std::string_view url, const std::string& storeDetails) {
    // substr stops at the end of a shorter url, so that simply compares unequal.
    if (url.substr(0, MarketDetails.size()) != MarketDetails) return std::string(url);
    std::string_view id = url.substr(MarketDetails.size());
    // The id comes from the promotion list too: never splice an odd one into an address.
    if (!IsPackageId(id)) return {};
    return storeDetails + "?id=" + std::string(id);
}

std::vector<std::string> StorePages::ApplicationDirs() {
    std::vector<std::string> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset; HOME is used only when XDG_DATA_HOME gives nothing.
    if (dataHome && *dataHome)
        dirs.push_back(std::string(dataHome) + "/applications");
    else if (home && *home)
        dirs.push_back(std::string(home) + "/.local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // Empty pieces are skipped: "/a::/b" gives /a/applications and /b/applications. After the last
    // piece start is past the end, which stops the loop.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) dirs.push_back(list.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return dirs;
}

bool StorePages::HasLauncher(std::string_view id, const std::vector<std::string>& dirs) {
    if (!IsPackageId(id)) return false;
    // With an error code a folder that cannot be examined counts as having no launcher, instead of
    // throwing.
    std::error_code ec;
    for (const std::string& dir : dirs)
        if (std::filesystem::is_regular_file(
                std::filesystem::path(dir) / (std::string(id) + ".desktop"), ec))
            return true;
    return false;
}

}  // namespace platform
