#pragma once
// A local service for the network tests, with data of the tests' own making.

#include <memory>
#include <string>
#include <thread>

#include "tests/service/LocalService.h"

namespace nettest {

// One service for the whole test program: its data folder holds the files
// the tests write (see NetTestSupport.cpp), its media folder a 1 MB file
// "blob.bin" of known bytes. No sample videos are made.
kqservice::LocalService& service();
const std::string& blob();  // the bytes of /static/blob.bin
// A loopback port where nothing listens.
int closedPort();

// A bare listener on a loopback port that takes one request, keeps its bytes
// exactly as they arrived and answers 200 with an empty body.
class RawCapture {
public:
    RawCapture();
    ~RawCapture();
    int port() const { return port_; }
    // The request's bytes (waits up to a few seconds for them).
    std::string request();

private:
    int listenFd_ = -1;
    int port_ = 0;
    std::string bytes_;
    std::thread thread_;
};

}  // namespace nettest
