#pragma once
// An 812 x 375 phone in landscape: the game's window in a green of its own,
// and the editor window over it, where the library's popups attach.
#include <memory>

#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/ui/Window.h"

struct EditorOverGame {
  EditorOverGame() {
    game->setBackgroundColor(plat::Color::rgb(58, 96, 64));
    game->makeKeyAndVisible();
    editor->setIsTouchWindow(true);
    editor->setWindowLevel(plat::kWindowLevelStatusBar);
    editor->makeKeyAndVisible();
  }

  std::shared_ptr<plat::Window> game = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 812, 375));
  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(plat::Rect::make(0, 0, 812, 375));
};
