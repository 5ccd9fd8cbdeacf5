// Nib descriptions come with the resource bundle, which a player or a patch
// can replace. Any text either loads whole, with every view in its tree and
// every outlet and action connected, or is an error naming the description:
// nothing may crash, overflow the stack or leave an owner half connected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "platform/ui/Control.h"
#include "platform/ui/Nib.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  auto owner = std::make_shared<plat::ViewController>();
  const auto loading =
      plat::Nib::loadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.nib.json", nullptr, owner);
  if (loading.error) {
    if (!loading.topLevelObjects.empty() || owner->isViewLoaded()) std::abort();
    return 0;
  }
  for (const auto& object : loading.topLevelObjects) {
    auto view = std::dynamic_pointer_cast<plat::View>(object);
    if (!view) continue;
    view->layoutIfNeeded();
    // Every connected action must find its target or nobody, never freed memory.
    view->walk([](plat::View& v) {
      if (auto* control = dynamic_cast<plat::Control*>(&v))
        control->sendActionsForControlEvents(plat::ControlEventAllEvents);
    });
  }
  return 0;
}
