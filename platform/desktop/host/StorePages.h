#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The desktop's stand-ins for a phone's store app: "market://details?id="
/// addresses become the store's web page for the same id, and "is this app
/// installed" looks for its launcher entry in the XDG application folders.
class StorePages {
public:
    static constexpr std::string_view MarketDetails = "market://details?id=";

    /// Whether id looks like a store package id (see engine::IsPackageId).
    static bool IsPackageId(std::string_view id);
    /// The web address to open for url: a market address becomes
    /// storeDetails + "?id=" + id; anything else stays as it is. Empty for a
    /// market address whose id is not a package id.
    static std::string WebAddress(std::string_view url, const std::string& storeDetails);
    /// The XDG application folders, most personal first.
    static std::vector<std::string> ApplicationDirs();
    /// True when "<id>.desktop" is in one of dirs.
    static bool HasLauncher(std::string_view id, const std::vector<std::string>& dirs);
};

}  // namespace platform
