#pragma once

#include "RunProcess.h"

#include "cli/CommandLinePrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// One command line of a table and what it must print. A command that fails must leave the file as it
// was.
struct CommandCase {
    CommandCase(std::vector<std::string> args, int exitCode = 0, std::string out = "", std::string err = "",
                bool fragment = false)
        : Args(std::move(args)), ExitCode(exitCode), Out(std::move(out)), Err(std::move(err)),
          Fragment(fragment) {}

    std::vector<std::string> Args;
    int ExitCode;
    std::string Out;
    std::string Err;
    // Out and Err need only be found in what is printed.
    bool Fragment;
};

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

    // Runs the rows in order on the file, each on what the rows before it left.
    void RunCases(const std::string& file, const std::vector<CommandCase>& cases) {
        for (const CommandCase& c : cases) {
            std::string label;
            for (const std::string& arg : c.Args)
                label += (arg == file ? "FILE" : arg) + " ";
            SCOPED_TRACE(label);
            const std::string before = ReadFileBytes(file);
            const ProcessResult result = Cli(c.Args);
            EXPECT_EQ(result.ExitCode, c.ExitCode);
            if (c.Fragment) {
                EXPECT_NE(result.Out.find(c.Out), std::string::npos) << result.Out;
                EXPECT_NE(result.Err.find(c.Err), std::string::npos) << result.Err;
            } else {
                EXPECT_EQ(result.Out, c.Out);
                EXPECT_EQ(result.Err, c.Err);
            }
            if (c.ExitCode != 0) {
                EXPECT_EQ(ReadFileBytes(file), before) << "a refused command leaves the file as it was";
            }
        }
    }

    test::TempFolder dir_;
};

} // namespace mw
