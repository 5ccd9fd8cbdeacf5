#include "VMHelper/core/VMHelperUtils.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/foundation/Format.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SystemInfo.h"
#include "platform/runtime/Runtime.h"

namespace {

std::string modelNameFromTable();

// The model name is looked up through the method table, so that a patch
// script can correct a name the table gets wrong.
void registerUtils(plat::Process& process) {
  auto& rt = process.runtime();
  rt.registerClass("VMHelperUtils");
  rt.addMethod(
      "VMHelperUtils", "deviceModelName",
      plat::Imp::make(std::function<std::string(plat::Object*)>([](plat::Object*) { return modelNameFromTable(); })),
      plat::Side::Class);
}
const plat::ProcessStartHook kRegisterUtils(registerUtils);

using Model = std::pair<std::string_view, std::string_view>;

// machine identifier      marketing name
constexpr std::array kModels = {
    Model{"i386", "Simulator"},
    Model{"x86_64", "Simulator"},
    Model{"AirPods1,1", "AirPods"},
    Model{"AppleTV2,1", "Apple TV 2"},
    Model{"AppleTV3,1", "Apple TV 3"},
    Model{"AppleTV3,2", "Apple TV 3"},
    Model{"AppleTV5,3", "Apple TV 4"},
    Model{"AppleTV6,2", "Apple TV 4K"},
    Model{"Watch1,1", "Apple Watch 38mm"},
    Model{"Watch1,2", "Apple Watch 42mm"},
    Model{"Watch2,3", "Apple Watch Series 2 38mm"},
    Model{"Watch2,4", "Apple Watch Series 2 42mm"},
    Model{"Watch2,6", "Apple Watch Series 1 38mm"},
    Model{"Watch2,7", "Apple Watch Series 1 42mm"},
    Model{"Watch3,1", "Apple Watch Series 3 38mm"},
    Model{"Watch3,2", "Apple Watch Series 3 42mm"},
    Model{"Watch3,3", "Apple Watch Series 3 38mm"},
    Model{"Watch3,4", "Apple Watch Series 3 42mm"},
    Model{"AudioAccessory1,1", "HomePod"},
    Model{"iPad1,1", "iPad"},
    Model{"iPad2,1", "iPad 2"},
    Model{"iPad2,2", "iPad 2"},
    Model{"iPad2,3", "iPad 2"},
    Model{"iPad2,4", "iPad 2"},
    Model{"iPad2,5", "iPad Mini"},
    Model{"iPad2,6", "iPad Mini"},
    Model{"iPad2,7", "iPad Mini"},
    Model{"iPad3,1", "iPad 3"},
    Model{"iPad3,2", "iPad 3"},
    Model{"iPad3,3", "iPad 3"},
    Model{"iPad3,4", "iPad 4"},
    Model{"iPad3,5", "iPad 4"},
    Model{"iPad3,6", "iPad 4"},
    Model{"iPad4,1", "iPad Air"},
    Model{"iPad4,2", "iPad Air"},
    Model{"iPad4,3", "iPad Air"},
    Model{"iPad4,4", "iPad Mini 2"},
    Model{"iPad4,5", "iPad Mini 2"},
    Model{"iPad4,6", "iPad Mini 2"},
    Model{"iPad4,7", "iPad Mini 3"},
    Model{"iPad4,8", "iPad Mini 3"},
    Model{"iPad4,9", "iPad Mini 3"},
    Model{"iPad5,1", "iPad Mini 4"},
    Model{"iPad5,2", "iPad Mini 4"},
    Model{"iPad5,3", "iPad Air 2"},
    Model{"iPad5,4", "iPad Air 2"},
    Model{"iPad6,3", "iPad Pro 9.7"},
    Model{"iPad6,4", "iPad Pro 9.7"},
    Model{"iPad6,7", "iPad Pro 12.9"},
    Model{"iPad6,8", "iPad Pro 12.9"},
    Model{"iPad6,11", "iPad 5"},
    Model{"iPad6,12", "iPad 5"},
    Model{"iPad7,1", "iPad Pro 12.9 (2nd generation)"},
    Model{"iPad7,2", "iPad Pro 12.9 (2nd generation)"},
    Model{"iPad7,3", "iPad Pro 10.5"},
    Model{"iPad7,4", "iPad Pro 10.5"},
    Model{"iPhone1,1", "iPhone 2G"},
    Model{"iPhone1,2", "iPhone 3G"},
    Model{"iPhone2,1", "iPhone 3GS"},
    Model{"iPhone3,1", "iPhone 4"},
    Model{"iPhone3,2", "iPhone 4"},
    Model{"iPhone4,1", "iPhone 4S"},
    Model{"iPhone5,1", "iPhone 5"},
    Model{"iPhone5,2", "iPhone 5"},
    Model{"iPhone5,3", "iPhone 5c"},
    Model{"iPhone5,4", "iPhone 5c"},
    Model{"iPhone6,1", "iPhone 5s"},
    Model{"iPhone6,2", "iPhone 5s"},
    Model{"iPhone7,1", "iPhone 6 Plus"},
    Model{"iPhone7,2", "iPhone 6"},
    Model{"iPhone8,1", "iPhone 6s"},
    Model{"iPhone8,2", "iPhone 6s Plus"},
    Model{"iPhone8,4", "iPhone SE"},
    Model{"iPhone9,1", "iPhone 7"},
    Model{"iPhone9,2", "iPhone 7 Plus"},
    Model{"iPhone9,3", "iPhone 7"},
    Model{"iPhone9,4", "iPhone 7 Plus"},
    Model{"iPhone10,1", "iPhone 8"},
    Model{"iPhone10,2", "iPhone 8 Plus"},
    Model{"iPhone10,3", "iPhone X"},
    Model{"iPhone10,4", "iPhone 8"},
    Model{"iPhone10,5", "iPhone 8 Plus"},
    Model{"iPhone10,6", "iPhone X"},
    Model{"iPod1,1", "iPod Touch 1G"},
    Model{"iPod2,1", "iPod Touch 2G"},
    Model{"iPod3,1", "iPod Touch 3G"},
    Model{"iPod4,1", "iPod Touch 4G"},
    Model{"iPod5,1", "iPod Touch 5G"},
    Model{"iPod7,1", "iPod Touch 6G"},
};
static_assert(kModels.size() == 89);

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

VMHelperUtils::VMHelperUtils() : plat::Object("VMHelperUtils") {}

std::shared_ptr<VMHelperUtils> VMHelperUtils::sharedUtils() {
  return plat::Process::current().singleton<VMHelperUtils>();
}

std::string VMHelperUtils::version() const {
  if (!isInternational()) return kVersion;
  return plat::format("%@ %@", {kVersion, kRegion});
}

std::string VMHelperUtils::interAPI() const {
  const std::string_view region = kRegion;
  const auto name =
      (region == "th" || region == "kr") ? plat::setting::kInterApiBaseThKr : plat::setting::kInterApiBaseOther;
  return plat::Settings::shared()->text(name);
}

std::string VMHelperUtils::deviceOrgModeName() { return plat::SystemInfo::current()->machineIdentifier(); }

namespace {
std::string modelNameFromTable() {
  const std::string machine = VMHelperUtils::deviceOrgModeName();
  for (const auto& [identifier, name] : kModels)
    if (identifier == machine) return std::string(name);
  return machine;
}
}  // namespace

std::string VMHelperUtils::deviceModelName() {
  return plat::runtime().sendClass<std::string()>("VMHelperUtils", "deviceModelName");
}

bool VMHelperUtils::compareVersion(const std::string& version, const std::string& other) const {
  return std::lexicographical_compare(version.begin(), version.end(), other.begin(), other.end(), [](char a, char b) {
    return static_cast<unsigned char>(foldCase(a)) < static_cast<unsigned char>(foldCase(b));
  });
}
