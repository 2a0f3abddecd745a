// A directory of this fuzzing process for the help files one input writes, made at the first
// call and removed when the process ends normally.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orvex::fuzz {

struct FuzzDirectory {
    std::filesystem::path Path;
    FuzzDirectory() {
        std::string Template = (std::filesystem::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
        if (!mkdtemp(Template.data())) std::abort();
        Path = Template;
    }
    ~FuzzDirectory() {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
};

inline const std::filesystem::path& ProcessDirectory() {
    static const FuzzDirectory Directory;
    return Directory.Path;
}

// A new file each time: truncating one in place makes the file system write it out at its close.
inline void WriteWholeFile(const std::filesystem::path& File, std::string_view Bytes) {
    std::error_code Ignored;
    std::filesystem::remove(File, Ignored);
    std::ofstream Out(File, std::ios::binary);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out) std::abort();
}

}  // namespace orvex::fuzz
