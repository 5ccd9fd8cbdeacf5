#pragma once
// What an editor screen's load means to the rest of the library: from the
// opening on, events go to the editor, so a key held at that moment would
// never see its release. The running mapping is released first, and only
// then does the editor count as loaded (`touchViewLoadST` 2).
#include <functional>

// A screen's wait for its data, on a global queue once the release has
// ended: it calls `ready` (from any queue) when the data is there.
using VMEditorWait = std::function<void(std::function<void()> ready)>;

// Releases every action and synthesized touch; then, after the screen's wait
// if it has one, on the main queue and unless the editor closed meanwhile,
// runs `loaded` and marks the editor loaded.
void VMReleaseMappingThenLoad(std::function<void()> loaded, VMEditorWait wait = {});
