#pragma once
#include <nlohmann/json.hpp>
#include <string>

/// The reply envelope of the cross-promotion service.
class RMD {
public:
    /// 0: a new configuration follows in data. -1 until a reply sets it, so a
    /// reply without a readable "rc" never counts as one that carries a
    /// configuration.
    int rc = -1;
    std::string msg;
    nlohmann::json data;

    void setRc(int v) { rc = v; }
    void setMsg(std::string v) { msg = std::move(v); }
    void setData(nlohmann::json v) { data = std::move(v); }
};
