#pragma once
// The layout hand-over: the one road from the stored layouts to the running
// virtual device. The root object installs the block `updateConfigData` at
// launch; asked to send, the hand-over passes the current layout record and
// the output mode through it and tells its delegate (the editor shell) what
// it handed over.
//
// PLACEHOLDER: the layout store and the native-mode assignment it reads are
// not built yet, so `sendData` hands nothing over and logs so. The block, the
// delegate and `sendData` keep their final names and meaning; the loads and
// their states come with the layout store.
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

class VMDataManager : public plat::Object {
 public:
  // Layout record ({"info": ..., "data": layout dictionary}) and output mode.
  using UpdateConfigData = std::function<void(const plat::Json& record, VMGameKind dataType)>;

  VMDataManager();
  static std::shared_ptr<VMDataManager> sharedManager();

  const UpdateConfigData& updateConfigData() const { return updateConfigData_; }
  void setUpdateConfigData(UpdateConfigData block) { updateConfigData_ = std::move(block); }

  // Held weakly.
  std::shared_ptr<VMDataManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMDataManagerDelegate>& delegate) { delegate_ = delegate; }

  // Loads the current layout of the connected device kind and hands it over
  // for the current output mode.
  void sendData();

 private:
  UpdateConfigData updateConfigData_;
  std::weak_ptr<VMDataManagerDelegate> delegate_;
};
