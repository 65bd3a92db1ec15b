#pragma once
// A fresh application delegate per test, on the virtual clock, with the
// in-process URL loader answering the service's addresses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "shell/AppDelegate.h"
#include "tests/support/TestSupport.h"

namespace shelltest {

using kqtest::kApiBase;
using kqtest::kLogBase;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers `service`/`method` of the API with `json`.
    void answer(const std::string& path, const std::string& json, double delay = 0);
    void fail(const std::string& path, long code = platform::kURLErrorNotConnectedToInternet);
    // "Service/method" of every request so far, in order.
    std::vector<std::string> paths() const;
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    // The "body" of an enveloped request (the whole body for the log upload).
    static platform::Json body(const platform::URLRequest& request);
    // Runs the start-up and the first pass of the run loop.
    void launch();

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<AppDelegate> app;
};

}  // namespace shelltest
