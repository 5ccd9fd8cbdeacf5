#include "sim/devices/BrandModels.h"

#include <algorithm>

namespace sim {

namespace {

using Type = VMBLEDeviceType;

constexpr BrandModel kBrandModels[] = {
    {GamepadModel::W5, "W5", "first-generation gamepad", "Velmora W5LE", Type::FirstGeneration, "Velmora W5",
     "Velmora W5LE"},
    {GamepadModel::Vex, "Vex", "first-generation gamepad", "Velmora VexLE", Type::FirstGeneration, "Velmora Vex",
     "Velmora VexLE"},
    {GamepadModel::NVex, "NVex", "first-generation gamepad", "VelmoranVexLE", Type::FirstGeneration, "Velmora nVex",
     "VelmoranVexLE2468AC"},
    {GamepadModel::Opal, "Opal", "first-generation gamepad", "VelmoraOpalLE", Type::FirstGeneration, "Velmora Opal",
     "VelmoraOpalLE2468AC"},
    {GamepadModel::NVex2, "NVex2", "TI-generation gamepad", "VM Nvex2", Type::TIChip},
    {GamepadModel::Dusk, "Dusk", "TI-generation gamepad with a touch pad", "VM Dusk", Type::TIChip},
    {GamepadModel::Fern, "Fern", "one-hand gamepad", "VM Fern", Type::FernWisp},
    {GamepadModel::Wisp, "Wisp", "one-hand gamepad", "VM Wisp", Type::FernWisp},
    {KeyboardMouseModel::Brio, "Brio", "keyboard/mouse converter", "VM Brio 3a", Type::TIChip},
    {KeyboardMouseModel::Lark1, "Lark1", "one-hand keyboard with mouse", "VM Lark1", Type::TIChip},
    {KeyboardMouseModel::Q1, "Q1", "mouse with keypad", "Velmora Q1", Type::FirstGeneration, "Velmora Q1",
     "Velmora Q1LE2468AC"},
};

template <class Model>
const BrandModel& rowOfDevice(Model model) {
  return *std::find_if(std::begin(kBrandModels), std::end(kBrandModels), [&](const BrandModel& row) {
    const auto* device = std::get_if<Model>(&row.device);
    return device && *device == model;
  });
}

}  // namespace

std::span<const BrandModel> brandModels() { return kBrandModels; }

const BrandModel& brandModel(GamepadModel model) { return rowOfDevice(model); }

const BrandModel& brandModel(KeyboardMouseModel model) { return rowOfDevice(model); }

const BrandModel* brandModelAdvertisedAs(std::string_view name) {
  const auto it = std::find_if(std::begin(kBrandModels), std::end(kBrandModels),
                               [&](const BrandModel& row) { return name.starts_with(row.advertisedName); });
  return it == std::end(kBrandModels) ? nullptr : &*it;
}

}  // namespace sim
