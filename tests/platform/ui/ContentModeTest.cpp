#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kPaperWhite{255, 255, 255, 255};

// 60 x 30 pixels, the left half red and the right half blue: 20 x 10 points
// at the main screen's three pixels per point.
std::shared_ptr<ImageFile> halvesImage() {
  std::vector<Rgba> pixels;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) pixels.push_back(x < 30 ? kRed : kBlue);
  const auto file = std::filesystem::temp_directory_path() / "vm-content-mode-halves.png";
  Picture(60, 30, std::move(pixels)).writePNG(file);
  auto image = ImageFile::imageWithContentsOfFile(file);
  std::filesystem::remove(file);
  return image;
}

struct Probe {
  Point at;  // in the 40 x 40 point box, which sits at (20, 20) of the window
  Rgba colour;
};

struct ModeCase {
  const char* name;
  ContentMode mode;
  std::vector<Probe> probes;
};

// What each mode shows of the 2:1 image in a 40 x 40 box.
const std::vector<ModeCase> kModeCases = {
    {"stretched over the whole box",
     ContentMode::ScaleToFill,
     {{{5, 2}, kRed}, {{35, 38}, kBlue}, {{18, 20}, kRed}, {{22, 20}, kBlue}}},
    {"40 x 20, letterboxed in the middle",
     ContentMode::ScaleAspectFit,
     {{{5, 5}, kPaperWhite}, {{5, 15}, kRed}, {{35, 25}, kBlue}, {{35, 35}, kPaperWhite}}},
    {"80 x 40, cut at the box: the halves' inner parts",
     ContentMode::ScaleAspectFill,
     {{{1, 1}, kRed}, {{37, 37}, kBlue}, {{-3, 20}, kPaperWhite}, {{43, 20}, kPaperWhite}}},
    {"its own 20 x 10 points in the middle",
     ContentMode::Center,
     {{{12, 20}, kRed}, {{28, 20}, kBlue}, {{8, 20}, kPaperWhite}, {{20, 13}, kPaperWhite}}},
    {"its own size in the bottom right corner",
     ContentMode::BottomRight,
     {{{22, 35}, kRed}, {{38, 38}, kBlue}, {{22, 28}, kPaperWhite}}},
};

Rgba at(const Picture& picture, Point boxPoint) {
  return picture.pixel(static_cast<int>(20 + boxPoint.x), static_cast<int>(20 + boxPoint.y));
}

// A button that gives its image the whole content, as a button with its
// image above its title gives it a square.
class WholeImageButton : public Button {
 public:
  using Button::Button;
  Rect imageRectForContentRect(Rect content) const override { return content; }
};

}  // namespace

class ContentModeTest : public WorldTest {
 protected:
  void SetUp() override {
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 80, 80));
  std::shared_ptr<ImageFile> image = halvesImage();
};

TEST_F(ContentModeTest, AnImageViewPlacesItsImageAsItsContentModeSays) {
  ASSERT_NE(image, nullptr);
  for (const auto& c : kModeCases) {
    auto view = std::make_shared<ImageView>(Rect::make(20, 20, 40, 40));
    view->setImage(image);
    view->setContentMode(c.mode);
    window->addSubview(view);
    const Picture picture = Renderer::renderView(*window);
    for (const auto& probe : c.probes)
      EXPECT_EQ(at(picture, probe.at), probe.colour) << c.name << " at " << probe.at.x << ", " << probe.at.y;
    view->removeFromSuperview();
  }
}

TEST_F(ContentModeTest, AButtonPlacesItsImageInItsImageRectangleAsItsImageContentModeSays) {
  ASSERT_NE(image, nullptr);
  for (const auto& c : kModeCases) {
    auto button = std::make_shared<WholeImageButton>(Rect::make(20, 20, 40, 40));
    button->setImage(image, ControlStateNormal);
    button->setImageContentMode(c.mode);
    window->addSubview(button);
    const Picture picture = Renderer::renderView(*window);
    for (const auto& probe : c.probes)
      EXPECT_EQ(at(picture, probe.at), probe.colour) << c.name << " at " << probe.at.x << ", " << probe.at.y;
    button->removeFromSuperview();
  }
}

TEST_F(ContentModeTest, ALargePictureInThreePixelsPerPointKeepsItsModeAtThatScale) {
  auto view = std::make_shared<ImageView>(Rect::make(20, 20, 40, 40));
  view->setImage(image);
  view->setContentMode(ContentMode::ScaleAspectFit);
  window->addSubview(view);
  const Picture picture = Renderer::renderView(*window, 3.0);
  EXPECT_EQ(picture.pixel(3 * 25, 3 * 29), kPaperWhite) << "above the letterboxed image";
  EXPECT_EQ(picture.pixel(3 * 25, 3 * 31), kRed);
  EXPECT_EQ(picture.pixel(3 * 55, 3 * 49), kBlue);
  EXPECT_EQ(picture.pixel(3 * 55, 3 * 51), kPaperWhite) << "below it";
}

TEST_F(ContentModeTest, ADescriptionSetsTheModesByNameAndRefusesAnUnknownOne) {
  const std::string text = R"({"objects": [{"class": "UIView", "subviews": [
      {"class": "UIImageView", "frame": [0, 0, 40, 40], "properties": {"contentMode": "scaleAspectFit"}},
      {"class": "UIButton", "frame": [0, 40, 40, 40], "properties": {"imageContentMode": "center"}}]}]})";
  auto loading = Nib::loadText(text, "Modes.nib.json", nullptr, nullptr);
  ASSERT_FALSE(loading.error) << loading.error->message();
  auto panel = loading.first<View>();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->subviews().size(), 2u);
  EXPECT_EQ(panel->subviews()[0]->contentMode(), ContentMode::ScaleAspectFit);
  auto button = std::dynamic_pointer_cast<Button>(panel->subviews()[1]);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->imageContentMode(), ContentMode::Center);
  EXPECT_EQ(panel->contentMode(), ContentMode::ScaleToFill) << "the platform's default";

  auto wrong = Nib::loadText(R"({"objects": [{"class": "UIImageView", "properties": {"contentMode": "sideways"}}]})",
                             "Modes.nib.json", nullptr, nullptr);
  ASSERT_TRUE(wrong.error);
  EXPECT_EQ(wrong.error->kind, NibError::Kind::BadValue);
  EXPECT_EQ(wrong.error->entry, "objects[0].properties.contentMode");
}
