#include "VMHelper/core/VMHelper.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/MFIControllerManager.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMFakeTouch/VMTouchCenter.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameTypeCheck.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/emulation/VMControllerHooks.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/online/VMHotFixManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Values.h"
#include "platform/runtime/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

namespace {

void registerRoot(plat::Process& process) { process.runtime().registerClass("VMHelper"); }
const plat::ProcessStartHook kRegisterRoot(registerRoot);

// The platform runs this when it loads the library into a process.
const plat::ImageInitializerRegistration kLoad(VMHelper::kImageName, &VMHelper::staticInitializer);

// Held together, any of these rows opens or closes the editor: each family of
// controllers has its own spare keys for it.
struct SettingWindowCombination {
  std::array<std::int64_t, 2> keys;
  std::size_t count;
};
// A flat table: every key event is checked against all of it.
constexpr std::array<SettingWindowCombination, 8> kSettingWindowCombinations = {{
    {{VMKeyStart, VMKeySelect}, 2},
    {{VMKeyMouseKeypadFirst, VMKeyMouseLeft}, 2},  // "M功能" and "M左键"
    {{48, 49}, 2},                                 // "R(Q1)" and "M(Q1)"
    {{66, 67}, 2},                                 // "F1" and "F2"
    {{VMKeyR1, VMKeyStart}, 2},
    {{77}, 1},                // "F12"
    {{VMKeyGW8Function}, 1},  // "LENOVOGW8_FUN"
    {{132, 120}, 2},          // "左Win" and "Z"
}};

// The keys that belong to some row: only their changes can change whether
// a row is held.
constexpr std::array<bool, kVMKeyIdCount> kSettingWindowKeys = [] {
  std::array<bool, kVMKeyIdCount> keys{};
  for (const auto& [combination, count] : kSettingWindowCombinations)
    for (std::size_t i = 0; i < count; ++i) keys[static_cast<std::size_t>(combination[i])] = true;
  return keys;
}();

// YES when every key of one combination is held, as `isHeld` tells.
template <typename IsHeld>
bool holdsACombination(IsHeld isHeld) {
  for (const auto& [keys, count] : kSettingWindowCombinations) {
    bool all = true;
    for (std::size_t i = 0; i < count && all; ++i) all = isHeld(keys[i]);
    if (all) return true;
  }
  return false;
}

}  // namespace

VMHelper::VMHelper() : plat::Object("VMHelper") {}

std::shared_ptr<VMHelper> VMHelper::sharedStore() {
  return plat::Process::current().singleton<VMHelper>([] {
    auto root = std::make_shared<VMHelper>();
    root->init();
    return root;
  });
}

void VMHelper::init() {
  switchLanguages();
  keyPressStates_.fill(false);
  plat::NotificationCenter::defaultCenter()->addObserver(shared_from_this(), &VMHelper::resetVirturlDevice,
                                                         kResetVirturlDevice);
}

void VMHelper::staticInitializer() {
  // Writes a crash cut short left their temporaries beside the files they
  // were to replace; nothing else ever removes them. The game keeps folders
  // of its own in the sandbox's folders, so only their tops are looked at;
  // the folders wholly the library's (the announcement pictures, the patch
  // scripts) are looked at through and through.
  using Reach = plat::files::Reach;
  const std::pair<std::filesystem::path, Reach> folders[] = {
      {plat::paths::caches(), Reach::Top},
      {plat::paths::documents(), Reach::Top},
      {plat::paths::library(), Reach::Top},
      {plat::paths::preferences(), Reach::Top},
      {plat::paths::caches() / "VMDownloadImages", Reach::Tree},
      {plat::paths::library() / "ScriptFix", Reach::Tree},
  };
  for (const auto& [folder, reach] : folders)
    if (const std::size_t removed = plat::files::removeLeftoverTemporaries(folder, reach))
      plat::log("VMHelper: removed %d files of unfinished writes from %@", {removed, folder.filename().string()});
  // The check also installs the game-controller hooks its game type needs.
  if (!VMGameTypeCheck::shareInstance()->gameValid()) return;
  // The device SDK's game-controller watcher, whoever makes it first, listens
  // under the names the hooks deliver the system's notifications to.
  const auto hooks = requestedControllerHooks();
  MFIControllerManager::setRepostsGameControllerNotifications(
      std::find(hooks.begin(), hooks.end(), "hookGCController") != hooks.end());
  plat::log("VMHelper Version is %@", {VMHelperUtils::kVersion});

  const std::string bundleId = VMBundle::getOrigBundleID();
  if (bundleId.find(kUnsupportedGame) != std::string::npos) {
    plat::mainQueue().after(kUnsupportedNoticeDelay, [] {
      auto alert = std::make_shared<plat::AlertView>(
          VMLocalizedString("提示"),
          VMLocalizedString("目前越狱助手暂不支持刺激战场，请从Velmora大厅下载刺激战场官方认证版本。"),
          std::vector<std::string>{VMLocalizedString("确认")});
      alert->show();
    });
    return;
  }

  auto root = sharedStore();
  root->stopCenterPlayer();

  // The key identifies the maker to the analytics service: a setting, never logged.
  const std::string appKey = plat::Settings::shared()->text(plat::setting::kAnalyticsAppKey);
  auto analytics = plat::Analytics::shared();
  if (appKey.empty())
    plat::logLine("VMHelper: analyticsAppKey is not set; usage analytics stay off");
  else if (analytics->configure(appKey, bundleId))
    analytics->start();

  VMHotFixManager::sharedManager()->downloadScriptAndRun();
  root->observeApplication();
}

void VMHelper::observeApplication() {
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  center->addObserver(self, &VMHelper::didFinishLanchApplication, kDidFinishLaunching);
  center->addObserver(self, &VMHelper::didBecomeActiveApp, plat::Application::kDidBecomeActiveNotification);
  center->addObserver(self, &VMHelper::willResignActiveApp, plat::Application::kWillResignActiveNotification);
  center->addObserver(self, &VMHelper::didBecomeForegroundApp, plat::Application::kWillEnterForegroundNotification);
  center->addObserver(self, &VMHelper::didEnterBackgroundApp, plat::Application::kDidEnterBackgroundNotification);
}

void VMHelper::didFinishLanchApplication(const plat::Notification& notification) {
  (void)notification;
  // The player holds a controller, not the screen: it must not dim or lock.
  plat::Application::sharedApplication()->setIdleTimerDisabled(true);
  VMTouchCenter::shareInstance();

  std::weak_ptr<VMHelper> weak = weak_from_this();
  VMDataManager::sharedManager()->setUpdateConfigData([weak](plat::Json record, VMGameKind dataType) {
    auto self = weak.lock();
    // A layout takes effect only once the editor has released the device.
    if (!self || self->device_) return;
    // Copying and compiling the record recurse once per level: one nested
    // without end would end the host game before anything could refuse it.
    if (plat::nestsDeeperThan(record, plat::limits::kMaxNesting)) {
      plat::logLine(plat::format("VMHelper: the layout handed over nests deeper than %ld levels; it is not taken",
                                 {static_cast<std::int64_t>(plat::limits::kMaxNesting)}));
      return;
    }
    // The record is the root's own now: the store's road moved it here, so
    // taking it copies nothing (the editor closing without a store layout
    // hands a copy of the root's own back). The same layout handed over
    // again keeps the record the root holds, which whoever shares it still
    // reads.
    if (!self->configData_ || !plat::sameValue(*self->configData_, record))
      self->configData_ = std::make_shared<const plat::Json>(std::move(record));
    self->dataType_ = dataType;
    self->initVirturlDevice();
  });

  VMTouchViewManager::sharedManager();
  auto sdk = VMGameControllerManager::sharedManager();
  sdk->startConnectController();
  sdk->setDelegate(shared_from_this());
}

void VMHelper::didBecomeActiveApp(const plat::Notification& notification) {
  (void)notification;
  stopCenterPlayer();
}

void VMHelper::willResignActiveApp(const plat::Notification& notification) { (void)notification; }

void VMHelper::didBecomeForegroundApp(const plat::Notification& notification) {
  (void)notification;
  VMGameControllerManager::sharedManager()->startConnectController();
  stopCenterPlayer();
}

void VMHelper::didEnterBackgroundApp(const plat::Notification& notification) {
  (void)notification;
  VMGameControllerManager::sharedManager()->stopScanAndDisConnectController();
}

void VMHelper::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Key) {
    const auto* key = event->as<VMKeyEvent>();
    // A key id outside the table has no pressed state and no slot anywhere.
    if (!key || !isVMKeyId(key->keyType())) return;
    const auto id = static_cast<std::size_t>(key->keyType());
    keyPressStates_[id] = key->pressed();
    heldKeysOf(key->deviceId()).set(id, key->pressed());
    // Every key event is checked; the table is read again only when one of
    // its keys changed.
    if (kSettingWindowKeys[id]) settingWindowKeysHeld_ = needOpenSettingWindow();
    if (settingWindowKeysHeld_) {
      VMTouchBluetoothManager::sharedManager()->receiveSelectAndStart();
      // The editor opens only once the ball shows; until then (and when this
      // event closed it) a key pressed before the combination would keep its
      // finger down for ever if its release were swallowed too.
      if (!key->pressed() && VMTouchManager::instance().touchViewLoadST() != VMEditorLoadState::Loaded)
        if (const auto device = device_) device->releaseHeldKey(event);
      return;
    }
  }
  if (VMTouchManager::instance().touchViewLoadST() == VMEditorLoadState::Loaded) {
    VMTouchBluetoothManager::sharedManager()->receiveEvent(event);
    return;
  }
  // Held for the call: the device may be replaced while an action reacts.
  if (const auto device = device_) device->setVMEvent(event);
}

bool VMHelper::needOpenSettingWindow() const {
  return holdsACombination([this](auto key) { return keyPressStates_[static_cast<std::size_t>(key)]; });
}

bool VMHelper::holdsSettingWindowCombination(std::span<const std::int64_t> held) {
  return holdsACombination([held](auto key) { return std::find(held.begin(), held.end(), key) != held.end(); });
}

void VMHelper::didControllerConnected(const plat::Json& info) {
  VMTouchBluetoothManager::sharedManager()->receiveControllerConnected(info);
  if (const auto device = device_) device->refreshData();
}

std::bitset<kVMKeyIdCount>& VMHelper::heldKeysOf(const std::string& deviceId) {
  for (auto& [holder, keys] : heldKeys_)
    if (holder == deviceId) return keys;
  return heldKeys_.emplace_back(deviceId, std::bitset<kVMKeyIdCount>{}).second;
}

void VMHelper::didControllerDisconnected(const plat::Json& info) {
  // The keys the controller held never come up now: kept as held, a
  // settings-window key would open the editor at the next key of its row.
  // Those another controller still holds stay held.
  const std::string leaving = plat::stringFor(info, "deviceId");
  std::bitset<kVMKeyIdCount> stillHeld;
  for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
    if (VMEvent::pressGoesWith(it->first, leaving)) {
      it = heldKeys_.erase(it);
    } else {
      stillHeld |= it->second;
      ++it;
    }
  }
  for (std::size_t id = 0; id < keyPressStates_.size(); ++id)
    if (!stillHeld.test(id)) keyPressStates_[id] = false;
  settingWindowKeysHeld_ = needOpenSettingWindow();
  VMTouchBluetoothManager::sharedManager()->receiveControllerDisconnected(info);
  if (const auto device = device_) {
    device->forgetHeldKeys(stillHeld);
    device->refreshData();
  }
}

void VMHelper::releaseUnreleasedActions(const std::shared_ptr<VMVirturlDevice>& device) {
  if (!device) return;
  for (const auto& action : *device->allAction())
    if (!action->isReleased()) action->releseSelf();
}

const plat::Json& VMHelper::configData() const {
  static const plat::Json kNone;
  return configData_ ? *configData_ : kNone;
}

void VMHelper::initVirturlDevice() {
  // Two resets close together each build a device; the one replaced here may
  // already hold fingers or run timers that nothing else would stop.
  releaseUnreleasedActions(device_);
  auto device = std::make_shared<VMVirturlDevice>();
  device_ = device;
  device->updateAction(configData_, dataType_);
}

void VMHelper::releaseTouch(std::function<void()> completion) {
  if (const auto device = device_) device->releaseAllAction();
  VMTouchCenter::shareInstance()->releaseAllTouch();
  plat::globalQueue().async([self = shared_from_this(), completion = std::move(completion)]() mutable {
    self->waitForReleasedTouches(1, std::move(completion));
  });
}

void VMHelper::waitForReleasedTouches(int poll, std::function<void()> completion) {
  if (VMTouchCenter::shareInstance()->isAllTouchReleased()) {
    finishRelease(std::move(completion));
    return;
  }
  // After the last check the wait still sleeps once before it gives up.
  plat::globalQueue().after(kReleasePollInterval,
                            [self = shared_from_this(), poll, completion = std::move(completion)]() mutable {
                              if (poll < kReleasePolls)
                                self->waitForReleasedTouches(poll + 1, std::move(completion));
                              else
                                self->finishRelease(std::move(completion));
                            });
}

void VMHelper::finishRelease(std::function<void()> completion) {
  // The device is dropped on the main queue, where events are routed through
  // it, and only then is the caller told.
  plat::mainQueue().async([self = shared_from_this(), completion = std::move(completion)]() mutable {
    // A controller that came or went during the wait recompiled the device:
    // its new actions may hold fingers by now, which nothing would lift.
    releaseUnreleasedActions(self->device_);
    self->device_.reset();
    if (completion) plat::globalQueue().async(std::move(completion));
  });
}

void VMHelper::resetVirturlDevice(const plat::Notification& notification) {
  (void)notification;
  // The order arrives while an action is being routed: release afterwards.
  plat::mainQueue().async([self = shared_from_this()] {
    std::weak_ptr<VMHelper> weak = self;
    self->releaseTouch([weak] {
      plat::mainQueue().async([weak] {
        auto root = weak.lock();
        // The editor opened meanwhile (the reset key let go in the report
        // that completed a settings-window combination): its close hands the
        // layout over, which a device built now would refuse, and the game
        // would go on with the layout from before the editor.
        if (!root || VMTouchManager::instance().touchViewLoadST() != VMEditorLoadState::Closed) return;
        root->initVirturlDevice();
      });
    });
  });
}

void VMHelper::stopCenterPlayer() {
  const std::int64_t port = plat::Settings::shared()->integer(plat::setting::kCompanionPort, kCompanionPort);
  if (port <= 0 || port > 65535) {
    plat::logLine("VMHelper: companionPort is not a port number; the companion app is not told");
    return;
  }
  plat::URLRequest request(plat::format("http://127.0.0.1:%d?a=closeApp", {port}),
                           plat::URLRequestCachePolicy::ReloadRevalidatingCacheData, kCompanionTimeout);
  // Nobody may be listening: the answer and any failure are dropped.
  plat::URLSession::sharedSession()->dataTaskWithRequest(std::move(request))->resume();
}

void VMHelper::switchLanguages() { VMBundle::setLanguage(std::string("zh-Hans")); }
