#pragma once
#include <string>
#include <utility>

#include "engine/host/Host.h"

namespace engine {

/// A handle on one host class, reached by its name: its static methods and
/// fields through the installed host.
class HostClass {
public:
    explicit HostClass(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void CallStatic(const std::string& method, const HostInterface::Args& args = {}) const {
        Host::Current().CallStatic(name_, method, args);
    }
    bool CallStaticBool(const std::string& method, const HostInterface::Args& args = {}) const {
        return Host::Current().CallStaticBool(name_, method, args);
    }
    bool GetStaticBool(const std::string& field) const {
        return Host::Current().GetStaticBool(name_, field);
    }
    std::string GetStaticString(const std::string& field) const {
        return Host::Current().GetStaticString(name_, field);
    }

private:
    std::string name_;
};

}  // namespace engine
