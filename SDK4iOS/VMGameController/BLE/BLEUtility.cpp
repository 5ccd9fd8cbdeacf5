#include "SDK4iOS/VMGameController/BLE/BLEUtility.h"

#include "platform/ui/Device.h"

#include <functional>

using plat::ble::Characteristic;
using plat::ble::UUID;

namespace {
void forEachMatch(const BLEUtility::Peripheral& peripheral, const UUID& service, const UUID& characteristic,
                  const std::function<void(const std::shared_ptr<Characteristic>&)>& act) {
  if (!peripheral) return;
  for (const auto& s : peripheral->services()) {
    if (s->uuid() != service) continue;
    for (const auto& c : s->characteristics())
      if (c->uuid() == characteristic) act(c);
  }
}

void forEachMatch(const BLEUtility::Peripheral& peripheral, std::string_view service, std::string_view characteristic,
                  const std::function<void(const std::shared_ptr<Characteristic>&)>& act) {
  const auto s = UUID::fromString(service);
  const auto c = UUID::fromString(characteristic);
  if (s && c) forEachMatch(peripheral, *s, *c, act);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The platform's numeric comparison of version texts: runs of digits compare
// as numbers ("10.0" > "7.0"), other characters one by one. -1, 0 or 1.
int compareNumeric(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      // Compare the two runs of digits as numbers, without converting them:
      // skip leading zeros, then the longer run is the larger number.
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      std::string_view ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
      while (ra.size() > 1 && ra.front() == '0') ra.remove_prefix(1);
      while (rb.size() > 1 && rb.front() == '0') rb.remove_prefix(1);
      if (ra.size() != rb.size()) return ra.size() < rb.size() ? -1 : 1;
      if (int c = ra.compare(rb); c != 0) return c < 0 ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}
}  // namespace

void BLEUtility::writeNoResponseCharacteristic(const Peripheral& p, std::string_view s, std::string_view c,
                                               const plat::ble::Data& data) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->writeValue(data, ch, plat::ble::WriteType::WithoutResponse); });
}

void BLEUtility::writeNoResponseCharacteristic(const Peripheral& p, const UUID& s, const UUID& c,
                                               const plat::ble::Data& data) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->writeValue(data, ch, plat::ble::WriteType::WithoutResponse); });
}

void BLEUtility::writeCharacteristic(const Peripheral& p, std::string_view s, std::string_view c,
                                     const plat::ble::Data& data) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->writeValue(data, ch, plat::ble::WriteType::WithResponse); });
}

void BLEUtility::writeCharacteristic(const Peripheral& p, const UUID& s, const UUID& c, const plat::ble::Data& data) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->writeValue(data, ch, plat::ble::WriteType::WithResponse); });
}

void BLEUtility::readCharacteristic(const Peripheral& p, std::string_view s, std::string_view c) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->readValue(ch); });
}

void BLEUtility::readCharacteristic(const Peripheral& p, const UUID& s, const UUID& c) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->readValue(ch); });
}

void BLEUtility::setNotificationForCharacteristic(const Peripheral& p, std::string_view s, std::string_view c,
                                                  bool enable) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->setNotifyValue(enable, ch); });
}

void BLEUtility::setNotificationForCharacteristic(const Peripheral& p, const UUID& s, const UUID& c, bool enable) {
  forEachMatch(p, s, c, [&](const auto& ch) { p->setNotifyValue(enable, ch); });
}

bool BLEUtility::isCharacteristicNotifiable(const Peripheral& p, const UUID& s, const UUID& c) {
  std::shared_ptr<Characteristic> first;
  forEachMatch(p, s, c, [&](const auto& ch) {
    if (!first) first = ch;
  });
  return first && (first->properties() & plat::ble::kPropertyNotify);
}

std::string BLEUtility::systemVersion() { return plat::Device::currentDevice()->systemVersion(); }

bool BLEUtility::runningiOSSeven() { return compareNumeric(systemVersion(), "7.0") >= 0; }
