#pragma once
#include <string>

#include "engine/host/Host.h"

namespace engine {

/// An object of a host class, made with its no-argument constructor.
class HostObject {
public:
    explicit HostObject(const std::string& cls)
        : cls_(cls), handle_(Host::Current().NewObject(cls)) {}
    const std::string& className() const { return cls_; }
    /// False when the host could not make it.
    bool valid() const { return handle_ != 0; }

    void Call(const std::string& method, const HostInterface::Args& args = {}) const {
        if (handle_) Host::Current().CallObject(handle_, method, args);
    }

private:
    std::string cls_;
    int handle_ = 0;
};

}  // namespace engine
