#pragma once
// What the end-to-end tests share: the local service started for a test,
// the program run against it, and a fixture for the tests that run the
// application in their own process on the headless host as the program
// does (the phone network over the real loader, Wi-Fi, the real clock),
// driven by automation scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

// Script steps after the guidance's "暂不注册,马上使用 >" on a first launch:
// the favourite-sport chooser that follows, confirmed with basketball.
#define KQ_CHOOSE_FAVORITE_SPORT                      \
    "expect \"请选择您的运动喜好\" WITHIN 5\n"         \
    "wait 0.6\n"                                     \
    "tap 187,292\n"                                  \
    "tap \"确定\"\n"                                  \
    "expect-not \"请选择您的运动喜好\" WITHIN 5\n"

namespace kqservice {
class LocalService;
}
namespace platform {
class ApplicationHostClient;
class DesktopHost;
}  // namespace platform

namespace kqtest {

class PhoneNetwork;

// The local service on a free loopback port; its sample video is made only
// when `media` (the players need it). Null when it did not start.
std::unique_ptr<kqservice::LocalService> startService(bool media = false);

// The program at `program` (KQ_KELVO_PROGRAM), headless, against `service`
// (its API and log addresses), running `script` with its data in `dir`/data;
// `extra` arguments follow.
ProgramRun runAgainst(const std::string& program, const kqservice::LocalService& service, const std::string& dir,
                      const std::string& script, const std::vector<std::string>& extra = {});

// The application in the test's process. SetUp starts the service, points
// the settings at it, puts the phone network in place as the shared loader
// (Wi-Fi), leaves the virtual clock and opens the headless host; the test
// then makes its window or runs the shell's start-up. TearDown lets the
// requests finish and undoes it all; a subclass releases its own screens
// first and then calls it.
class HostedAppTest : public ::testing::Test {
protected:
    // `artifacts`: the folder under build/artifacts/ for the test's pictures.
    explicit HostedAppTest(std::string artifacts, bool media = false);
    ~HostedAppTest() override;

    void SetUp() override;
    void TearDown() override;

    // Runs a script named `name` (for the messages); the failed step, if any.
    ::testing::AssertionResult run(const std::string& name, const std::string& script);
    // The step that keeps a picture of the screen as `name`.png in the
    // test's artifacts folder.
    std::string shot(const std::string& name) const;

    std::unique_ptr<kqservice::LocalService> service;
    std::shared_ptr<PhoneNetwork> network;
    std::unique_ptr<platform::ApplicationHostClient> client;
    std::unique_ptr<platform::DesktopHost> host;
    std::string artefacts;

private:
    bool media_;
};

}  // namespace kqtest
