#pragma once
// A fresh, empty working directory for the duration of a test: the program
// reads and writes its files relative to the current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace zw::testing {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("zwtest-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    namespace fs = std::filesystem;
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }

 private:
  std::filesystem::path dir_, old_;
};

}  // namespace zw::testing
