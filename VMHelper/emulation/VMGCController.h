#pragma once
// The emulated MFi game controller that games reading controllers through the
// platform's GameController framework see in the MFi output mode. The class keeps
// the process-wide controllers list the hooks answer to the game.
//
// PLACEHOLDER: only the controllers list and the connection members are
// built (what the virtual device's output-mode switch needs). The profiles,
// the elements with their handlers, pause, discovery and `updateButton` come
// with the emulated controller itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

class VMGCController : public plat::Object {
 public:
  VMGCController();

  // A new controller (handle 1, player index -1), appended to the list. The
  // argument is not used.
  static std::shared_ptr<VMGCController> create(std::uint32_t handle);
  // The first controller of the list whose handle is 1, or null.
  static std::shared_ptr<VMGCController> find(std::uint32_t handle);
  // Removes every controller whose handle is 1.
  static void remove(std::uint32_t handle);
  // The controllers list of the process.
  static std::vector<std::shared_ptr<VMGCController>> controllers();

  std::uint32_t handle() const { return handle_; }
  std::int64_t playerIndex() const { return playerIndex_; }
  void setPlayerIndex(std::int64_t index) { playerIndex_ = index; }
  const std::string& vendorName() const { return vendorName_; }
  bool attachedToDevice() const { return false; }

 private:
  std::uint32_t handle_ = 0;
  std::int64_t playerIndex_ = 0;
  std::string vendorName_;
};
