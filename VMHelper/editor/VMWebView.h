#pragma once
// The web page popup: half the longer screen side of page and a column of
// buttons at its right (VMWebNavigator), the shorter side high, on a dark
// ground, in the modal dialog container. Pages show as their text here: no
// web engine lays them out. No road of the library opens it yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class VMWebNavigator;
namespace plat {
class Control;
class ModalContainer;
}  // namespace plat

class VMWebView : public plat::View {
 public:
  using CloseBlock = std::function<void(std::int64_t)>;
  static constexpr plat::Color kGround = plat::Color::rgb(37, 37, 37);
  static constexpr double kBarHeight = 10;
  static constexpr double kCornerRadius = 5;

  VMWebView();
  // Builds the popup for the main screen's size.
  static std::shared_ptr<VMWebView> initWebView();

  // Opens the popup and loads the address.
  void show(const std::string& url);
  // Calls the close block with 0, then closes the popup and drops the block.
  void closeButtonClicked(plat::Control& sender);

  const CloseBlock& closeBlock() const { return closeBlock_; }
  void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }
  const std::shared_ptr<VMWebNavigator>& navigator() const { return navigator_; }
  std::shared_ptr<plat::ModalContainer> dialogContainer() const { return dialogContainer_.lock(); }

 private:
  void build();

  CloseBlock closeBlock_;
  std::shared_ptr<VMWebNavigator> navigator_;
  // Only looked at: the container holds the view while shown, and a view
  // still shown when its window goes is freed with the window.
  std::weak_ptr<plat::ModalContainer> dialogContainer_;
};
