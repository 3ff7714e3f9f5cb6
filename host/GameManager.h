#pragma once
#include <string>

/// The game's static facade to the host application. On the desktop there is
/// no host, so each operation runs its stand-in; registering the package id
/// works the same either way.
class GameManager {
public:
    /// Registers the game's own store package id; the cross-promotion requests
    /// and the house ads use it.
    static void SetPackage(const std::string& pn);
    /// The registered package id; "test" until the boot object registers one.
    static const std::string& PackageName();

    /// Puts the facade back to its first state (tests of a fresh process).
    static void ResetForTests();

private:
    static inline std::string packageName_ = "test";
};
