#pragma once
// The settings and state store every part of the library consults: the
// player's settings kept in the user defaults, the editor's window states, the
// host game's identity and the key-name table. Every settings write is
// synchronised at once, because the game may be killed at any moment; each
// setter answers whether the file now holds the value. On NO (the defaults
// refused it at their limit, or the file could not be written) the setting is
// as it was, so that a screen that says a change was made says it only when
// it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/core/VMGameType.h"
#include "platform/runtime/Object.h"

// The editor window's state. While it is loaded, input events go to the
// editor instead of the game.
enum class VMEditorLoadState : std::int64_t {
  Closed = 0,
  Opening = 1,
  Loaded = 2,
};
// The state of an editor screen that is simply shown or not (the settings
// screen, the item detail screen).
enum class VMScreenLoadState : std::int64_t {
  Closed = 0,
  Shown = 1,
};

// User-defaults key of the floating-ball flag.
inline constexpr const char* VMFloatingBallHide = "VMFloatingBallHide";

class VMTouchManager : public plat::Object {
 public:
  VMTouchManager();
  static std::shared_ptr<VMTouchManager> sharedManager();
  // The same, as a reference for the check on every controller event.
  static VMTouchManager& instance();

  // The host game's bundle identifier, without the re-signing prefix; fixed
  // after the first call.
  const std::string& bundleID() const;

  // Device kind "0".."5" the player chose in the editor; nullopt until chosen.
  std::optional<std::string> getUserSelectedKind() const;
  bool setUserSelectedKind(const std::string& kind);

  // Device kind ("0".."5") of the layout the layout store made current last,
  // from its usage record; "" before any.
  std::string lastDataKind() const;

  // Combination function key of the current device kind; -1 means none.
  std::int64_t getCombKey() const;
  bool setCombKey(std::int64_t key);

  // The output mode the host game allows, from its game type.
  VMGameKind gameRealKind() const;
  // The output mode the player chose; the allowed one until then, stored at
  // the first read.
  VMGameKind gameKind();
  bool setGameKind(VMGameKind kind);
  // The stored number itself.
  bool setGameKind(std::int64_t kind);

  // Proposed name of a new user layout, and the step to the next proposal.
  std::string getCustomDataName();
  bool customNameAddOne();

  bool isFirstLaunch() const;
  bool setDidLaunched();

  // Host-game tests for game-specific behaviour.
  bool isCF() const;
  bool isHYXD() const;
  bool isZJZ2() const;
  bool isXMJZ() const;
  bool isCJZC() const;
  bool isQJCJ() const;
  bool isGRSM() const;
  bool isWZRY() const;
  bool isXCPD() const;
  bool isWDSJ() const;
  // The advanced mouse settings may be shown.
  bool advanceEnableSet() const;
  // The mouse mode may be changed.
  bool canSetMouseMode() const;

  // Do-not-prompt-again flags of the editor's tips.
  bool alertNotPrompt(const std::string& key) const;
  bool setAlert(const std::string& key, bool notPrompt);

  bool setFloatingBallHide(bool hide);
  // Takes the hidden flag out of memory alone, for a run whose file cannot be
  // written: the ball shows until the next start.
  void forgetFloatingBallHide();
  bool floatingBallIsHide() const;
  bool setKeyViewVisible(bool visible);
  bool keyViewIsVisble() const;

  // Display names indexed by key id, 177 of them, a new array on every call.
  static std::vector<std::string> titles();
  // The display name of key id `keyId` (below kVMKeyIdCount): titles()[keyId]
  // without the others. Its text is kept as every text of the resource
  // bundle is (VMLocalizedString): once per source of the texts.
  static std::string title(std::size_t keyId);

  // Editor window.
  VMEditorLoadState touchViewLoadST() const { return touchViewLoadST_; }
  void setTouchViewLoadST(VMEditorLoadState state) { touchViewLoadST_ = state; }
  // Settings screen.
  VMScreenLoadState touchSettingViewLoadST() const { return touchSettingViewLoadST_; }
  void setTouchSettingViewLoadST(VMScreenLoadState state) { touchSettingViewLoadST_ = state; }
  // Item detail screen.
  VMScreenLoadState touchDetailSettingViewLoadST() const { return touchDetailSettingViewLoadST_; }
  void setTouchDetailSettingViewLoadST(VMScreenLoadState state) { touchDetailSettingViewLoadST_ = state; }
  bool touchSettingViewDidLoad() const { return touchSettingViewDidLoad_; }
  void setTouchSettingViewDidLoad(bool loaded) { touchSettingViewDidLoad_ = loaded; }
  // Run by the editor shell just before the editor window closes.
  const std::function<void()>& windowWillClosedBlock() const { return windowWillClosedBlock_; }
  void setWindowWillClosedBlock(std::function<void()> block) { windowWillClosedBlock_ = std::move(block); }
  // When the store was made, in seconds since 1970 on the world's clock.
  double startTime() const { return startTime_; }

  // Replaces the supported-game check as the source of the game type (tests
  // and tools that pin a game type); without one the check's answer counts.
  void setGameTypeSource(std::function<VMGameType()> source) { gameTypeSource_ = std::move(source); }

 private:
  static std::string origBundleID();
  VMGameType hostGameType() const;

  VMEditorLoadState touchViewLoadST_ = VMEditorLoadState::Closed;
  VMScreenLoadState touchSettingViewLoadST_ = VMScreenLoadState::Closed;
  VMScreenLoadState touchDetailSettingViewLoadST_ = VMScreenLoadState::Closed;
  bool touchSettingViewDidLoad_ = false;
  std::function<void()> windowWillClosedBlock_;
  double startTime_;
  std::function<VMGameType()> gameTypeSource_;

  // Layout loading asks for the identifier from a global queue.
  mutable std::once_flag bundleIDOnce_;
  mutable std::string bundleID_;
};
