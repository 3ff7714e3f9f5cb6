#pragma once

/// Whether the bridge has a host application to talk to. Every facade of the
/// bridge (GameManager, AdsManager) and the components behind them ask this
/// first, so none of them needs another facade just for the question.
class HostPresence {
public:
    /// Test mode: the host is treated as absent (GameManager::SetTestMode).
    static inline bool testMode = false;
    /// True on the development desktop and in test mode: calls go to the
    /// fallbacks instead of a host.
    static bool Absent();
};
