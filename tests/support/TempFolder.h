/*
 * Two scope guards for tests that touch files: one owns a new folder, the other switches the
 * process's working folder. Declare the working folder second, so that it is restored before the
 * folder it points into is removed.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards; and a change of the
// working folder for as long as it lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempFolder {
 public:
  TempFolder() {
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
    // Parameterised tests have slashes in their names, which would turn into nested folders:
    // "Suite/0" becomes "Suite_0".
    for (char& c : stem)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("sandbox_" + stem + "_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace testing_support
