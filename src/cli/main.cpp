#include "cli/InterruptCleanup.h"
#include "cli/RunCli.h"

#include <iostream>

int main(int argc, char** argv) {
    const mw::InterruptCleanup cleanup;
    return mw::RunCli(argc, argv, std::cout, std::cerr);
}
