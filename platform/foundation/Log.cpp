#include "platform/foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace plat {

namespace {
std::mutex gLogMutex;
LogSink gSink;
}  // namespace

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(gLogMutex);
  return std::exchange(gSink, std::move(sink));
}

void logLine(std::string_view line) {
  std::lock_guard lock(gLogMutex);
  if (gSink) {
    gSink(std::string(line));
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void log(std::string_view format, std::initializer_list<FormatArg> args) { logLine(plat::format(format, args)); }

LogCapture::LogCapture() {
  previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace plat
