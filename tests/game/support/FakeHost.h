#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/HostInterface.h"

/// A scripted host for tests: it is present, records every call as
/// "Class.method(arg,arg)" (objects as "Class#method"), answers bool methods
/// and static fields from tables, and on a scripted call posts its messages
/// through the real queue, as a phone's host would.
class FakeHost : public engine::HostInterface {
public:
    std::vector<std::string> calls;
    std::vector<engine::HostIntent> intents;
    std::vector<std::string> urls;
    /// "Class.method" -> the answer of a bool method.
    std::map<std::string, bool> boolAnswers;
    /// "Class.field" -> a static bool field.
    std::map<std::string, bool> boolFields;
    std::map<std::string, std::string> stringFields;
    /// "Class.method" -> messages posted when it is called.
    std::map<std::string, std::vector<std::string>> replies;
    /// Packages the system can launch.
    std::vector<std::string> installed;
    bool startsActivities = true;

    /// Installs a new fake host and returns it.
    static std::shared_ptr<FakeHost> Install() {
        auto host = std::make_shared<FakeHost>();
        engine::Host::Install(host);
        return host;
    }

    bool Present() const override { return true; }

    void CallStatic(const std::string& cls, const std::string& method, const Args& args) override {
        Record(cls + "." + method, args);
    }
    bool CallStaticBool(const std::string& cls, const std::string& method,
                        const Args& args) override {
        Record(cls + "." + method, args);
        auto it = boolAnswers.find(cls + "." + method);
        return it != boolAnswers.end() && it->second;
    }
    bool GetStaticBool(const std::string& cls, const std::string& field) override {
        auto it = boolFields.find(cls + "." + field);
        return it != boolFields.end() && it->second;
    }
    std::string GetStaticString(const std::string& cls, const std::string& field) override {
        auto it = stringFields.find(cls + "." + field);
        return it == stringFields.end() ? std::string() : it->second;
    }
    int NewObject(const std::string& cls) override {
        objects_.push_back(cls);
        calls.push_back("new " + cls);
        return static_cast<int>(objects_.size());
    }
    void CallObject(int object, const std::string& method, const Args& args) override {
        Record(objects_.at(static_cast<std::size_t>(object - 1)) + "#" + method, args);
    }
    bool HasLaunchIntent(const std::string& package) override {
        return std::find(installed.begin(), installed.end(), package) != installed.end();
    }
    bool StartActivity(const engine::HostIntent& intent) override {
        intents.push_back(intent);
        return startsActivities;
    }
    bool OpenURL(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    /// One of the host's screens is over the game while set.
    bool screenUp = false;
    bool ScreenUp() const override { return screenUp; }

    /// Calls whose text starts with prefix.
    int Count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

private:
    void Record(const std::string& name, const Args& args) {
        std::string text = name + "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            text += (i ? "," : "") + args[i];
        calls.push_back(text + ")");
        if (auto it = replies.find(name); it != replies.end())
            for (const std::string& m : it->second)
                engine::Host::SendMessage(m);
    }
    std::vector<std::string> objects_;
};
