#include "platform/ui/Nib.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using NibLog = std::vector<std::string>;
NibLog& nibLog() {
  static NibLog log;
  return log;
}

// The fixture classes stand for the library's nib-loaded ones: a panel with
// outlets and an action, a button subclass that inherits the button's table,
// and a controller that owns the panel's description.
class NibFixtureButton : public Button {
 public:
  NibFixtureButton() : Button(Rect{}, ButtonType::Custom, "NibFixtureButton") {}
  void awakeFromNib() override { nibLog().push_back("awake button"); }
};

class NibFixturePanel : public View {
 public:
  NibFixturePanel() : View(Rect{}, "NibFixturePanel") {}
  std::weak_ptr<Button> okButton;
  std::weak_ptr<Label> titleLabel;
  void awakeFromNib() override {
    nibLog().push_back(std::string("awake panel, button ") + (okButton.lock() ? "connected" : "missing"));
  }
  void sizeChanged(Control& sender) {
    nibLog().push_back("size " + std::to_string(static_cast<int>(static_cast<Slider&>(sender).value())));
  }
};

class NibFixtureOwner : public ViewController {
 public:
  NibFixtureOwner() : ViewController("NibFixtureOwner") {}
  NibFixtureOwner(std::string nib, std::shared_ptr<Bundle> bundle)
      : ViewController("NibFixtureOwner", std::move(nib), std::move(bundle)) {}
  std::weak_ptr<NibFixturePanel> panel;
  void okPressed(Control& sender) { nibLog().push_back("ok pressed by " + sender.className()); }
};

const NibClass<NibFixtureButton> kFixtureButtonNib = NibClass<NibFixtureButton>("NibFixtureButton", "UIButton");
const NibClass<NibFixturePanel> kFixturePanelNib =
    NibClass<NibFixturePanel>("NibFixturePanel", "UIView")
        .outlet<Button>("okButton", [](NibFixturePanel& p, std::shared_ptr<Button> b) { p.okButton = b; })
        .outlet<Label>("titleLabel", [](NibFixturePanel& p, std::shared_ptr<Label> l) { p.titleLabel = l; })
        .action("sizeChanged:", &NibFixturePanel::sizeChanged);
const NibClass<NibFixtureOwner> kFixtureOwnerNib =
    NibClass<NibFixtureOwner>("NibFixtureOwner", "UIViewController")
        .outlet<NibFixturePanel>("panel", [](NibFixtureOwner& o, std::shared_ptr<NibFixturePanel> p) { o.panel = p; })
        .action("okPressed:", &NibFixtureOwner::okPressed)
        .loadedFromNib(NibRole::Owner);

// A cell as a table makes it: the first object of its own description.
class NibFixtureCell : public View {
 public:
  NibFixtureCell() : View(Rect{}, "NibFixtureCell") {}
};
const NibClass<NibFixtureCell> kFixtureCellNib =
    NibClass<NibFixtureCell>("NibFixtureCell", "UIView").loadedFromNib(NibRole::FirstObject);

std::string fixtureNib(const std::string& name) {
  // Beside this file, so that the fixture is read as the bundle would hold it.
  auto text = files::read(std::filesystem::path(__FILE__).parent_path() / "nibs" / (name + ".nib.json"));
  return text.value_or("");
}

}  // namespace

class NibTest : public WorldTest {
 protected:
  void SetUp() override {
    nibLog().clear();
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Bundle> bundleWith(const fixture::Files& files, const std::string& name = "Fixture.bundle") {
    return Bundle::bundleWithPath(fixture::makeFolder(world.sandbox() / "tmp" / name, files));
  }
  std::shared_ptr<Bundle> bundle =
      bundleWith({{"NibFixtureOwner.nib.json", fixtureNib("NibFixtureOwner")}, {"dot.png", fixture::kTinyPng}});
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  testing_ui::Fingers fingers{world};
};

TEST_F(NibTest, ADescriptionBecomesItsViewsWithFramesAndPropertiesInherited) {
  auto owner = std::make_shared<NibFixtureOwner>();
  auto loading = Nib::loadNibNamed(bundle, "NibFixtureOwner", owner);
  ASSERT_FALSE(loading.error) << loading.error->message();
  ASSERT_EQ(loading.topLevelObjects.size(), 2u);
  auto panel = loading.first<NibFixturePanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->frame(), Rect::make(100, 50, 400, 200));
  EXPECT_EQ(panel->tag(), 7);
  EXPECT_EQ(panel->backgroundColor(), Color::rgb(37, 37, 37));
  EXPECT_EQ(panel->layer().cornerRadius(), 4);
  ASSERT_EQ(panel->subviews().size(), 5u);

  auto title = std::dynamic_pointer_cast<Label>(panel->subviews()[0]);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "设置");
  EXPECT_EQ(title->font(), Font::boldSystemFontOfSize(15));
  EXPECT_EQ(title->textColor(), Color::rgb(145, 157, 158));
  EXPECT_EQ(title->textAlignment(), TextAlignment::Center);

  // A library class gets the button's whole table through the runtime's class chain.
  auto ok = std::dynamic_pointer_cast<NibFixtureButton>(panel->subviews()[1]);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->titleForState(ControlStateNormal), "确定");
  EXPECT_EQ(ok->titleForState(ControlStateHighlighted), "按下");
  EXPECT_EQ(ok->titleForState(ControlStateSelected), "确定");
  EXPECT_EQ(ok->titleColorForState(ControlStateNormal), Color::whiteColor());
  ASSERT_TRUE(ok->imageForState(ControlStateNormal));
  EXPECT_EQ(ok->imageForState(ControlStateNormal)->pixelWidth(), 3u);
  EXPECT_EQ(ok->imageEdgeInsets(), (EdgeInsets{7.5, 7, 7.5, 2}));

  // Properties go in the order written: the range first, so the value is not clamped to 0..1.
  auto size = std::dynamic_pointer_cast<Slider>(panel->subviews()[2]);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->minimumValue(), 10);
  EXPECT_EQ(size->maximumValue(), 90);
  EXPECT_EQ(size->value(), 40);
  auto mode = std::dynamic_pointer_cast<SegmentedControl>(panel->subviews()[3]);
  ASSERT_TRUE(mode);
  ASSERT_EQ(mode->numberOfSegments(), 2u);
  EXPECT_EQ(mode->titleForSegmentAtIndex(1), "开");
  EXPECT_EQ(mode->selectedSegmentIndex(), 1);
  auto step = std::dynamic_pointer_cast<Stepper>(panel->subviews()[4]);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->value(), 3);
  EXPECT_EQ(step->stepValue(), 2);
  EXPECT_TRUE(step->isHidden());

  EXPECT_EQ(std::dynamic_pointer_cast<View>(loading.topLevelObjects[1])->alpha(), 0.5);
  EXPECT_EQ(owner->panel.lock(), panel);
  EXPECT_EQ(owner->view(), panel);
  EXPECT_EQ(panel->okButton.lock(), ok);
  EXPECT_EQ(panel->titleLabel.lock(), title);
}

TEST_F(NibTest, EveryObjectAwakesOnceAllIsConnectedAViewBeforeItsSubviews) {
  auto owner = std::make_shared<NibFixtureOwner>();
  ASSERT_FALSE(Nib::loadNibNamed(bundle, "NibFixtureOwner", owner).error);
  EXPECT_EQ(nibLog(), (NibLog{"awake panel, button connected", "awake button"}));
}

TEST_F(NibTest, FingersOnNibConnectedControlsReachTheOwnersAndTheObjectsActions) {
  // `initWithNibName:bundle:`: the controller's view is the description's panel.
  auto owner = std::make_shared<NibFixtureOwner>("NibFixtureOwner", bundle);
  window->setRootViewController(owner);
  ASSERT_TRUE(std::dynamic_pointer_cast<NibFixturePanel>(owner->view()));
  nibLog().clear();
  fingers.tap({50, 170});  // the button at (10, 150) of the panel, which fills the window
  // The slider's thumb (value 40 of 10..90) lies at x 100 + 0.375 * 172 + 14 = 178.5 on the screen;
  // 100 points to the right are 100 / 172 of the range further.
  fingers.drag({178, 165}, {278, 165});
  ASSERT_EQ(nibLog().size(), 5u) << ::testing::PrintToString(nibLog());
  EXPECT_EQ(nibLog()[0], "ok pressed by NibFixtureButton");
  EXPECT_EQ(nibLog().back(), "size 86");
}

TEST_F(NibTest, AControlThatOutlivesItsOwnerSendsToNobody) {
  auto owner = std::make_shared<NibFixtureOwner>();
  auto loading = Nib::loadNibNamed(bundle, "NibFixtureOwner", owner);
  ASSERT_FALSE(loading.error);
  auto panel = loading.first<NibFixturePanel>();
  window->addSubview(panel);
  owner.reset();
  nibLog().clear();
  fingers.tap({150, 220});  // the button, at (10, 150) of the panel at (100, 50)
  EXPECT_TRUE(nibLog().empty());
}

TEST_F(NibTest, AFaultyDescriptionLeavesTheOwnerUntouchedAndAwakensNothing) {
  auto owner = std::make_shared<NibFixtureOwner>();
  // Valid objects and outlets, then one action with a selector nobody has.
  const std::string text = R"({"objects": [{"id": "p", "class": "NibFixturePanel",
      "subviews": [{"id": "b", "class": "NibFixtureButton"}]}],
    "outlets": [{"object": "owner", "name": "panel", "destination": "p"},
                {"object": "owner", "name": "view", "destination": "p"}],
    "actions": [{"control": "b", "event": "touchUpInside", "target": "owner", "selector": "okPresed:"}]})";
  auto loading = Nib::loadText(text, "Broken.nib.json", bundle, owner);
  ASSERT_TRUE(loading.error);
  EXPECT_EQ(loading.error->message(),
            "Broken.nib.json: actions[0].selector: no action \"okPresed:\" of NibFixtureOwner");
  EXPECT_TRUE(loading.topLevelObjects.empty());
  EXPECT_FALSE(owner->panel.lock());
  EXPECT_FALSE(owner->isViewLoaded());
  EXPECT_TRUE(nibLog().empty());
}

TEST_F(NibTest, EveryKindOfFaultIsAnErrorNamingTheEntry) {
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  std::string many = R"({"objects": [)";
  for (std::size_t i = 0; i <= kMaxNibObjects; ++i) many += std::string(i ? "," : "") + R"({"class": "UIView"})";
  many += "]}";
  const std::string panelWithButton =
      R"({"id": "p", "class": "NibFixturePanel", "subviews": [{"id": "b", "class": "NibFixtureButton"}]})";
  struct Case {
    std::string text;
    NibError::Kind kind;
    std::string entry;
  };
  using K = NibError::Kind;
  const Case cases[] = {
      {"{\"objects\": [", K::Unreadable, "(text)"},
      {deep, K::Unreadable, "(text)"},
      {R"({"objects": {}})", K::Malformed, "objects"},
      {R"({"objects": [], "views": []})", K::Malformed, "(top)"},
      {R"({"outlets": []})", K::Malformed, "(top)"},
      {R"({"objects": [{"id": "x"}]})", K::Malformed, "objects[0]"},
      {R"({"objects": [{"class": "UIView", "colour": 1}]})", K::Malformed, "objects[0]"},
      {many, K::TooManyObjects, "objects[10000]"},
      {R"({"objects": [{"class": "NoSuchView"}]})", K::UnknownClass, "objects[0]"},
      {R"({"objects": [{"class": "UIViewController"}]})", K::UnknownClass, "objects[0]"},
      {R"({"objects": [{"class": "UIView", "properties": {"titel": "x"}}]})", K::UnknownProperty,
       "objects[0].properties.titel"},
      {R"({"objects": [{"class": "UILabel", "properties": {"tag": "seven"}}]})", K::BadValue,
       "objects[0].properties.tag"},
      {R"({"objects": [{"class": "UIView", "frame": [0, 0, 1]}]})", K::BadValue, "objects[0].frame"},
      {R"({"objects": [{"class": "UIView", "properties": {"backgroundColor": [300, 0, 0]}}]})", K::BadValue,
       "objects[0].properties.backgroundColor"},
      {R"({"objects": [{"class": "UIButton", "properties": {"title": {"pressed": "x"}}}]})", K::BadValue,
       "objects[0].properties.title"},
      {R"({"objects": [{"class": "UIImageView", "properties": {"image": "nowhere"}}]})", K::BadValue,
       "objects[0].properties.image"},
      {R"({"objects": [{"class": "UIStepper", "properties": {"stepValue": 0}}]})", K::BadValue,
       "objects[0].properties.stepValue"},
      {R"({"objects": [{"id": "a", "class": "UIView"}, {"id": "a", "class": "UIView"}]})", K::DuplicateId,
       "objects[1].id"},
      {R"({"objects": [{"id": "owner", "class": "UIView"}]})", K::DuplicateId, "objects[0].id"},
      {"{\"objects\": [" + panelWithButton +
           R"(], "outlets": [{"object": "owner", "name": "panel", "destination": "q"}]})",
       K::UnknownObject, "outlets[0].destination"},
      {"{\"objects\": [" + panelWithButton +
           R"(], "outlets": [{"object": "p", "name": "cancelButton", "destination": "b"}]})",
       K::UnknownOutlet, "outlets[0]"},
      {"{\"objects\": [" + panelWithButton +
           R"(], "outlets": [{"object": "p", "name": "titleLabel", "destination": "b"}]})",
       K::WrongClass, "outlets[0]"},
      {"{\"objects\": [" + panelWithButton +
           R"(], "actions": [{"control": "b", "event": "touchUpInside", "target": "p", "selector": "okPressed:"}]})",
       K::UnknownAction, "actions[0].selector"},
      {"{\"objects\": [" + panelWithButton +
           R"(], "actions": [{"control": "b", "event": "tap", "target": "owner", "selector": "okPressed:"}]})",
       K::UnknownControlEvent, "actions[0].event"},
      {"{\"objects\": [" + panelWithButton +
           R"(], "actions": [{"control": "p", "event": "touchUpInside", "target": "owner", "selector": "okPressed:"}]})",
       K::WrongClass, "actions[0].control"},
  };
  for (const auto& c : cases) {
    auto loading = Nib::loadText(c.text, "Case.nib.json", bundle, std::make_shared<NibFixtureOwner>());
    const std::string shown = c.text.substr(0, 120);
    ASSERT_TRUE(loading.error) << shown;
    EXPECT_EQ(loading.error->kind, c.kind) << shown << "\n" << loading.error->message();
    EXPECT_EQ(loading.error->entry, c.entry) << shown << "\n" << loading.error->message();
    EXPECT_EQ(loading.error->nib, "Case.nib.json");
    EXPECT_TRUE(loading.topLevelObjects.empty());
  }
  // The owner is named but there is none.
  auto loading = Nib::loadText(R"({"objects": [{"id": "b", "class": "UIButton"}],
      "actions": [{"control": "b", "event": "touchUpInside", "target": "owner", "selector": "okPressed:"}]})",
                               "Case.nib.json", bundle, nullptr);
  ASSERT_TRUE(loading.error);
  EXPECT_EQ(loading.error->kind, NibError::Kind::NoOwner);
  EXPECT_EQ(Nib::loadNibNamed(bundle, "NibFixtureMissing", nullptr).error->kind, NibError::Kind::Missing);
}

TEST_F(NibTest, AControllerWhoseNibCannotBeLoadedGetsAPlainViewAndALogLine) {
  LogCapture log;
  auto owner = std::make_shared<NibFixtureOwner>("NibFixtureMissing", bundle);
  auto view = owner->view();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->className(), "UIView");
  EXPECT_TRUE(log.contains("NibFixtureMissing.nib.json: (file): not in the bundle"))
      << ::testing::PrintToString(log.lines());
}

TEST_F(NibTest, ACellFactoryMakesObjectsByClassNameAsDescriptionsDo) {
  auto made = Nib::instantiate("NibFixturePanel");
  ASSERT_TRUE(std::dynamic_pointer_cast<NibFixturePanel>(made));
  EXPECT_EQ(made->className(), "NibFixturePanel");
  EXPECT_TRUE(made->isKindOfClass("UIView"));
  EXPECT_FALSE(Nib::instantiate("UIViewController")) << "a controller is only ever an owner";
  EXPECT_FALSE(Nib::instantiate("NoSuchView"));
}

TEST_F(NibTest, EveryTableThatMakesObjectsMakesItsOwnClass) {
  // A maker that builds another class would connect the wrong table's members.
  int made = 0;
  for (const auto* table : nib::classTables()) {
    if (!table->make) continue;
    auto object = Nib::instantiate(table->name);
    ASSERT_TRUE(object) << table->name;
    EXPECT_EQ(object->className(), table->name);
    EXPECT_TRUE(world.process().runtime().isSubclass(table->name, table->superclass)) << table->name;
    ++made;
  }
  EXPECT_GE(made, 12) << "the platform's views and controls, and the fixtures";
}

TEST_F(NibTest, ABundleCheckFindsDescriptionsAndNibLoadedClassesThatDoNotMatch) {
  const fixture::Files owner = {{"NibFixtureOwner.nib.json", fixtureNib("NibFixtureOwner")},
                                {"dot.png", fixture::kTinyPng}};
  const fixture::Files cell = {{"NibFixtureCell.nib.json", fixtureNib("NibFixtureCell")}};
  auto with = [](fixture::Files a, const fixture::Files& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    fixture::Files files;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"matching", with(owner, cell), {}},
      {"no descriptions",
       {},
       {"NibFixtureOwner.nib.json: (file): the class NibFixtureOwner is loaded from it, but the bundle has none",
        "NibFixtureCell.nib.json: (file): the class NibFixtureCell is loaded from it, but the bundle has none"}},
      {"a description of no nib-loaded class",
       with(with(owner, cell), {{"NibFixturePanel.nib.json", "{}"}}),
       {"NibFixturePanel.nib.json: (file): names no class registered as loaded from a nib"}},
      {"a description that does not load",
       with({{"NibFixtureOwner.nib.json", fixtureNib("NibFixtureOwner")}}, cell),
       {"NibFixtureOwner.nib.json: objects[0].subviews[1].properties.image: a value NibFixtureButton cannot take as "
        "\"image\""}},
      {"an owner whose view stays unconnected",
       with({{"NibFixtureOwner.nib.json", R"({"objects": [{"class": "UIView"}]})"}}, cell),
       {"NibFixtureOwner.nib.json: outlets: the owner's \"view\" is not connected"}},
      {"a first object of another class",
       with(owner, {{"NibFixtureCell.nib.json", R"({"objects": [{"class": "UIView"}]})"}}),
       {"NibFixtureCell.nib.json: objects[0]: the first top-level object is no NibFixtureCell, which the class loads "
        "it as"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto checked = bundleWith(c.files, "Check" + std::to_string(n++) + ".bundle");
    std::vector<std::string> errors;
    for (const auto& e : Nib::checkBundle(checked)) errors.push_back(e.message());
    EXPECT_EQ(errors, c.errors) << c.what;
  }
}
