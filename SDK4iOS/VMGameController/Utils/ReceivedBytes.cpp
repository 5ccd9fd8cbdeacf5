#include "SDK4iOS/VMGameController/Utils/ReceivedBytes.h"

#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

ReceivedBytes::ReceivedBytes(std::string_view hex) {
  // An odd digit count is no whole bytes (DHhexToBytes would pad it).
  if (hex.size() % 2 == 0) owned_ = DataHandle::DHhexToBytes(hex);
  bytes_ = owned_;
}

std::string ReceivedBytes::hex() const { return DataHandle::DHdataToStr(bytes_); }
