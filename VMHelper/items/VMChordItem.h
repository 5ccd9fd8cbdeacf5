#pragma once
// The chord that every combination kind keeps ("keys" of its
// "combinedKeysConfig" entry): its key is the item's key (an empty chord
// leaves the item without one, for the player to give it); written back as a
// list whatever the panels left in it. `Base` is the item class the kind
// grows from.
#include <string>
#include <utility>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMCombineKeys.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"

template <class Base>
class VMChordItem : public Base {
 public:
  // [function key marker, key], held by the item.
  plat::Json& cbKeys() { return cbKeys_; }
  const plat::Json& cbKeys() const { return cbKeys_; }
  void setCbKeys(plat::Json keys) { cbKeys_ = std::move(keys); }

 protected:
  using Base::Base;

  void clearChord() { cbKeys_ = plat::Json::array(); }
  // The chord of the parameters, as the layout holds it.
  void readChord(const plat::Json& parameters) {
    const plat::Json& keys = plat::valueRefFor(parameters, VMLayoutFormat::kKeys);
    if (keys.is_array()) cbKeys_ = keys;
  }
  // The chord's key as the item's key, and the comment.
  void readChordKeyAndDetail(const plat::Json& parameters) {
    Base::readKeyAndDetail(VMCombineKeys::keyOf(cbKeys_), parameters);
  }
  // A new item's chord on `touchID`, which is also its key.
  void placeChord(const std::string& touchID) {
    cbKeys_ = VMCombineKeys::chordFor(touchID);
    Base::setKey(touchID);
  }
  void writeChord(plat::Json& parameters) const {
    parameters["keys"] = cbKeys_.is_array() ? cbKeys_ : plat::Json::array();
  }

 private:
  plat::Json cbKeys_ = plat::Json::array();
};
