#pragma once
// Plain formatted log lines. They go to standard error unless a sink is set;
// tests capture them with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Format.h"

namespace plat {

using LogSink = std::function<void(const std::string& line)>;

// Replaces the sink; an empty sink restores standard error. Answers the old one.
LogSink setLogSink(LogSink sink);
void logLine(std::string_view line);
// A line filled by the typed formatter, as the library writes its log:
// plat::log("VMHelper Version is %@", {version}).
void log(std::string_view format, std::initializer_list<FormatArg> args = {});

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // YES when some captured line contains `text`.
  bool contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace plat
