#include "cli/InterruptCleanup.h"
#include "cli/RunCli.h"

#include <clocale>
#include <iostream>

int main(int argc, char** argv) {
    // Amounts in reports and on the site carry the user's currency; every other number stays in the
    // C locale's form.
    std::setlocale(LC_MONETARY, "");
    const mw::InterruptCleanup cleanup;
    return mw::RunCli(argc, argv, std::cout, std::cerr);
}
