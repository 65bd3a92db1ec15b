#pragma once
// The fixture of the account's program runs: the local service, a data
// folder with the program's settings for it (its password key), the program
// run against it, and readers of what the run left: the stored files and the
// requests' parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

class AccountRunTest : public ::testing::Test {
protected:
    explicit AccountRunTest(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        dir = kqtest::makeTempDir(folder_);
        settings = platform::joinPath(dir, "settings.json");
        ASSERT_TRUE(service->writeProgramSettings(settings));
    }
    kqtest::ProgramRun run(const std::string& script) {
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", settings});
    }
    // A file the program stored in its data folder, read as JSON ({} when absent).
    platform::Json stored(const std::string& file) {
        auto text = platform::readFile(platform::joinPath(dir, "data/" + file));
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : platform::Json::object();
    }
    // A part of a request's envelope ("body": its parameters, "head").
    static platform::Json body(const kqservice::RecordedRequest& request, const char* part = "body") {
        auto parsed = platform::jsonParse(request.body);
        return parsed && parsed->contains(part) ? (*parsed)[part] : platform::Json();
    }
    // Script steps typing `digits` one by one, as a keyboard sends them.
    static std::string typeDigits(const std::string& digits) {
        std::string script;
        for (char digit : digits) script += std::string("type \"") + digit + "\"\n";
        return script;
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::string dir, settings;

private:
    std::string folder_;
};
