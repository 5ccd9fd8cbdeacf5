#pragma once
// The layout hand-over: the one road from the stored layouts to the running
// virtual device. The root object installs the block `updateConfigData` at
// launch; asked to send, the hand-over passes the current layout record and
// the output mode through it and tells its delegate (the editor shell) what
// it handed over. In the native output modes it hands over the native-mode
// key assignment's layout (VMMFIItemManager) instead of the stored layout.
#include <cstdint>
#include <functional>
#include <memory>

#include "VMHelper/core/VMGameKind.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMDataManagerDelegate {
 public:
  virtual ~VMDataManagerDelegate() = default;
  // The layout record handed over, as the store gave it.
  virtual void touchDataDidSend(const plat::Json& record) { (void)record; }
  // The native-mode assignment was handed over.
  virtual void nativeDataDidSend() {}
};

class VMDataManager : public plat::Object, public std::enable_shared_from_this<VMDataManager> {
 public:
  // Layout record ({"info": ..., "data": layout dictionary}) and output mode.
  // The record is the receiver's: the hand-over moves in the one it made.
  using UpdateConfigData = std::function<void(plat::Json record, VMGameKind dataType)>;

  VMDataManager();
  static std::shared_ptr<VMDataManager> sharedManager();

  const UpdateConfigData& updateConfigData() const { return updateConfigData_; }
  void setUpdateConfigData(UpdateConfigData block) { updateConfigData_ = std::move(block); }

  // Held weakly.
  std::shared_ptr<VMDataManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMDataManagerDelegate>& delegate) { delegate_ = delegate; }

  // Load states: touch 0 idle, 1 loading, 2 loaded; native the same and 3
  // when there is no native assignment.
  static constexpr std::int64_t kNoNativeData = 3;

  // Loads the current layout of the connected device kind and the native
  // assignment, and hands over the one of the current output mode.
  void sendData();
  // Waits (through the store) for a controller and the layout lists; hands
  // the layout over when the output mode at the start was touches.
  void loadTouchData();
  void loadNTData();
  // One hand-over for the output mode now.
  void sendTouchLoop();

  std::int64_t touchDataLoadST() const { return touchDataLoadST_; }
  std::int64_t nativeDataLoadST() const { return nativeDataLoadST_; }

 private:
  UpdateConfigData updateConfigData_;
  std::int64_t touchDataLoadST_ = 0;
  std::int64_t nativeDataLoadST_ = 0;
  std::weak_ptr<VMDataManagerDelegate> delegate_;
};
