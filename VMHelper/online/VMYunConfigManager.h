#pragma once
// Cloud backup of the user layouts, keyed by the advertising identifier.
//
// PLACEHOLDER: the online services are not built yet. A push does nothing and
// a pull answers "no cloud copy" (`lastPullCode` 0, no records), so the
// user-layout file stays the one source of user layouts. The names are final.
#include <cstdint>
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMYunConfigManager : public plat::Object {
 public:
  VMYunConfigManager() : plat::Object("VMYunConfigManager") {}
  static std::shared_ptr<VMYunConfigManager> shareManager();

  // Uploads a snapshot of the user layouts; the caller takes it on the main
  // queue so that later edits cannot change it under the upload.
  void pushToYun(const plat::Json& userDatas);
  // Synchronous: fills `yunDatas` and `lastPullCode` (1 when a cloud copy came).
  void pullToYun();

  std::int64_t lastPullCode() const { return lastPullCode_; }
  const plat::Json& yunDatas() const { return yunDatas_; }
  // How many pushes were asked for, for whoever looks.
  std::int64_t pushCount() const { return pushCount_; }

 private:
  std::int64_t lastPullCode_ = 0;
  plat::Json yunDatas_ = plat::Json::array();
  std::int64_t pushCount_ = 0;
};
