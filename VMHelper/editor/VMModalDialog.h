#pragma once
// The library's popups over the game (the announcement dialog, the web page
// popup) sit in the modal dialog container as the modal alert does: over the
// visible editor window, else the application's first window, with no
// buttons of the container's own and no closing by a tap beside them.
#include <memory>

namespace plat {
class ModalContainer;
class View;
}  // namespace plat

// Shows `content` in a new container, its dialog and content rounded by
// `cornerRadius`; answers the container, which holds the content while shown,
// or nothing when no window could take it.
std::shared_ptr<plat::ModalContainer> showModalDialog(const std::shared_ptr<plat::View>& content, double cornerRadius);
