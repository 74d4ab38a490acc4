// Files the page tests write and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A folder of the running test's own, made empty: tests that run at the same time each have
// theirs.
inline std::string FreshFolder(const std::string& name) {
    const std::string folder = testing::TempDir() + "page-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                               name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// How often what stands in text.
inline size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}
