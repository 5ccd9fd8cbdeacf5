#pragma once
// What the system tells about the device itself. It belongs to the hardware, so
// it hangs on the world and survives a restart of the app process.
#include <memory>
#include <string>

namespace plat {

class SystemInfo {
 public:
  // The device of the current world; an "iPhone10,3" unless a test says otherwise.
  static std::shared_ptr<SystemInfo> current();

  // The hardware machine identifier, as `uname` reports it ("iPhone10,3").
  const std::string& machineIdentifier() const { return machine_; }
  void setMachineIdentifier(std::string machine) { machine_ = std::move(machine); }

  // The local time zone's current offset from GMT in seconds (east positive);
  // the players' devices are mostly at +8:00.
  long secondsFromGMT() const { return secondsFromGMT_; }
  void setSecondsFromGMT(long seconds) { secondsFromGMT_ = seconds; }

 private:
  std::string machine_ = "iPhone10,3";
  long secondsFromGMT_ = 8 * 3600;
};

}  // namespace plat
