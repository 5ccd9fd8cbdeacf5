#include "VMHelper/editor/VMFloatingBallItemView.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/ImageFile.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Picture.h"
#include "platform/ui/render/Renderer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;

namespace {

const std::filesystem::path kItems = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/ball-items.png";

constexpr plat::Rgba kIconRed{200, 30, 30, 255};
constexpr plat::Rgba kBackground{40, 44, 52, 255};

// What an item shows: its icon's status and its layers, each as placed in the view.
struct Shown {
  long status;
  std::vector<Rect> layers;
  double cornerRadius;  // of the first layer
  bool masks;           // the first layer clips to its rounded bounds
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "status " << s.status << ", corner " << s.cornerRadius << (s.masks ? " masked" : "") << ", layers";
  for (const auto& r : s.layers)
    *os << " (" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}

Shown shown(const VMFloatingBallItemView& item) {
  Shown s{item.iconStatus(), {}, 0, false};
  for (const auto& layer : item.layer().sublayers()) s.layers.push_back(layer->frame());
  if (!item.layer().sublayers().empty()) {
    s.cornerRadius = item.layer().sublayers().front()->cornerRadius();
    s.masks = item.layer().sublayers().front()->masksToBounds();
  }
  return s;
}

}  // namespace

class VMFloatingBallItemViewTest : public WorldTest {
 protected:
  // A phone screen at scale 1, so that an image's pixels are its points.
  void SetUp() override {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{667, 375}, 1.0));
  }
  // A red square image of `side` points.
  std::shared_ptr<plat::ImageFile> redImage(int side) {
    const auto file = world.sandbox() / ("red-" + std::to_string(side) + ".png");
    EXPECT_TRUE(plat::Picture(side, side, std::vector<plat::Rgba>(side * side, kIconRed)).writePNG(file));
    return plat::ImageFile::imageWithContentsOfFile(file);
  }
  // The cell's side and its middle: a third of the 295-point panel of a phone.
  const double cell = 295.0 / 3;
  const double mid = cell / 2;
  // A square of `side` round the cell's middle.
  Rect centred(double side) const { return Rect::make(mid - side / 2, mid - side / 2, side, side); }
};

TEST_F(VMFloatingBallItemViewTest, EveryItemIsACellWithItsLayerInTheMiddleAFullBallLargeWhenItHasNoSizeOfItsOwn) {
  auto ownLayer = std::make_shared<plat::Sublayer>();
  ownLayer->setBounds(Rect::make(0, 0, 10, 20));
  ownLayer->setPosition({5, 7});
  struct Case {
    const char* what;
    std::shared_ptr<VMFloatingBallItemView> item;
    std::vector<Rect> layers;
  };
  const Case cases[] = {
      {"no layer", VMFloatingBallItemView::initWithLayer(nullptr), {}},
      {"a plain view", std::make_shared<VMFloatingBallItemView>(), {}},
      {"the empty type", VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kEmptyType), {centred(60)}},
      {"the back arrow", VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kBackType), {centred(22)}},
      {"a type of no kind", VMFloatingBallItemView::itemWithType(1), {}},
      {"a layer placed already", VMFloatingBallItemView::itemWithLayer(ownLayer), {Rect::make(0, -3, 10, 20)}},
      {"an image smaller than the ball", VMFloatingBallItemView::itemWithImage(redImage(30)), {centred(30)}},
      {"an image larger than the ball", VMFloatingBallItemView::itemWithImage(redImage(300)), {centred(60)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.item->frame(), Rect::make(0, 0, cell, cell));
    EXPECT_EQ(shown(*c.item).layers, c.layers);
    EXPECT_EQ(c.item->iconStatus(), VMFloatingBallItemView::kFullIcon);
    EXPECT_EQ(c.item->position(), nullptr) << "placed only in a list";
  }
}

TEST_F(VMFloatingBallItemViewTest, TheIconIsMadeAnewRoundAtTheSizeOfItsStatusAndNeverLargerThanItsImage) {
  const auto large = redImage(300), medium = redImage(50);
  auto item = VMFloatingBallItemView::itemWithImage(large);
  std::vector<Shown> seen;
  item->setIcon(large);
  seen.push_back(shown(*item));
  item->setMinIcon();
  seen.push_back(shown(*item));
  item->setIcon(medium);  // while small
  seen.push_back(shown(*item));
  item->setMaxIcon();
  seen.push_back(shown(*item));
  EXPECT_EQ(seen, (std::vector<Shown>{
                      {VMFloatingBallItemView::kFullIcon, {centred(60)}, 30, true},
                      {VMFloatingBallItemView::kSmallIcon, {centred(40)}, 20, true},
                      {VMFloatingBallItemView::kSmallIcon, {centred(40)}, 20, true},
                      {VMFloatingBallItemView::kFullIcon, {centred(50)}, 30, true},  // 50 wide, rounded as a ball
                  }));
  EXPECT_EQ(item->icon(), medium);
}

TEST_F(VMFloatingBallItemViewTest, FadingAndGrowingBackKeepADrawnItemsOwnLayerAndNeverEnlargeAnImage) {
  using S = Shown;
  constexpr long full = VMFloatingBallItemView::kFullIcon, small = VMFloatingBallItemView::kSmallIcon;
  struct Case {
    const char* what;
    std::shared_ptr<VMFloatingBallItemView> item;
    Shown made, faded, grown;
    bool drawn;  // keeps the layer it was made with
  };
  const Case cases[] = {
      {"the back arrow", VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kBackType),
       S{full, {centred(22)}, 0, false}, S{small, {centred(22)}, 0, false}, S{full, {centred(22)}, 0, false}, true},
      {"the empty type", VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kEmptyType),
       S{full, {centred(60)}, 0, false}, S{small, {centred(40)}, 0, false}, S{full, {centred(60)}, 0, false}, true},
      {"an image smaller than the small ball", VMFloatingBallItemView::itemWithImage(redImage(30)),
       S{full, {centred(30)}, 30, true},  // round from the start
       S{small, {centred(30)}, 20, true}, S{full, {centred(30)}, 30, true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto layers = c.item->layer().sublayers();
    std::vector<Shown> seen{shown(*c.item)};
    c.item->setMinIcon();
    seen.push_back(shown(*c.item));
    c.item->setMaxIcon();
    seen.push_back(shown(*c.item));
    EXPECT_EQ(seen, (std::vector<Shown>{c.made, c.faded, c.grown}));
    if (c.drawn) {
      EXPECT_EQ(c.item->layer().sublayers(), layers) << "the layer it was made with";
    }
  }
}

TEST_F(VMFloatingBallItemViewTest, AFadedBallGrowsBackWithTheImageItWasMadeWith) {
  const auto large = redImage(300);
  auto item = VMFloatingBallItemView::itemWithImage(large);
  item->setMinIcon();
  item->setMaxIcon();
  ASSERT_EQ(item->layer().sublayers().size(), 1u);
  EXPECT_EQ(item->layer().sublayers().front()->contents(), large);
  EXPECT_EQ(item->layer().sublayers().front()->frame(), centred(60));
}

TEST_F(VMFloatingBallItemViewTest, TheBackArrowAndAnIconLargerThanTheBallLookAsTheirReferencePicture) {
  auto window = std::make_shared<plat::Window>(Rect::make(0, 0, 300, 100));
  window->setBackgroundColor(plat::Color::rgb(kBackground.r, kBackground.g, kBackground.b));
  const auto large = redImage(300);
  auto back = VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kBackType);
  auto full = VMFloatingBallItemView::itemWithImage(large);
  full->setIcon(large);
  auto faded = VMFloatingBallItemView::itemWithImage(large);
  faded->setIcon(large);
  faded->setMinIcon();
  const Point centres[] = {{50, 50}, {150, 50}, {250, 50}};
  int i = 0;
  for (const auto& item : {back, full, faded}) {
    item->setCenter(centres[i++]);
    window->addSubview(item);
  }
  window->setHidden(false);
  const plat::Picture picture = plat::Renderer::renderView(*window);

  EXPECT_LOOKS_AS_REFERENCE(picture, kItems);
  // The arrow's outline in a 22-point square round (50, 50): the top of its
  // shaft, 3.5 points above the middle, is drawn; inside the shaft and above
  // its head nothing is.
  EXPECT_GT(picture.pixel(55, 46).r, 200);
  EXPECT_GT(picture.pixel(55, 46).b, 200) << "white";
  EXPECT_EQ(picture.pixel(55, 50), kBackground) << "not filled";
  EXPECT_EQ(picture.pixel(45, 42), kBackground) << "above the head";
  // The icon, a disc of 60 round (150, 50), then of 40 round (250, 50).
  EXPECT_EQ(picture.pixel(150, 50), kIconRed);
  EXPECT_EQ(picture.pixel(150, 22), kIconRed) << "the top of the disc";
  EXPECT_EQ(picture.pixel(122, 22), kBackground) << "the corner of its square";
  EXPECT_EQ(picture.pixel(115, 50), kBackground) << "beside the ball: the image is not drawn larger";
  EXPECT_EQ(picture.pixel(250, 50), kIconRed);
  EXPECT_EQ(picture.pixel(250, 32), kIconRed);
  EXPECT_EQ(picture.pixel(232, 32), kBackground) << "the corner of the small square";
  EXPECT_EQ(picture.pixel(250, 26), kBackground) << "above the small disc";
}
