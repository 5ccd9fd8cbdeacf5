#pragma once
// An object of the responder chain: views, their view controllers, windows
// and the application. A touch phase a responder does not handle goes on to
// its next responder, so a subclass that overrides one calls the inherited
// method for what it leaves to the chain.
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace plat {

class Event;
class Touch;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Responder : public Object {
 public:
  using Object::Object;

  // The next object of the chain; valid while the tree it belongs to lives.
  virtual Responder* nextResponder() const { return nullptr; }

  // The first responder takes the keyboard's typing. Only views that say
  // they can become it do; becoming and resigning answer whether it happened.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }

  virtual void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event);
  virtual void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event);
  virtual void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event);
  virtual void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event);

  // Sent to every object a nib made, once all of the nib is connected.
  virtual void awakeFromNib() {}
};

}  // namespace plat
