#include "platform/services/Pasteboard.h"

#include "platform/foundation/World.h"

namespace plat {

std::shared_ptr<Pasteboard> Pasteboard::generalPasteboard() { return World::current().ensureAttachment<Pasteboard>(); }

void Pasteboard::setString(std::string text) {
  string_ = std::move(text);
  ++changeCount_;
}

void Pasteboard::clear() {
  if (!string_) return;
  string_.reset();
  ++changeCount_;
}

}  // namespace plat
