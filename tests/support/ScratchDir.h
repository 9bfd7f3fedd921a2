#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace hexpop::testsupport {

// An empty folder of the running test's own, named by kind, process and test, below the
// temporary folder (which a test program run by ctest has in its build tree).
inline std::filesystem::path ScratchDir(const std::string& kind) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("hexpop-" + kind + "-" + std::to_string(getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace hexpop::testsupport
