#pragma once

#include "RunProcess.h"

#include "cli/CommandLinePrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace mw {

// Runs the built command-line tool in a private folder, without a password in the environment unless
// the test sets one, and reads its JSON dump of a file.
class CliFileTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    CliFileTest() { unsetenv(PasswordVariable); }
    ~CliFileTest() override { unsetenv(PasswordVariable); }

    ProcessResult Cli(const std::vector<std::string>& args, const ProcessLimits& limits = {}) {
        return RunProcess(MW_CLI_PROGRAM, args, dir_.Path(), limits);
    }

    Json Dump(const std::string& file) {
        const ProcessResult result = Cli({"dump", file});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        return Json::parse(result.Out);
    }

    std::string File(const std::string& name) const { return dir_.File(name); }

    test::TempFolder dir_;
};

} // namespace mw
