// kq_service: the local service as a program for the run command.
//   kq_service [--port N] [--host ADDR] [--data DIR] [--media DIR] [--no-media] [--huge-answers BYTES]
// Prints its base address (http://HOST:PORT) on the first line of standard
// output and serves until it is killed.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <pthread.h>
#include <unistd.h>

#include "tests/service/LocalService.h"

namespace {
int usage() {
    std::cerr << "usage: kq_service [--port N] [--host ADDR] [--data DIR] [--media DIR] [--no-media] [--huge-answers "
                 "BYTES] [--ignore-ranges]\n";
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
    // SIGINT and SIGTERM are blocked before the server's threads start, so
    // they inherit the mask and the signal waits for the main thread alone;
    // a handler could run on any thread and leave the main thread waiting.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    kqservice::LocalService service(options);
    if (!service.start()) return 1;
    std::cout << service.host() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.stop();
    return 0;
}
