// Any command line (arguments separated by NUL bytes): parsing never crashes,
// and a command line it accepts holds only values the game can use.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"carrun"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());

    app::Options o;
    std::ostringstream out, err;
    auto rc = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err);
    if (rc) {
        if (*rc != 0 && *rc != app::kExitUsage) std::abort();
        // A usage error is one line.
        if (*rc == app::kExitUsage) {
            const std::string e = err.str();
            if (e.empty() || e.find('\n') != e.size() - 1) std::abort();
        }
        return 0;
    }
    if (!std::isfinite(o.seconds) || o.seconds < 0) std::abort();
    if (o.map < -1 || o.map > 1) std::abort();
    if (o.frames < 0) std::abort();
    if (!o.screenshot.empty() && (o.headless || o.frames < 1)) std::abort();
    return 0;
}
