// Writes the shipped draw generation template: one line per knock-out size from 4 to 512, standard
// seeding. Usage: mw-make-default-template [OUTPUT] (standard output without an argument).

#include <cstdint>
#include <fstream>
#include <iostream>
#include <ostream>
#include <vector>

namespace {

constexpr int32_t SmallestSize = 4;
constexpr int32_t LargestSize = 512;

// Doubles a bracket: each seed s of an m-slot list opens a match against 2m+1-s, so seeds only meet
// as late as in the smaller bracket and every first-round pair sums to 2m+1. The better seed sits on
// top in even slots and below in odd ones, which gives the familiar 1,4,3,2 and 1,8,5,4,3,6,7,2.
std::vector<int32_t> Doubled(const std::vector<int32_t>& seeds) {
    const auto partnerSum = static_cast<int32_t>(2 * seeds.size() + 1);
    std::vector<int32_t> doubled;
    doubled.reserve(2 * seeds.size());
    for (std::size_t slot = 0; slot < seeds.size(); ++slot) {
        const int32_t seed = seeds[slot];
        const int32_t partner = partnerSum - seed;
        doubled.push_back(slot % 2 == 0 ? seed : partner);
        doubled.push_back(slot % 2 == 0 ? partner : seed);
    }
    return doubled;
}

void WriteTemplate(std::ostream& out) {
    std::vector<int32_t> seeds{1, 2};
    while (static_cast<int32_t>(seeds.size()) < LargestSize) {
        seeds = Doubled(seeds);
        if (static_cast<int32_t>(seeds.size()) < SmallestSize)
            continue;
        out << seeds.size() << ':';
        for (std::size_t slot = 0; slot < seeds.size(); ++slot)
            out << (slot == 0 ? "" : ",") << seeds[slot];
        out << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: mw-make-default-template [OUTPUT]\n";
        return 2;
    }
    if (argc == 1) {
        WriteTemplate(std::cout);
        return std::cout ? 0 : 1;
    }
    // Binary mode keeps the line ends LF on every platform.
    std::ofstream file(argv[1], std::ios::binary);
    WriteTemplate(file);
    file.close();
    if (!file) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
