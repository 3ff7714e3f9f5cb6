#pragma once
#include <string>

/// What a finished rewarded video reaches. The host's reward messages are
/// handed to the installed implementation.
class GameInterface {
public:
    virtual ~GameInterface() = default;

    /// The installed implementation (not owned); null until one is installed.
    static inline GameInterface* gameInterface = nullptr;
    /// Installs instance as the reward handler (null uninstalls).
    static void SetInterface(GameInterface* instance);

    /// A rewarded video was watched to the end.
    virtual void Reward(const std::string& rewardItem) {}
};
