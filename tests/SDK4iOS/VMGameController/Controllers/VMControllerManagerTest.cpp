// The registry against simulated pads: which model each advertised name
// makes, what the facade is told, and models leaving on disconnection.
#include <memory>
#include <string>
#include <vector>

#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "platform/gc/GCController.h"

using Texts = std::vector<std::string>;

namespace {

class FacadeLog : public VMControllerManagerDelegate {
 public:
  Texts log;
  void VMControllerDidCreated(const plat::Json& info) override {
    log.push_back("created " + info["controllerName"].get<std::string>() + " " + info["brand"].get<std::string>() +
                  " " + info["connectType"].get<std::string>());
  }
  void VMControllerDidRemoved(const plat::Json& info) override {
    log.push_back("removed " + info["controllerName"].get<std::string>());
  }
  // Device information is logged only when asked: the first generation
  // reports it with every connection.
  bool logsInfo = false;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& c) override {
    if (logsInfo) log.push_back("info " + c->controllerName());
  }
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>&) override {
    log.push_back("fail " + std::to_string(code));
  }
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (const auto* key = event->as<VMKeyEvent>()) log.push_back("key " + std::to_string(key->keyType()));
  }
};

Texts listedClasses(const VMControllerManager& registry) {
  Texts out;
  for (const auto& model : registry.connectedVMBLEControllers()) out.push_back(model->className());
  return out;
}

}  // namespace

class VMControllerManagerTest : public FramedDeviceFixture {
 protected:
  void SetUp() override {
    FramedDeviceFixture::SetUp();
    registry = VMControllerManager::sharedStore();
    registry->setDelegate(facade);
  }

  std::shared_ptr<VMControllerManager> registry;
  std::shared_ptr<FacadeLog> facade = std::make_shared<FacadeLog>();
};

TEST_F(VMControllerManagerTest, EachAdvertisedNameMakesItsModels) {
  struct Case {
    std::string name;
    Texts classes;
    VMBLEDeviceType type = VMBLEDeviceType::FirstGeneration;
  };
  const std::vector<Case> cases = {
      {"Velmora W5LE", {"VelmoraW5"}},
      {"Velmora VexLE", {"VelmoraVex"}},
      {"Velmora Z1 pad", {"VelmoraVex"}},
      {"VelmoranVexLE", {"VelmoraNVex"}},
      {"VelmoraOpalLE", {"VelmoraOpal"}},
      // Tests ignore case, and every matching row makes its model.
      {"Velmora Z1 velmoraopalle", {"VelmoraVex", "VelmoraOpal"}},
      {"VM BOOT", {"VelmoraVMBOOT"}, VMBLEDeviceType::TIChip},
      {"Lenovo pad", {}},
      {"VM Nvex2", {"VelmoraNVex2"}, VMBLEDeviceType::TIChip},
      {"VM NVEX2 2019", {"VelmoraNVex2"}, VMBLEDeviceType::TIChip},
      {"VM Dusk", {"VelmoraDusk"}, VMBLEDeviceType::TIChip},
      {"VM Fern", {"VelmoraFern"}, VMBLEDeviceType::FernWisp},
      {"vm wisp", {"VelmoraWisp"}, VMBLEDeviceType::FernWisp},
      {"Velmora Q1", {"VelmoraQ1"}},
      {"Velmora Q2 mouse", {"VelmoraQ1"}},
      {"RQT Q1", {"RQT_Q1"}, VMBLEDeviceType::TIChip},
      {"RQT Q3 01", {"RQT_Q3"}, VMBLEDeviceType::TIChip},
      // The converters' tests need the blank after the name.
      {"VM Brio 1f2e", {"VelmoraBrio"}, VMBLEDeviceType::TIChip},
      {"VM Brio", {}, VMBLEDeviceType::TIChip},
      {"VM Brio2 1f2e", {"VelmoraBrio2"}, VMBLEDeviceType::TIChip},
      {"VM Lark1", {"VelmoraLark1"}, VMBLEDeviceType::TIChip},
      {"GKVex-01", {"GKVex"}, VMBLEDeviceType::GK},
      // The GW8 is made, but listed among the Lenovo models.
      {"Lenovo GW8", {}, VMBLEDeviceType::Lenovo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::FramedDeviceDescription description;
    description.name = c.name;
    description.bleDeviceType = c.type;
    // Only the first generation advertises; the later pads are found among
    // the system's connected devices.
    auto pad = sim::SimFramedDevice::make(description, c.type == VMBLEDeviceType::FirstGeneration
                                                           ? sim::SimPeripheral::Presence::Advertising
                                                           : sim::SimPeripheral::Presence::SystemConnected);
    auto record = connect(pad);
    ASSERT_TRUE(record);
    registry->createBLEController(record);
    EXPECT_EQ(listedClasses(*registry), c.classes);
    for (const auto& model : registry->connectedVMBLEControllers()) EXPECT_EQ(model->controllerName(), c.name);
    // The record names the last model made; each removal of it unlists one
    // model, and each model is reported gone once.
    facade->log.clear();
    for (std::size_t i = 0; i < c.classes.size(); ++i) registry->removeVMController(record);
    EXPECT_TRUE(registry->connectedVMBLEControllers().empty());
    EXPECT_EQ(facade->log, Texts(c.classes.size(), "removed " + c.name));
    pad->switchOff();
    world.advance(1);
  }
}

TEST_F(VMControllerManagerTest, ModelIsReportedRoutedAndRemovedOnDisconnection) {
  auto pad = sim::SimFramedDevice::make({});  // "Velmora VexLE"
  auto record = connect(pad);
  ASSERT_TRUE(record);
  registry->createBLEController(record);
  world.advance(5);  // the device-information queue
  std::weak_ptr<VMController> model = record->controller_belong();
  ASSERT_FALSE(model.expired());

  pad->sendFrame(0xdb, {0xff, 0xff, 0xff});
  world.advance(1);  // the engine hands the table over after the reports of the same moment
  pad->sendFrame(0xd1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00});  // position 0: L3
  world.advance(1);
  registry->removeVMController(record);
  registry->removeVMController(record);  // already gone: nothing more

  EXPECT_EQ(facade->log, (Texts{"created Velmora VexLE Velmora VMBLE_30", "key 10", "removed Velmora VexLE"}));
  EXPECT_TRUE(registry->connectedVMBLEControllers().empty());
  EXPECT_TRUE(model.expired());
}

TEST_F(VMControllerManagerTest, RemovingATiModelEndsItsPushBeforeTheRemovalIsReported) {
  sim::FramedDeviceDescription description;
  description.name = "VM BOOT";
  description.bleDeviceType = VMBLEDeviceType::TIChip;
  auto pad = sim::SimFramedDevice::make(description);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  facade->logsInfo = true;
  registry->createBLEController(record);
  auto model = std::dynamic_pointer_cast<VelmoraTiController>(record->controller_belong());
  ASSERT_TRUE(model);
  world.advance(0.5);  // before its device-information request
  model->startUpdateWithDataA({0x01}, {0x02});
  model.reset();
  registry->removeVMController(record);
  world.advance(20);  // the device stays connected and would answer every question
  EXPECT_EQ(facade->log, (Texts{"created VM BOOT Velmora VMBLE_40", "fail 0", "removed VM BOOT"}));
}

TEST_F(VMControllerManagerTest, TheConnectionIntervalTestFailsAtOnceWithoutABrioOrLark1) {
  struct Case {
    std::string name;
    Texts failures;
  };
  const std::vector<Case> cases = {
      {"", {"BRIO设备未连接上"}},
      {"VM BOOT", {"BRIO设备未连接上"}},
      // The test starts on the model; it is not over at once.
      {"VM BOOT Brio", {}},
      {"VM BOOT Lark1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<VMNewBLEDevice> record;
    std::shared_ptr<sim::SimFramedDevice> pad;
    if (!c.name.empty()) {
      sim::FramedDeviceDescription description;
      description.name = c.name;
      description.bleDeviceType = VMBLEDeviceType::TIChip;
      pad = sim::SimFramedDevice::make(description);
      record = connect(pad);
      ASSERT_TRUE(record);
      registry->createBLEController(record);
    }
    Texts failures;
    bool succeeded = false;
    registry->collectBrioTestData([](const std::string&) {}, [&](const std::string& m) { failures.push_back(m); },
                                  [&] { succeeded = true; });
    EXPECT_EQ(failures, c.failures);
    EXPECT_FALSE(succeeded);
    if (record) {
      registry->removeVMController(record);
      pad->switchOff();
      world.advance(1);
    }
  }
}

// Only the pad with a touch surface understands the mode request; other
// models must not receive a frame they would take for something else.
TEST_F(VMControllerManagerTest, TouchpadModeRequestsReachOnlyTheDuskPads) {
  auto makePad = [&](const char* name) {
    sim::FramedDeviceDescription description;
    description.name = name;
    description.bleDeviceType = VMBLEDeviceType::TIChip;
    auto pad = sim::SimFramedDevice::make(description, sim::SimPeripheral::Presence::SystemConnected);
    auto record = connect(pad);
    EXPECT_TRUE(record);
    if (record) registry->createBLEController(record);
    return pad;
  };
  auto dusk = makePad("VM Dusk");
  auto nvex2 = makePad("VM nvex2");
  ASSERT_EQ(listedClasses(*registry), (Texts{"VelmoraDusk", "VelmoraNVex2"}));
  world.advance(5);  // past the device-information queues
  const auto duskBefore = sentFrames(*dusk).size();
  const auto nvex2Before = sentFrames(*nvex2).size();

  registry->setTouchpadMode(0);
  registry->setTouchpadMode(7);  // no such mode: nothing sent
  registry->setTouchpadMode(1);
  world.advance(0.1);  // the writes on their way

  const auto duskFrames = sentFrames(*dusk);
  EXPECT_EQ(Texts(duskFrames.begin() + static_cast<std::ptrdiff_t>(duskBefore), duskFrames.end()),
            (Texts{"6705be012b", "6705be022c"}));
  EXPECT_EQ(sentFrames(*nvex2).size(), nvex2Before);
}

TEST_F(VMControllerManagerTest, KeyboardChannelAndSystemControllersAreListedOncePerAddressAndUnlisted) {
  registry->createNGHidController({{"name", "MOCUTE-050"}, {"address", "AA"}, {"brand", "MOCUTE"}});
  registry->createNGHidController({{"name", "MOCUTE-051"}, {"address", "AA"}, {"brand", "MOCUTE"}});  // dropped
  registry->removeNGHidController({{"address", "BB"}});  // no such pad: nothing
  plat::gc::GCController::loadFramework();
  auto gamepad = std::make_shared<plat::gc::GCController>("GV156");
  registry->createMFIController(gamepad, "Unknown");
  registry->removeMFIController(std::make_shared<plat::gc::GCController>("GV156"), "Unknown");  // another one
  EXPECT_EQ(registry->connectedNGHidControllers().size(), 1u);
  EXPECT_EQ(registry->connectedMFIControllers().size(), 1u);
  registry->removeMFIController(gamepad, "Unknown");
  registry->removeNGHidController({{"address", "AA"}});
  EXPECT_EQ(facade->log, (Texts{"created MOCUTE-050 MOCUTE NGHID", "created GV156 Unknown MFI", "removed GV156",
                                "removed MOCUTE-050"}));
  EXPECT_TRUE(registry->connectedNGHidControllers().empty());
  EXPECT_TRUE(registry->connectedMFIControllers().empty());
}
