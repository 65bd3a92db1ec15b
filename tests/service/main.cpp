// kq_service: the local service as a program for the run command.
//   kq_service [--port N] [--host ADDR] [--data DIR] [--media DIR] [--no-media] [--huge-answers BYTES]
// Prints its base address (http://HOST:PORT) on the first line of standard
// output and serves until it is killed.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

#include "tests/service/LocalService.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

int usage() {
    std::cerr << "usage: kq_service [--port N] [--host ADDR] [--data DIR] [--media DIR] [--no-media] [--huge-answers BYTES] [--ignore-ranges]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    kqservice::LocalService::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--port") {
            const char* v = value();
            if (!v) return usage();
            options.port = std::atoi(v);
        } else if (arg == "--host") {
            const char* v = value();
            if (!v) return usage();
            options.host = v;
        } else if (arg == "--data") {
            const char* v = value();
            if (!v) return usage();
            options.dataDir = v;
        } else if (arg == "--media") {
            const char* v = value();
            if (!v) return usage();
            options.mediaDir = v;
        } else if (arg == "--huge-answers") {
            const char* v = value();
            if (!v) return usage();
            options.hugeAnswerBytes = static_cast<size_t>(std::strtoull(v, nullptr, 10));
        } else if (arg == "--ignore-ranges") {
            options.ignoreRanges = true;
        } else if (arg == "--no-media") {
            options.makeMedia = false;
        } else {
            return usage();
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    kqservice::LocalService service(options);
    if (!service.start()) return 1;
    std::cout << service.host() << std::endl;
    while (!gStop) ::pause();
    service.stop();
    return 0;
}
