#pragma once
// Input files of one test, in a temporary folder of its own that goes with
// the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class Inputs {
 public:
  Inputs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vmhelper-sim-test-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~Inputs() { std::filesystem::remove_all(folder_); }
  Inputs(const Inputs&) = delete;
  Inputs& operator=(const Inputs&) = delete;

  std::string file(const std::string& name, const std::string& content) const {
    std::ofstream(folder_ / name) << content;
    return (folder_ / name).string();
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};
