#include "cli/RunCli.h"

#include <iostream>

int main(int argc, char** argv) {
    return mw::RunCli(argc, argv, std::cout, std::cerr);
}
