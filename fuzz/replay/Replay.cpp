// The driver of a fuzz target in a build without libFuzzer (g++, the sanitized test build): every
// input of the folders and files given runs once, unchanged, as libFuzzer's `-runs=0` would run
// them (the empty input first, each input in a buffer of its own size so that a read past its end
// is caught). A kept corpus replays in seconds and the same on every run. libFuzzer itself cannot
// link g++'s objects: its coverage hooks and sanitizer runtime are clang's.
// `-timeout=SECONDS`, libFuzzer's flag, fails the replay on an input that runs longer, naming it:
// an input that takes minutes is a finding too, not only one that crashes.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// What the alarm tells: set before each input, as the handler may only write what is ready.
char timeoutLine[4096] = "replay: the empty input ran out of time\n";

void outOfTime(int) {
  (void)!write(STDERR_FILENO, timeoutLine, std::strlen(timeoutLine));
  _exit(1);
}

void runOnce(const std::vector<char>& bytes) {
  // An exact-size copy: the vector's spare capacity would hide a read one past the end.
  const auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
  std::copy(bytes.begin(), bytes.end(), copy.get());
  LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : copy.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  unsigned seconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag(argv[i]);
    if (flag.starts_with("-timeout=")) {
      seconds = static_cast<unsigned>(std::strtoul(argv[i] + flag.find('=') + 1, nullptr, 10));
      continue;
    }
    const fs::path given(argv[i]);
    if (fs::is_directory(given)) {
      for (const auto& entry : fs::recursive_directory_iterator(given)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
      }
    } else if (fs::is_regular_file(given)) {
      inputs.push_back(given);
    } else {
      std::fprintf(stderr, "replay: %s is neither a folder nor a file\n", argv[i]);
      return 2;
    }
  }
  // Sorted, so that a failing input is the same one on every run and machine.
  std::sort(inputs.begin(), inputs.end());
  if (seconds > 0) {
    std::snprintf(timeoutLine, sizeof timeoutLine, "replay: the empty input ran longer than %u s\n", seconds);
    signal(SIGALRM, outOfTime);
    alarm(seconds);
  }
  runOnce({});
  for (const auto& path : inputs) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
      return 2;
    }
    std::fprintf(stderr, "replay: %s\n", path.c_str());
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (seconds > 0) {
      std::snprintf(timeoutLine, sizeof timeoutLine, "replay: %s ran longer than %u s\n", path.c_str(), seconds);
      alarm(seconds);
    }
    runOnce(bytes);
  }
  alarm(0);
  std::printf("replay: %zu inputs and the empty one ran clean\n", inputs.size());
  return 0;
}
