// Runs a fuzz target once on each input it is given, with no search: the empty input, as
// libFuzzer tries it first, then every file under the directories and files named on the
// command line, in name order. Built with the project's compiler, it is the suite's test of
// the target's rules against its seeds and kept findings.
//   <target>_replay PATH...     a directory that holds no file fails, so a lost seed set shows
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Optional for a target, as for libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

namespace fs = std::filesystem;

bool collect(const fs::path &path, std::vector<fs::path> &inputs)
{
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        inputs.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        fprintf(stderr, "replay: %s is neither a file nor a directory\n", path.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error))
            found.push_back(it->path());
    }
    if (error) {
        fprintf(stderr, "replay: cannot read %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    if (found.empty()) {
        fprintf(stderr, "replay: %s holds no input\n", path.c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

// The input in a buffer of its own size, as libFuzzer hands it over, so that the sanitizers
// catch a read past its end.
bool run(const std::string &name, const std::vector<char> &bytes)
{
    printf("replay: %s (%zu bytes)\n", name.c_str(), bytes.size());
    fflush(stdout);
    std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    const int result = LLVMFuzzerTestOneInput(data.get(), bytes.size());
    if (result != 0 && result != -1) {
        fprintf(stderr, "replay: %s: the target returned %d\n", name.c_str(), result);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s PATH...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    bool ok = true;
    for (int i = 1; i < argc; ++i)
        ok = collect(argv[i], inputs) && ok;
    if (!ok)
        return 1;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    ok = run("(empty input)", {});
    for (const fs::path &path : inputs) {
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file.is_open() || file.bad()) {
            fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            ok = false;
            continue;
        }
        ok = run(path.string(), bytes) && ok;
    }
    printf("replay: %zu inputs, %s\n", inputs.size() + 1, ok ? "all passed" : "FAILED");
    return ok ? 0 : 1;
}
