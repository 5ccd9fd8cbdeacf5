#pragma once
// The layout store. For now it holds only the usage record, which the settings
// store reads for the device kind of the layout made current last; the layout
// lists, their loading and the current-layout choice are still to come.
#include <memory>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchDataManager : public plat::Object {
 public:
  VMTouchDataManager();
  static std::shared_ptr<VMTouchDataManager> sharedManager();

  // The usage record: "lastKind" and, per device kind, the "name" and "type"
  // of the layout last made current. Null until a first layout is made current.
  const plat::Json& dataRecord() const { return dataRecord_; }
  void setDataRecord(plat::Json record) { dataRecord_ = std::move(record); }

 private:
  plat::Json dataRecord_;
};
