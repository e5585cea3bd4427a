#pragma once

#include "RunProcess.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mw {

// Runs the built command-line tool in a private folder and reads its JSON dump of a file.
class CliFileTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    ProcessResult Cli(const std::vector<std::string>& args) {
        return RunProcess(MW_CLI_PROGRAM, args, dir_.Path());
    }

    Json Dump(const std::string& file) {
        const ProcessResult result = Cli({"dump", file});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return Json::parse(result.Out);
    }

    test::TempFolder dir_;
};

} // namespace mw
