// carrun-promo-server: a cross-promotion service on loopback for trying the
// game's house ads. Serves the catalogue and pictures of one folder.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "PromoServer.h"

namespace {
// OnSignal receives only the signal number, so it reaches the server through this pointer, which
// stays null until Bind has succeeded.
promo::PromoServer* running = nullptr;
void OnSignal(int) {
    if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"carrun-promo-server: a cross-promotion service for carrun"};
    std::string dir, host = "127.0.0.1";
    int port = 8321;
    cli.add_option("--dir", dir, "Folder with catalogue.xml and the pictures")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--port", port, "Port to listen on (0: any free one)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--host", host, "Address to listen on");
    CLI11_PARSE(cli, argc, argv);

    promo::PromoServer server(dir);
    if (!server.Bind(host, port)) {
        std::fprintf(stderr, "carrun-promo-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // Takes the port from the server, not from the option, since with --port 0 the number is only
    // settled by binding.
    std::printf("carrun-promo-server: serving %s at http://%s:%d\n", dir.c_str(), host.c_str(),
                server.port());
    std::fflush(stdout);
    // Set before the handlers are installed; a signal caught while it was still null would be
    // swallowed without stopping anything.
    running = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Listen();
    return 0;
}
