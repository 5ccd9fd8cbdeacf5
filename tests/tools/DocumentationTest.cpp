// What the README, the docs and the examples tell a newcomer to type or to
// expect must hold as written: a command works as typed, a key named with its
// id is that key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/core/VMKeyNames.h"

namespace {

const std::filesystem::path kDocsSource = VM_SOURCE_DIR;

std::string docsTextOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> docsFilesIn(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The Markdown files a newcomer reads.
std::vector<std::filesystem::path> docsDocuments() {
  std::vector<std::filesystem::path> files = {kDocsSource / "README.md"};
  for (const auto& file : docsFilesIn(kDocsSource / "docs", ".md")) files.push_back(file);
  return files;
}

// Where `make` builds each program: the Makefile's `--target NAME` lines
// and the default of the build folder variable they name.
std::map<std::string, std::string> makeFolders() {
  std::map<std::string, std::string> variables, folders;
  std::istringstream makefile(docsTextOf(kDocsSource / "Makefile"));
  const std::regex variable(R"(^(\w+) \?= (\S+)$)");
  const std::regex build(R"(cmake --build \$\((\w+)\).* --target ([\w-]+))");
  std::smatch match;
  for (std::string line; std::getline(makefile, line);) {
    if (std::regex_search(line, match, variable)) variables[match[1]] = match[2];
    if (std::regex_search(line, match, build) && variables.contains(match[1])) folders[match[2]] = variables[match[1]];
  }
  return folders;
}

}  // namespace

// "vmhelper-bench key-events 100000" typed as it stands finds no program:
// the README's commands name each of our programs by the path `make` builds
// it at.
TEST(DocumentationTest, EveryProgramACommandOfTheDocsRunsIsNamedWhereMakeBuildsIt) {
  const std::map<std::string, std::string> folders = makeFolders();
  // Each program's path inside a build folder, as CMake lays the build out.
  std::map<std::string, std::string> paths;
  std::istringstream programs(VM_PROGRAMS);
  for (std::string file; std::getline(programs, file, '|');) {
    const auto inBuild = std::filesystem::path(file).lexically_relative(VM_BINARY_DIR);
    paths[inBuild.filename().string()] = inBuild.string();
  }
  ASSERT_TRUE(paths.contains("vmhelper-sim") && paths.contains("vmhelper-bench")) << VM_PROGRAMS;
  ASSERT_EQ(folders.at("vmhelper-sim"), "build/run");
  ASSERT_EQ(folders.at("vmhelper-bench"), "build/rel");

  std::vector<std::string> wrong;
  std::size_t named = 0;
  for (const auto& document : docsDocuments()) {
    std::istringstream lines(docsTextOf(document));
    bool inCode = false;
    std::size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (line.starts_with("```")) {
        inCode = !inCode;
        continue;
      }
      std::istringstream words(line);
      std::string program;
      if (!inCode || !(words >> program)) continue;
      const std::string name = std::filesystem::path(program).filename().string();
      if (!paths.contains(name)) continue;
      ++named;
      const std::string expected = folders.at(name) + "/" + paths.at(name);
      if (program != expected)
        wrong.push_back(document.filename().string() + ":" + std::to_string(number) + ": " + program + ", not " +
                        expected);
    }
  }
  EXPECT_GT(named, 20u) << "the README runs the simulator and the benchmark";
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// "the run key (R1, key 8)": key 8 is L1. Wherever a text names a key by its
// name and its id together, both are the same key of the key-name table.
TEST(DocumentationTest, AKeyNamedWithItsIdIsThatKeyOfTheKeyNameTable) {
  std::vector<std::filesystem::path> files = docsDocuments();
  for (const auto& session : docsFilesIn(kDocsSource / "examples", ".session")) files.push_back(session);
  // "B (key 5)" and "(L1, key 8)"; a word that names no key ("the middle
  // button (key 27)") is no claim about a name.
  const std::regex named(R"(([^\s(),]+) \(key (\d+)\)|\(([^\s(),]+), key (\d+)\))");
  const auto names = vmKeyNames();
  auto isKeyName = [&](const std::string& word) {
    return std::any_of(names.begin(), names.end(), [&](const VMKeyName& k) { return k.name == word; });
  };

  std::vector<std::string> wrong;
  std::size_t checked = 0;
  for (const auto& file : files) {
    const std::string text = docsTextOf(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      const std::string name = m[1].matched ? m[1] : m[3];
      const std::size_t id = std::stoul(m[2].matched ? m[2] : m[4]);
      if (!isKeyName(name)) continue;
      ++checked;
      if (id >= names.size() || names[id].name != name)
        wrong.push_back(file.filename().string() + ": " + m.str() + ": key " + std::to_string(id) + " is " +
                        (id < names.size() ? std::string(names[id].name) : "no key"));
    }
  }
  EXPECT_GT(checked, 5u) << "the examples name B (key 5), L1 (key 8), ...";
  EXPECT_EQ(wrong, std::vector<std::string>{});
}
