#pragma once
// The system's general pasteboard, as far as texts go: what one app copies
// another can paste, so it belongs to the device and hangs on the world,
// surviving a restart of the app process. Each change counts, as the system
// counts them, so a reader can tell a new copy from the one it saw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plat {

class Pasteboard {
 public:
  // The device's one general pasteboard.
  static std::shared_ptr<Pasteboard> generalPasteboard();

  // The text copied last; nothing when the pasteboard holds none.
  std::optional<std::string> string() const { return string_; }
  bool hasStrings() const { return string_.has_value(); }
  // Replaces what the pasteboard holds (an empty text is a text too).
  void setString(std::string text);
  // Empties the pasteboard.
  void clear();
  // Grows by one with every change of the contents.
  std::int64_t changeCount() const { return changeCount_; }

 private:
  std::optional<std::string> string_;
  std::int64_t changeCount_ = 0;
};

}  // namespace plat
