#pragma once
#include <string>
#include <string_view>

/// Opens the game's web pages in the user's browser on the desktop, where no
/// host app shows store pages: the store page of an app (rating, sharing,
/// the promoted games) and the privacy policy. Only http and https addresses
/// are opened (engine::Application::OpenURL, no shell).
class DesktopPages {
public:
    /// The store's web address for app details; "?id=" and the id follow.
    static inline std::string storeDetailsAddress = "https://play.google.com/store/apps/details";
    /// The privacy policy page; empty when the game has none to show.
    static inline std::string privacyPolicyUrl;

    /// Whether id looks like a store package id (dot-separated names of
    /// letters, digits and underscores, each starting with a letter), so it
    /// can go into an address as it is.
    static bool IsPackageId(std::string_view id);
    /// The store page address of packageId; empty for an id that is not one.
    static std::string StoreUrl(std::string_view packageId);
    /// Opens the store page of packageId; false when refused or not opened.
    static bool OpenStorePage(std::string_view packageId);
    /// Opens the privacy page; false when there is none or it was refused.
    static bool OpenPrivacyPolicy();

    /// Back to the built-in addresses (tests).
    static void ResetForTests();
};
