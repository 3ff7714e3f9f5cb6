/*
 * Answers the game's catalogue request and serves pictures from one folder over HTTP. The
 * constructor registers the routes; after that Bind must succeed before Listen or
 * StartInBackground, since the port it stores can end up in the answers. The folder is read anew
 * at each request, so a changed catalogue or picture shows without a restart. Stop ends either way
 * of serving, and the destructor calls it.
 */
#include "PromoServer.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace promo {

namespace {

// Picture names the server hands out: no folders, no hidden files.
bool PictureName(const std::string& name, std::string& type) {
    // The last dot splits the name, and the part before it takes only letters, digits, '_' and
    // '-', at most 64 of them. So "car_1.PNG" passes as image/png, while "a.b.png" fails on its
    // first dot.
    std::size_t dot = name.rfind('.');
    if (name.empty() || dot == std::string::npos || dot == 0 || dot > 64) return false;
    for (std::size_t i = 0; i < dot; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    }
    std::string ext;
    for (char c : name.substr(dot + 1))
        ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png")
        type = "image/png";
    else if (ext == "jpg" || ext == "jpeg")
        type = "image/jpeg";
    else
        return false;
    return true;
}

// False only when the file cannot be opened; an empty file counts as read.
bool ReadWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. from must not be empty.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

PromoServer::PromoServer(std::string dir) : dir_(std::move(dir)) {
    Routes();
}

PromoServer::~PromoServer() {
    Stop();
}

std::string PromoServer::Envelope(const std::string& document) {
    // The document goes in as a JSON string, not as nested JSON; dump escapes its quotes and line
    // breaks.
    return nlohmann::json{{"rc", 0}, {"msg", "ok"}, {"data", document}}.dump();
}

void PromoServer::Routes() {
    // One request per connection, so no idle connection holds up Stop.
    server_.set_keep_alive_max_count(1);
    server_.Post("/Mervale/MervaleWL", [this](const httplib::Request& req, httplib::Response& res) {
        // Counted before the catalogue is read, so a request that gets the "no catalogue" answer
        // counts too.
        ++requests_;
        // A body that is not JSON is not refused: it parses to a discarded value, and the log
        // shows "?" for both fields.
        auto body = nlohmann::json::parse(req.body, nullptr, false);
        std::string who = body.is_object() && body.contains("PackageName")
                              ? body["PackageName"].dump()
                              : std::string("?");
        std::string version = body.is_object() && body.contains("AdsWLVersion")
                                  ? body["AdsWLVersion"].dump()
                                  : std::string("?");
        std::printf("carrun-promo-server: request from %s holding version %s\n", who.c_str(),
                    version.c_str());
        // Shows the line at once even when stdout goes to a pipe or file.
        std::fflush(stdout);
        std::string doc;
        if (!ReadWhole(dir_ + "/" + CatalogueFile, doc)) {
            // The HTTP status stays a success; the client learns of the failure from rc.
            res.set_content(R"({"rc":1,"msg":"no catalogue","data":""})", "application/json");
            return;
        }
        std::string host = req.get_header_value("Host");
        if (host.empty()) host = "127.0.0.1:" + std::to_string(port_);
        ReplaceAll(doc, "{{server}}", "http://" + host);
        res.set_content(Envelope(doc), "application/json");
    });
    server_.Get(R"(/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        std::string type, bytes;
        // The name is checked before a path is built from it, and a refused name gets the same 404
        // as a missing file.
        if (!PictureName(name, type) || !ReadWhole(dir_ + "/" + name, bytes)) {
            res.status = 404;
            return;
        }
        res.set_content(bytes, type);
    });
}

bool PromoServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        // The library picks the port and returns it, or a negative number on failure.
        port_ = server_.bind_to_any_port(host);
        return port_ > 0;
    }
    if (!server_.bind_to_port(host, port)) return false;
    port_ = port;
    return true;
}

void PromoServer::Listen() {
    server_.listen_after_bind();
}

void PromoServer::StartInBackground() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Returns only once the server is running, so the caller can send requests or call Stop right
    // away.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PromoServer::Stop() {
    server_.stop();
    // The thread ends only after the stop above, so the order matters. After Listen, or on a
    // second call, there is nothing to join.
    if (thread_.joinable()) thread_.join();
}

}  // namespace promo
