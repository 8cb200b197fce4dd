#pragma once
// The checks of the fuzz targets: a broken promise prints what was expected and aborts, which the fuzzer
// reports as a crash together with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#define HL_FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace hl::fuzz {

inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of the target's own below the temporary folder, for a reader that takes its input as a file; removed with
// what is in it when the fuzzer ends. Called once, from LLVMFuzzerInitialize.
inline std::filesystem::path TempFolder() {
    static std::filesystem::path folder;
    std::string name = (std::filesystem::temp_directory_path() / "hlfuzz-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    folder = name;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}

// The input as the whole content of the file.
inline void WriteFile(const std::filesystem::path& file, const unsigned char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace hl::fuzz
