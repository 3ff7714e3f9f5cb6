#pragma once
#include <string>
#include <vector>

#include "engine/host/HostIntent.h"

namespace engine {

/// The host application the game runs inside, as the game calls it: static
/// methods and fields of host classes by class and method name (string
/// arguments), objects created by class name, and a few system services
/// (installed-app lookup, starting an intent, opening an address). Answers
/// come back as text messages through Host::SendMessage.
///
/// This base is "no host": it reports itself absent and every call does
/// nothing and answers false or empty. The desktop host and the tests'
/// scripted host derive from it.
class HostInterface {
public:
    using Args = std::vector<std::string>;

    virtual ~HostInterface() = default;

    /// A host application is there to take the calls.
    virtual bool Present() const { return false; }

    virtual void CallStatic(const std::string& cls, const std::string& method, const Args& args) {}
    /// A static method with a bool result.
    virtual bool CallStaticBool(const std::string& cls, const std::string& method,
                                const Args& args) {
        return false;
    }
    virtual bool GetStaticBool(const std::string& cls, const std::string& field) { return false; }
    virtual std::string GetStaticString(const std::string& cls, const std::string& field) {
        return {};
    }
    /// Creates an object of class cls (no-argument constructor); 0 when none could be made.
    virtual int NewObject(const std::string& cls) { return 0; }
    virtual void CallObject(int object, const std::string& method, const Args& args) {}

    /// Whether the system can launch the app with this package id.
    virtual bool HasLaunchIntent(const std::string& package) { return false; }
    /// Starts the intent from the host's current screen; false when nothing took it.
    virtual bool StartActivity(const HostIntent& intent) { return false; }
    /// Opens an address with the system's generic opener; false when it could not.
    virtual bool OpenURL(const std::string& url) { return false; }

    /// One of the host's own screens is over the game now: the game draws no
    /// overlay of its own over it and takes no taps there.
    virtual bool ScreenUp() const { return false; }
};

}  // namespace engine
