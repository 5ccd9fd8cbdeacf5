#include "VMHelper/layouts/VMTouchBluetoothManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {
void registerBridge(plat::Process& process) { process.runtime().registerClass("VMTouchBluetoothManager"); }
const plat::ProcessStartHook kRegisterBridge(registerBridge);

struct NameRow {
  std::string_view contained;
  std::string_view value;
};

// Looked up in order: the first name contained decides.
constexpr std::array<NameRow, 9> kKinds{{
    {"Velmora Q1", "1"},
    {"Velmora Q2", "1"},
    {"VMTarn", "1"},
    {"RQT Q1", "1"},
    {"VM Brio", "1"},
    {"VM Lark1", "2"},
    {"VM Dusk", "3"},
    {"VM Fern", "4"},
    {"VM Wisp", "5"},
}};
constexpr std::array<NameRow, 6> kFamilies{{
    {"Velmora Q1", "1"},
    {"Velmora Q2", "1"},
    {"VMTarn", "1"},
    {"RQT Q1", "1"},
    {"VM Lark1", "2"},
    {"VM Brio", "2"},
}};

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

template <std::size_t N>
const NameRow* firstContained(const plat::Json& info, const std::array<NameRow, N>& rows) {
  const std::string name = lower(plat::stringFor(info, "controllerName"));
  for (const auto& row : rows)
    if (name.find(lower(row.contained)) != std::string::npos) return &row;
  return nullptr;
}
// The info of the listed controller with that "deviceId"; without one, an
// info with no name, whose kind and family are "0".
plat::Json infoWithDeviceId(const plat::Json& list, const std::string& deviceId) {
  for (const auto& info : list)
    if (info.is_object() && plat::stringFor(info, VMTouchBluetoothManager::kDeviceIdKey) == deviceId) return info;
  return plat::Json::object();
}
}  // namespace

VMTouchBluetoothManager::VMTouchBluetoothManager() : plat::Object("VMTouchBluetoothManager") {}

std::shared_ptr<VMTouchBluetoothManager> VMTouchBluetoothManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchBluetoothManager>();
}

plat::Json VMTouchBluetoothManager::connectedController() const {
  plat::Json list = VMGameControllerManager::sharedManager()->connectedControllerInfo();
  return list.is_array() ? list : plat::Json::array();
}

bool VMTouchBluetoothManager::isConnectedController() const { return !connectedController().empty(); }

bool VMTouchBluetoothManager::isConnectMouse() const {
  const plat::Json list = connectedController();
  return std::any_of(list.begin(), list.end(), [](const plat::Json& info) { return isMouseController(info); });
}

bool VMTouchBluetoothManager::isConnectStick() const { return !isConnectMouse() && isConnectedController(); }

bool VMTouchBluetoothManager::isMouseController(const plat::Json& info) {
  // The mouse-kind names are exactly those of device kinds "1" and "2".
  const NameRow* row = firstContained(info, kKinds);
  return row && (row->value == "1" || row->value == "2");
}

std::string VMTouchBluetoothManager::controllerKind(const plat::Json& info) {
  const NameRow* row = firstContained(info, kKinds);
  return row ? std::string(row->value) : "0";
}

std::string VMTouchBluetoothManager::controllerKind2(const plat::Json& info) {
  const NameRow* row = firstContained(info, kFamilies);
  return row ? std::string(row->value) : "0";
}

std::optional<std::string> VMTouchBluetoothManager::currentDeviceID() const {
  const plat::Json list = connectedController();
  if (list.empty()) return std::nullopt;
  return controllerKind(list.front());
}

std::optional<std::string> VMTouchBluetoothManager::currentDeviceID2() const {
  const plat::Json list = connectedController();
  if (list.empty()) return std::nullopt;
  return controllerKind2(list.front());
}

std::string VMTouchBluetoothManager::kindAtDeviceID(const std::string& deviceId) const {
  return controllerKind(infoWithDeviceId(connectedController(), deviceId));
}

std::string VMTouchBluetoothManager::familyAtDeviceID(const std::string& deviceId) const {
  return controllerKind2(infoWithDeviceId(connectedController(), deviceId));
}

void VMTouchBluetoothManager::receiveSelectAndStart() {
  plat::NotificationCenter::defaultCenter()->post(kRequestOpenSettingView);
}

void VMTouchBluetoothManager::receiveControllerConnected(const plat::Json& info) {
  plat::NotificationCenter::defaultCenter()->post(kDeviceConnected, plat::Id::value(info));
}

void VMTouchBluetoothManager::receiveControllerDisconnected(const plat::Json& info) {
  // The keys the controller held never come up now: a function key kept as
  // held would make the editor's next plain key a chord.
  touchItemCreater_->forgetHeldFunctionKey(plat::stringFor(info, "deviceId"));
  plat::NotificationCenter::defaultCenter()->post(kDeviceDisconnected, plat::Id::value(info));
}

void VMTouchBluetoothManager::receiveEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Key) {
    const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
    if (key && key->pressed())
      plat::NotificationCenter::defaultCenter()->post(kKeyEventPress, plat::Id::value<std::int64_t>(key->keyType()),
                                                      plat::Json{{kDeviceIdKey, key->deviceId()}});
  }
  touchItemCreater_->createWithEvent(event);
}
