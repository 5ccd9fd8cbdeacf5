#pragma once
// The texts of the toasts on a window: each toast is a plain view of the
// window holding its text as a button's title (VMAlertView).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

inline std::vector<std::string> editorToastTexts(const plat::Window& window) {
  std::vector<std::string> texts;
  for (const auto& view : window.subviews()) {
    if (view->className() != "UIView") continue;
    for (const auto& sub : view->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(sub)) texts.push_back(button->currentTitle());
  }
  return texts;
}
