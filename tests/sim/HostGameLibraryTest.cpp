// The host game's side of loading a library: this suite does not link the
// real library, so it registers a stand-in under the library's image name.
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/runtime/Image.h"
#include "platform/ui/Application.h"
#include "sim/HostGame.h"
#include "support/WorldTest.h"

namespace {

struct Seen {
  std::vector<std::string> names;
  std::vector<std::unique_ptr<plat::ObserverToken>> tokens;
};

// The stand-in library watches the application's notifications from its load on.
void standInLoaded() {
  auto seen = plat::Process::current().singleton<Seen>();
  seen->names.push_back("loaded");
  seen->tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
      "", nullptr, [seen = seen.get()](const plat::Notification& n) {
        if (n.name.rfind("UIApplication", 0) == 0) seen->names.push_back(n.name);
      }));
}
const plat::ImageInitializerRegistration kStandIn(sim::kLibraryImage, &standInLoaded);

}  // namespace

class HostGameLibraryTest : public WorldTest {
 protected:
  sim::HostGame game{world};
  std::vector<std::string> seen() { return plat::Process::current().singleton<Seen>()->names; }
};

TEST_F(HostGameLibraryTest, TheLibraryLoadedBeforeTheLaunchSeesTheWholeLifeOfTheApp) {
  ASSERT_TRUE(game.loadLibrary());
  game.launch();
  game.enterBackground();
  game.enterForeground();

  EXPECT_EQ(seen(), (std::vector<std::string>{
                        "loaded",
                        plat::Application::kDidFinishLaunchingNotification,
                        plat::Application::kDidBecomeActiveNotification,
                        plat::Application::kWillResignActiveNotification,
                        plat::Application::kDidEnterBackgroundNotification,
                        plat::Application::kWillEnterForegroundNotification,
                        plat::Application::kDidBecomeActiveNotification,
                    }));
}

TEST_F(HostGameLibraryTest, TheLibraryLoadsOncePerProcess) {
  ASSERT_TRUE(game.loadLibrary());
  ASSERT_TRUE(game.loadLibrary());
  EXPECT_EQ(seen(), (std::vector<std::string>{"loaded"}));
  world.restartProcess();
  ASSERT_TRUE(game.loadLibrary());
  EXPECT_EQ(seen(), (std::vector<std::string>{"loaded"}));
}
