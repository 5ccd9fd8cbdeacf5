#pragma once
// The slow and run keys that the movement stick and the d-pad share: hold
// and lock keys for slow and run and an auto-run key ("-1": no key), with
// their factors, read and written under the same names in both entries. The
// d-pad keeps its factors in single precision, the stick in double, so the
// factor type is a parameter; `Base` is the item class the kind grows from.
//
// The factors are read by each kind: an absent one reads differently in the
// two entries.
#include <string>
#include <utility>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Json.h"

template <class Base, class Real>
class VMMoveKeysItem : public Base {
 public:
  const std::string& slowSetp1() const { return slowSetp1_; }
  void setSlowSetp1(std::string key) { slowSetp1_ = std::move(key); }
  const std::string& slowSetp2() const { return slowSetp2_; }
  void setSlowSetp2(std::string key) { slowSetp2_ = std::move(key); }
  Real slowFactor() const { return slowFactor_; }
  void setSlowFactor(Real factor) { slowFactor_ = factor; }
  const std::string& runSetp1() const { return runSetp1_; }
  void setRunSetp1(std::string key) { runSetp1_ = std::move(key); }
  const std::string& runSetp2() const { return runSetp2_; }
  void setRunSetp2(std::string key) { runSetp2_ = std::move(key); }
  const std::string& runSetp3() const { return runSetp3_; }
  void setRunSetp3(std::string key) { runSetp3_ = std::move(key); }
  Real runFactor() const { return runFactor_; }
  void setRunFactor(Real factor) { runFactor_ = factor; }

 protected:
  using Base::Base;

  // No keys; slow at a tenth, run at full speed.
  void setMoveKeyDefaults() {
    slowSetp1_ = slowSetp2_ = VMLayoutFormat::kNoKey;
    slowFactor_ = static_cast<Real>(0.1);
    runSetp1_ = runSetp2_ = runSetp3_ = VMLayoutFormat::kNoKey;
    runFactor_ = static_cast<Real>(1.0);
  }

  // The five keys of the parameters; a missing one is no key.
  void readMoveKeys(const plat::Json& parameters) {
    slowSetp1_ = Base::keyIdText(parameters, "slowModeKeyId", -1);
    slowSetp2_ = Base::keyIdText(parameters, "lockSlowModeKeyId", -1);
    runSetp1_ = Base::keyIdText(parameters, "runModeKeyId", -1);
    runSetp2_ = Base::keyIdText(parameters, "lockRunModeKeyId", -1);
    runSetp3_ = Base::keyIdText(parameters, "autoRunKeyId", -1);
  }

  // The keys and factors in the entry's order.
  void writeMoveKeys(plat::Json& parameters) const {
    parameters["slowModeKeyId"] = slowSetp1_;
    parameters["lockSlowModeKeyId"] = slowSetp2_;
    parameters["slowFactor"] = slowFactor_;
    parameters["runModeKeyId"] = runSetp1_;
    parameters["lockRunModeKeyId"] = runSetp2_;
    parameters["autoRunKeyId"] = runSetp3_;
    parameters["runFactor"] = runFactor_;
  }

 private:
  std::string slowSetp1_;
  std::string slowSetp2_;
  Real slowFactor_ = 0;
  std::string runSetp1_;
  std::string runSetp2_;
  std::string runSetp3_;
  Real runFactor_ = 0;
};
