// The editor reads whatever layout the store hands it: a player's old file, a
// server's default, a cloud copy. Any text that reads as JSON goes through
// the converter into editor items and back into a layout. Nothing may crash,
// the layout written must be complete, and what the editor writes must read
// back into items that write it unchanged, or an edit-free visit of the
// editor would change the player's layout.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  const auto reading = plat::readJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz layout");
  if (!reading.value) return 0;
  auto registry = VMTouchItemManager::sharedManager();
  registry->dataChangeToTouchItem(*reading.value);
  const plat::Json once = registry->touchItemChangeToData();
  const plat::Json sections = VMLayoutFormat::emptyLayout();
  for (const auto& [name, empty] : sections.items())
    if (!once.contains(name) || once[name].type() != empty.type()) {
      std::fprintf(stderr, "section %s missing or of the wrong shape\n", name.c_str());
      std::abort();
    }
  registry->dataChangeToTouchItem(plat::Json{{VMLayoutFormat::kData, once}});
  const plat::Json twice = registry->touchItemChangeToData();
  if (twice != once) {
    std::fprintf(stderr, "written once:\n%s\nwritten again:\n%s\n", once.dump().c_str(), twice.dump().c_str());
    std::abort();
  }
  registry->allTouchItem().clear();
  return 0;
}
