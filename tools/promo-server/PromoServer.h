#pragma once
#include <httplib.h>

#include <string>
#include <thread>

namespace promo {

/// A small cross-promotion service for trying the game against: it answers
/// POST /Mervale/MervaleWL with the envelope around the document
/// "catalogue.xml" of its folder, and serves the folder's pictures by name.
/// In the document, "{{server}}" stands for the address the client reached
/// the server at, so picture addresses need not know the port.
class PromoServer {
public:
    /// The document the service hands out.
    static constexpr const char* CatalogueFile = "catalogue.xml";

    explicit PromoServer(std::string dir);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    /// Binds host:port (port 0: any free port); false when it cannot.
    bool Bind(const std::string& host, int port);
    /// Serves until Stop (blocking).
    void Listen();
    /// Serves on a thread of its own until Stop (for tests).
    void StartInBackground();
    void Stop();
    int port() const { return port_; }
    /// Requests answered so far on the service path.
    int requests() const { return requests_; }

    /// The envelope for a document: {"rc":0,"msg":"ok","data":document}.
    static std::string Envelope(const std::string& document);

private:
    void Routes();

    std::string dir_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

}  // namespace promo
