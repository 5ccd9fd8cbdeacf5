#pragma once
// Errors the Bluetooth stack reports with its callbacks. "No error" is an
// empty std::optional<Error>.
#include <cstdint>
#include <string>

namespace plat::ble {

enum class ErrorCode : std::int64_t {
  Unknown = 0,
  NotConnected = 3,
  OperationCancelled = 5,
  ConnectionTimeout = 6,
  PeripheralDisconnected = 7,
  ConnectionFailed = 10,
  // The characteristic's properties do not allow the operation.
  NotPermitted = 20,
  // The peer answered a discovery with an error.
  DiscoveryFailed = 21,
};

struct Error {
  static constexpr const char* kDomain = "BLEErrorDomain";

  ErrorCode code = ErrorCode::Unknown;
  std::string localizedDescription;

  static Error make(ErrorCode code, std::string text) { return Error{code, std::move(text)}; }
  // "Error Domain=BLEErrorDomain Code=6 "..."", the form log lines show.
  std::string description() const;
  bool operator==(const Error& other) const = default;
};

}  // namespace plat::ble
