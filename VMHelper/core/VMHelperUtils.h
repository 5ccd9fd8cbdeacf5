#pragma once
// Build facts of the library (version text, edition, region), the
// international API base, the phone's model name and the version comparison.
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

class VMHelperUtils : public plat::Object {
 public:
  static constexpr const char* kVersion = "3.156";
  // This build uses the domestic servers.
  static constexpr bool kIsInternational = false;
  // Used only by the international edition.
  static constexpr const char* kRegion = "th";

  VMHelperUtils();
  static std::shared_ptr<VMHelperUtils> sharedUtils();

  // "3.156"; in the international edition "3.156 th".
  std::string version() const;
  bool isInternational() const { return kIsInternational; }
  // The international API base for the region (settings "interApiBaseThKr"
  // for "th" and "kr", "interApiBaseOther" for any other); "" when unset.
  std::string interAPI() const;

  // The device's machine identifier ("iPhone10,3").
  static std::string deviceOrgModeName();
  // Its marketing name ("iPhone X"); an identifier the table does not know is answered unchanged.
  // Sent through the method table (class method "deviceModelName"): patches may replace it.
  static std::string deviceModelName();

  // compareVersion:isLessThan: YES when `version` orders before `other` as
  // text, ignoring case. No numeric reading of the parts: "3.10" is before "3.9".
  bool compareVersion(const std::string& version, const std::string& other) const;
};
