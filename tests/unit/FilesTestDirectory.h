// A fresh directory per test for the file tests, unique even when several builds run their
// tests at once, removed again at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace orvex {

struct FilesTestDirectory {
    std::filesystem::path Path;

    FilesTestDirectory() {
        std::random_device Seed;
        const auto* Test = testing::UnitTest::GetInstance()->current_test_info();
        std::string Leaf = std::string("orvex-files-") + Test->name() + "-" + std::to_string(Seed()) +
                           std::to_string(Seed());
        for (char& Byte : Leaf)
            if (Byte == '/') Byte = '_';  // parameterised test names hold a slash
        Path = std::filesystem::path(testing::TempDir()) / Leaf;
        std::filesystem::create_directories(Path);
    }
    ~FilesTestDirectory() {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
    FilesTestDirectory(const FilesTestDirectory&) = delete;
    FilesTestDirectory& operator=(const FilesTestDirectory&) = delete;

    std::string Name() const { return Path.string(); }

    void Write(const std::string& Entry, std::string_view Bytes) const {
        std::ofstream Out(Path / Entry, std::ios::binary | std::ios::trunc);
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        ASSERT_TRUE(Out.good()) << Entry;
    }
};

}  // namespace orvex
