#pragma once
// One layout entry as the action kind it names reads it: the entry's
// parameters (the member named after its kind) and what the compiler knows of
// its place. A kind that cannot make an action of the entry refuses it with
// the reason; the compiler logs the reason with the entry's place and goes on
// with the next entry.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/Json.h"

class VMAction;

class VMLayoutEntry {
 public:
  explicit VMLayoutEntry(plat::Json parameters, std::int64_t keyId = -1)
      : parameters_(std::move(parameters)), keyId_(keyId) {}

  // A dictionary, or null when the entry has none: then every parameter
  // reads as zero.
  const plat::Json& parameters() const { return parameters_; }
  // For combination keys, the key pressed with the function key, whose slot
  // the action goes to; -1 elsewhere.
  std::int64_t keyId() const { return keyId_; }

  // Answers no action and keeps the reason ("\"down\" holds no point").
  std::shared_ptr<VMAction> refuse(std::string reason) {
    refusal_ = std::move(reason);
    return nullptr;
  }
  const std::string& refusal() const { return refusal_; }

 private:
  plat::Json parameters_;
  std::int64_t keyId_;
  std::string refusal_;
};
