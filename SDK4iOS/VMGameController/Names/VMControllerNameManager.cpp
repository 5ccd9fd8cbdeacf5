#include "SDK4iOS/VMGameController/Names/VMControllerNameManager.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "SDK4iOS/VMGameController/Utils/AsciiCase.h"

namespace {
using Texts = std::span<const std::string_view>;

// Tested in this order; the first match decides.
constexpr std::string_view kTrueBLE[] = {"Velmora W5LE", "Velmora VexLE", "VelmoranVexLE", "Velmora Q1", "Velmora Q2",
                                         "Velmora Z1",   "VM BOOT",       "VelmoraOpalLE", "GKVex",      "Lenovo"};
constexpr std::string_view kHIDModels[] = {"W5", "Vex", "Q1", "Q2", "Opal"};
constexpr std::string_view kSystemBrand[] = {"VM Nvex2", "VM BOOT", "VM Brio", "VM Brio2", "VM Dusk",
                                             "VM Lark1", "RQT Q1",  "RQT Q3",  "VM Fern",  "VM Wisp"};
constexpr std::string_view kSubor[] = {"SUBOR X6", "SUBOR X8"};
constexpr std::string_view kGamepad[] = {"Velmora W5LE",  "Velmora VexLE", "VelmoranVexLE", "Velmora Z1",
                                         "VelmoraOpalLE", "Lenovo",        "VM Nvex2",      "VM Fern",
                                         "VM Wisp",       "VM Dusk"};
constexpr std::string_view kMouse[] = {"Velmora Q1", "Velmora Q2", "RQT Q1",  "RQT Q3",
                                       "VM Brio",    "VM Brio2",   "VM Lark1"};

bool containsExact(std::string_view name, std::string_view text) { return name.find(text) != std::string_view::npos; }

bool containsAnyCase(std::string_view name, std::string_view text) {
  return vmLowercased(name).find(vmLowercased(text)) != std::string::npos;
}

bool anyExact(std::string_view name, Texts texts) {
  return std::any_of(texts.begin(), texts.end(), [&](std::string_view t) { return containsExact(name, t); });
}

bool anyAnyCase(std::string_view name, Texts texts) {
  return std::any_of(texts.begin(), texts.end(), [&](std::string_view t) { return containsAnyCase(name, t); });
}
}  // namespace

bool VMControllerNameManager::isTrueBLEDeviceWithName(const Name& name) { return name && anyAnyCase(*name, kTrueBLE); }

bool VMControllerNameManager::isTrueHIDDeviceWithName(const Name& name) {
  if (!name) return true;
  return containsExact(*name, "Velmora ") && anyExact(*name, kHIDModels);
}

VMSystemBLEDeviceType VMControllerNameManager::systemBLEDeviceTypeWithName(const Name& name) {
  using Type = VMSystemBLEDeviceType;
  if (!name) return Type::Brand;
  if (anyAnyCase(*name, kSystemBrand)) return Type::Brand;
  if (containsExact(*name, "Lenovo")) return Type::Lenovo;
  if (containsExact(*name, "GKVex")) return Type::GK;
  if (anyExact(*name, kSubor)) return Type::SUBOR;
  return Type::Other;
}

bool VMControllerNameManager::isGamepadWithName(const Name& name) {
  if (!name) return true;
  return anyAnyCase(*name, kGamepad);
}

bool VMControllerNameManager::isMouseWithName(const Name& name) { return name && anyAnyCase(*name, kMouse); }

bool VMControllerNameManager::isGKDeviceWithName(const Name& name) { return name && containsAnyCase(*name, "GKVex"); }

bool VMControllerNameManager::isNGBLEDeviceWithName(const Name& name) { return name && anyAnyCase(*name, kSubor); }
