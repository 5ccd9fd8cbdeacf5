#include "VMHelper/editor/JXButton.h"

#include <memory>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Nib.h"
#include "platform/ui/render/Renderer.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using plat::Rect;

namespace {

// The tool bar's tutorial button as a description makes it, with a font of
// its own that the button's set-up replaces.
constexpr const char* kTeachButtonNib = R"({"objects": [
  {"id": "teach", "class": "JXButton", "frame": [4, 4, 60, 50],
   "properties": {"title": "教程", "font": {"size": 20, "bold": true}}}]})";

}  // namespace

class JXButtonTest : public WorldTest {};

TEST_F(JXButtonTest, TheImageTakesTheUpperSixTenthsAndTheTitleTheRestFromTheOrigin) {
  JXButton button(Rect::make(0, 0, 60, 50));
  struct Case {
    Rect content, image, title;
  };
  const Case cases[] = {
      {Rect::make(0, 0, 60, 50), Rect::make(0, 0, 60, 30), Rect::make(0, 30, 60, 20)},
      {Rect::make(5, 7, 60, 50), Rect::make(0, 0, 60, 30), Rect::make(0, 30, 60, 20)},  // origin not used
      {Rect::make(0, 0, 44, 0), Rect::make(0, 0, 44, 0), Rect::make(0, 0, 44, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(button.imageRectForContentRect(c.content), c.image);
    EXPECT_EQ(button.titleRectForContentRect(c.content), c.title);
  }
  EXPECT_EQ(button.imageRectForContentRect(button.contentRectForBounds(button.bounds())), Rect::make(0, 0, 60, 30));
}

TEST_F(JXButtonTest, ADescriptionMakesTheSameSmallTitledButtonAsCode) {
  auto loading = plat::Nib::loadText(kTeachButtonNib, "VMToolBarView", nullptr, nullptr);
  ASSERT_FALSE(loading.error) << loading.error->message();
  auto made = loading.first<JXButton>();
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->isKindOfClass("UIButton"));
  EXPECT_EQ(made->currentTitle(), "教程");
  JXButton inCode;
  EXPECT_EQ(inCode.titleFont(), plat::Font::systemFontOfSize(11));
  EXPECT_EQ(made->titleFont(), inCode.titleFont());
  EXPECT_EQ(made->titleRectForContentRect(made->contentRectForBounds(made->bounds())), Rect::make(0, 30, 60, 20));
}

TEST_F(JXButtonTest, ThePictureShowsTheImageAboveTheTitle) {
  const auto folder = fixture::makeFolder(world.sandbox() / "tmp" / "images", {{"red.png", fixture::kTinyPng}});
  auto button = std::make_shared<JXButton>(Rect::make(0, 0, 60, 50));
  button->setImage(plat::ImageFile::imageWithContentsOfFile(folder / "red.png"), plat::ControlStateNormal);
  button->setTitle("教程", plat::ControlStateNormal);
  button->setTitleColor(plat::Color::black(), plat::ControlStateNormal);
  const plat::Picture picture = plat::Renderer::renderView(*button, 1.0);
  EXPECT_EQ(picture.pixel(30, 15), (plat::Rgba{255, 0, 0, 255})) << "the image in the upper part";
  const Rect title = picture.inkBounds(Rect::make(0, 30, 60, 20), {});
  ASSERT_FALSE(title.isEmpty());
  EXPECT_NEAR(title.center().x, 30, 3) << "the title centred below it";
  EXPECT_LE(title.size.height, 16) << "in small type";
  EXPECT_EQ(picture.pixel(2, 45), (plat::Rgba{})) << "no image beside the title";
}
