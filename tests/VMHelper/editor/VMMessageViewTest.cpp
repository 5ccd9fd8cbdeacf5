#include "VMHelper/editor/VMMessageView.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/online/VMImageDownloader.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/EditorOverGame.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Json;
using plat::Point;
using plat::Rect;

namespace {

// A poster of 320 x 180 pixels: what an announcement's picture looks like.
std::string posterPng() {
  auto poster = std::make_shared<plat::View>(Rect::make(0, 0, 320, 180));
  poster->setBackgroundColor(plat::Color::rgb(40, 110, 200));
  auto band = std::make_shared<plat::View>(Rect::make(0, 120, 320, 60));
  band->setBackgroundColor(plat::Color::rgb(250, 190, 40));
  poster->addSubview(band);
  auto title = std::make_shared<plat::Label>(Rect::make(0, 30, 320, 60));
  title->setText("周末双倍活动");
  title->setFont(plat::Font::boldSystemFontOfSize(36));
  title->setTextColor(plat::Color::whiteColor());
  title->setTextAlignment(plat::TextAlignment::Center);
  poster->addSubview(title);
  return plat::Renderer::renderView(*poster, 1.0).pngData();
}

Json messageRecord(const std::string& title, const std::string& type, const std::string& content,
                   std::optional<std::string> buttonTitle = std::nullopt,
                   std::optional<std::string> buttonUrl = std::nullopt) {
  Json message = {{"title", title}, {"content_type", type}, {"msg_content", content}};
  if (buttonTitle) message["btn_title"] = *buttonTitle;
  if (buttonUrl) message["btn_url"] = *buttonUrl;
  return Json{{"message", message}};
}

struct Leaving {
  std::int64_t index;
  std::optional<std::string> url;
  bool operator==(const Leaving&) const = default;
};

void PrintTo(const Leaving& l, std::ostream* os) { *os << "(" << l.index << ", " << l.url.value_or("nothing") << ")"; }

plat::Point screenCentreOf(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

// An 812 x 375 phone: the dialog is 300 high and 533.3 wide, centred.
class VMMessageViewTest : public WorldTest {
 protected:
  void SetUp() override {
    server
        .get("/poster.png",
             [this](const httplib::Request&, httplib::Response& res) {
               server.waitWhileHeld();
               res.set_content(poster, "image/png");
             })
        .get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
          res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
        });
    server.start();
    messages = Json::array(
        {messageRecord("版本更新", "text", "3.156 版本已上线：新增手柄的按键提示，修复了若干问题。"),
         messageRecord("周末活动", "image", server.url("/poster.png"), "去看看", "https://example.com/event"),
         messageRecord("损坏的图片", "image", server.url("/broken.png"), ""),
         messageRecord("其他", "video", "ignored")});
  }
  // A dialog left open is closed by its button, and its fade-out ends.
  void TearDown() override {
    if (dialog && dialog->dialogContainer()) fingers.tap(screenCentreOf(*dialog->closeButton()));
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
  void open() {
    dialog = VMMessageView::initWithData();
    dialog->setCloseBlock([this](std::int64_t index, std::optional<std::string> url) {
      leavings.push_back({index, std::move(url)});
    });
    dialog->show(messages);
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
  void tapRow(long row) {
    const auto cell = dialog->tableView()->cellForRowAtIndexPath({0, row});
    ASSERT_NE(cell, nullptr) << "row " << row << " is in view";
    fingers.tap(screenCentreOf(*cell));
  }

  LoopbackServer server;
  std::string poster = posterPng();
  EditorOverGame phone;
  const std::shared_ptr<VMNoStateBarWindow>& editor = phone.editor;
  Json messages;
  std::shared_ptr<VMMessageView> dialog;
  std::vector<Leaving> leavings;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMMessageViewTest, TheDialogListsTheTitlesAndShowsTheFirstMessageCentredOverTheEditor) {
  open();
  const double w = 300.0 / 9 * 16, d = 240.0 / 9 * 16;
  EXPECT_EQ(dialog->frame().size, (plat::Size{w, 300}));
  const auto container = dialog->dialogContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->superview(), editor) << "over the editor window";
  EXPECT_EQ(container->dialogView()->frame(), Rect::make((812 - w) / 2, 37.5, w, 300));
  EXPECT_EQ(container->dialogView()->layer().cornerRadius(), 5);
  EXPECT_FALSE(container->closeOnTouchUpOutside());
  EXPECT_EQ(dialog->tableView()->frame(), Rect::make(0, 60, w - d, 240));
  EXPECT_EQ(dialog->textView()->frame(), Rect::make(w - d, 60, d, 240));
  EXPECT_EQ(dialog->closeButton()->frame(), Rect::make(w - 60, 0, 60, 60));
  EXPECT_EQ(dialog->actionButton()->frame(), Rect::make(w - d + (d - 100) / 2, 300 - 43, 100, 35));

  ASSERT_EQ(dialog->tableView()->numberOfRowsInSection(0), 4);
  EXPECT_EQ(dialog->tableView()->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "周末活动");
  EXPECT_EQ(dialog->tableView()->cellForRowAtIndexPath({0, 0})->reuseIdentifier(), "VMMessageCell");
  EXPECT_EQ(dialog->tableView()->indexPathForSelectedRow(), (plat::IndexPath{0, 0}));
  EXPECT_EQ(dialog->titleLabel()->text(), "版本更新");
  EXPECT_FALSE(dialog->textView()->isHidden());
  EXPECT_EQ(dialog->textView()->text(), "3.156 版本已上线：新增手柄的按键提示，修复了若干问题。");
  EXPECT_EQ(dialog->actionButton()->currentTitle(), "关闭") << "no button title of its own";

  fingers.tap({40, 20});  // beside the dialog
  EXPECT_NE(dialog->dialogContainer(), nullptr) << "a tap outside does not close it";
  EXPECT_TRUE(leavings.empty());
}

TEST_F(VMMessageViewTest, APictureMessageLoadsItsPictureAndTheActionButtonHandsOnItsAddress) {
  open();
  tapRow(1);
  EXPECT_TRUE(dialog->textView()->isHidden());
  EXPECT_EQ(dialog->titleLabel()->text(), "周末活动");
  EXPECT_EQ(dialog->actionButton()->currentTitle(), "去看看");
  world.runUntilIdle();
  ASSERT_NE(dialog->imageView()->image(), nullptr);
  EXPECT_EQ(dialog->imageView()->image()->pixelWidth(), 320u);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/announcement-dialog.png");

  fingers.tap(screenCentreOf(*dialog->actionButton()));
  EXPECT_EQ(leavings, (std::vector<Leaving>{{1, "https://example.com/event"}}));
  EXPECT_EQ(dialog->dialogContainer(), nullptr);
  EXPECT_EQ(dialog->closeBlock(), nullptr);
  world.advance(plat::ModalContainer::kAnimationDuration);
  EXPECT_TRUE(editor->subviews().empty()) << "the container is gone";
}

TEST_F(VMMessageViewTest, APictureShownOnceComesFromTheCacheAndABrokenOneLeavesThePictureAsItWas) {
  open();
  tapRow(1);
  world.runUntilIdle();
  ASSERT_EQ(server.requestCount(), 1u);
  fingers.tap(screenCentreOf(*dialog->closeButton()));
  EXPECT_EQ(leavings, (std::vector<Leaving>{{0, std::nullopt}}));
  world.advance(plat::ModalContainer::kAnimationDuration);

  open();
  tapRow(1);
  ASSERT_NE(dialog->imageView()->image(), nullptr) << "at once, without waiting";
  EXPECT_EQ(server.requestCount(), 1u) << "no request";
  const auto shown = dialog->imageView()->image();
  tapRow(2);
  world.runUntilIdle();
  EXPECT_EQ(dialog->imageView()->image(), shown) << "an error page is no picture";
  EXPECT_EQ(dialog->actionButton()->currentTitle(), "关闭") << "an empty button title";
  tapRow(3);
  EXPECT_EQ(dialog->titleLabel()->text(), "其他");
  EXPECT_TRUE(dialog->textView()->isHidden()) << "another kind leaves the detail as it was";
  tapRow(0);
  fingers.tap(screenCentreOf(*dialog->actionButton()));
  EXPECT_EQ(leavings.back(), (Leaving{1, std::nullopt})) << "no address to hand on";
}

TEST_F(VMMessageViewTest, APictureArrivingAfterAnotherMessageWasChosenIsNotShown) {
  open();
  server.hold();
  tapRow(1);
  tapRow(0);
  server.release();
  world.runUntilIdle();
  EXPECT_EQ(dialog->imageView()->image(), nullptr);
  EXPECT_FALSE(dialog->textView()->isHidden());
  EXPECT_NE(VMImageDownloader::loadLocalImage(server.url("/poster.png")), nullptr) << "kept for the next time";
}

// On the smallest phone and a wide one: a long message dragged to its end by
// finger shows its last lines above the action button, none under it.
TEST(VMMessageViewScreensTest, ALongMessageScrollsItsLastLinesClearOfTheActionButton) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "第" + std::to_string(i) + "段：手柄的按键提示已经更新，请在编辑器中查看。";
  for (const plat::Size screen : {plat::Size{568, 320}, plat::Size{812, 375}}) {
    SCOPED_TRACE(screen.width);
    plat::World world;
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
    auto game = std::make_shared<plat::Window>(Rect{{0, 0}, screen});
    game->makeKeyAndVisible();
    testing_ui::Fingers fingers{world};
    auto dialog = VMMessageView::initWithData();
    dialog->show(Json::array({messageRecord("版本更新", "text", text, "去看看")}));
    world.advance(plat::ModalContainer::kAnimationDuration);
    const auto& page = dialog->textView();
    const Point middle = screenCentreOf(*page);
    for (double dragged = 0; dragged < page->contentSize().height; dragged += 100) {
      fingers.drag(middle, {middle.x, middle.y - 100});
      world.advance(1.0);
    }
    // Where the last line ends: the text's own height below the top inset.
    plat::TextView plain(page->bounds());
    plain.setFont(page->font());
    plain.setText(text);
    const double textEnd = plain.sizeThatFits(page->bounds().size).height - plat::TextView::kTextContainerInset.bottom;
    EXPECT_LE(page->convertPointToScreen({0, textEnd}).y, dialog->actionButton()->convertPointToScreen({0, 0}).y);
    fingers.tap(screenCentreOf(*dialog->closeButton()));
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
}
