#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The files named, and the files anywhere inside the folders named (a corpus keeps its regression
// inputs in a sub-folder, as libFuzzer reads it), in a fixed order.
std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path))
        return {path};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Runs the fuzz target once over each input, as the fuzzer would, without the fuzzer: the seed corpus
// becomes a test that any compiler can build.
int main(int argc, char** argv) {
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        // A path that names nothing would otherwise replay as one empty input and pass.
        if (!std::filesystem::exists(argv[i])) {
            std::cerr << "No such corpus: " << argv[i] << "\n";
            return 1;
        }
        for (const auto& file : inputsOf(argv[i])) {
            const std::string bytes = readFile(file);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    }
    std::cout << "Replayed " << count << " inputs\n";
    // No input at all means a wrong path, not a pass.
    return count == 0 ? 1 : 0;
}
