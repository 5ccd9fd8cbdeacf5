#include "platform/ui/Responder.h"

namespace plat {

void Responder::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
  if (auto* next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
  if (auto* next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
  if (auto* next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) {
  if (auto* next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace plat
