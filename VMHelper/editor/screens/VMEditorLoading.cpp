#include "VMHelper/editor/screens/VMEditorLoading.h"

#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMTouchManager.h"
#include "platform/foundation/Dispatch.h"

void VMReleaseMappingThenLoad(std::function<void()> loaded, VMEditorWait wait) {
  auto finish = [loaded = std::move(loaded)] {
    plat::mainQueue().async([loaded] {
      auto store = VMTouchManager::sharedManager();
      // Closed meanwhile: the close has the last word.
      if (store->touchViewLoadST() == VMEditorLoadState::Closed) return;
      if (loaded) loaded();
      store->setTouchViewLoadST(VMEditorLoadState::Loaded);
    });
  };
  VMHelper::sharedStore()->releaseTouch([finish = std::move(finish), wait = std::move(wait)] {
    if (!wait) return finish();
    plat::globalQueue().async([finish, wait] { wait(finish); });
  });
}
