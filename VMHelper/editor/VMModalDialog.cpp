#include "VMHelper/editor/VMModalDialog.h"

#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/services/ModalContainer.h"

std::shared_ptr<plat::ModalContainer> showModalDialog(const std::shared_ptr<plat::View>& content, double cornerRadius) {
  auto container = std::make_shared<plat::ModalContainer>();
  container->setCloseOnTouchUpOutside(false);
  container->setContainerView(content);
  container->show(VMNoStateBarWindow::visibleTouchWindowOrFirst());
  // Unshown, the container and its content would hold each other for ever.
  if (!container->isShown()) {
    container->setContainerView(nullptr);
    return nullptr;
  }
  container->setDialogCornerRadius(cornerRadius);
  return container;
}
