// Draws the editor's tip illustrations of the resource bundle with our own
// renderer, so that every picture the bundle ships can be made again here:
//
//   build/run/tools/bundle-images/bundle-images resources/touchSettingBundle.bundle
//
// writes vmcf1.png (the game's crosshair sensitivity set to 60) and vmcf2.png
// (the game's controller setting: "手柄连接" pressed until it reads "断开连接"),
// 260 x 130 points at 3 pixels per point.
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "platform/foundation/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/render/Renderer.h"

namespace {

constexpr double kWidth = 260;
constexpr double kHeight = 130;
constexpr double kScale = 3;

const plat::Color kPanel = plat::Color::rgb(33, 37, 46);
const plat::Color kRow = plat::Color::rgb(48, 54, 66);
const plat::Color kText = plat::Color::rgb(226, 230, 238);
const plat::Color kDim = plat::Color::rgb(140, 148, 162);
const plat::Color kAccent = plat::Color::rgb(255, 176, 46);
const plat::Color kBlue = plat::Color::rgb(58, 118, 240);

// A view that draws what it is given.
class Canvas : public plat::View {
 public:
  using Draw = std::function<void(plat::GraphicsContext&)>;
  Canvas(plat::Rect frame, Draw draw) : plat::View(frame), draw_(std::move(draw)) {}
  void drawRect(plat::GraphicsContext& context, plat::Rect) override { draw_(context); }

 private:
  Draw draw_;
};

std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& text, double size, plat::Color color,
                                   plat::TextAlignment alignment = plat::TextAlignment::Left, bool bold = false) {
  auto l = std::make_shared<plat::Label>(frame);
  l->setText(text);
  l->setFont(bold ? plat::Font::boldSystemFontOfSize(size) : plat::Font::systemFontOfSize(size));
  l->setTextColor(color);
  l->setTextAlignment(alignment);
  return l;
}

// The game's settings row for the crosshair sensitivity, its slider at 60.
std::shared_ptr<plat::View> crosshairSensitivity() {
  auto root = std::make_shared<Canvas>(plat::Rect::make(0, 0, kWidth, kHeight), [](plat::GraphicsContext& c) {
    c.fillRect(plat::Rect::make(0, 0, kWidth, kHeight), kPanel, 10);
    c.fillRect(plat::Rect::make(10, 44, kWidth - 20, 62), kRow, 6);
    // A crosshair: a ring with four ticks and a dot.
    const plat::Point centre{34, 75};
    c.strokeArc(centre, 11, 0, 2 * M_PI, kAccent, 2);
    for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}})
      c.strokeLine({centre.x + dx * 6, centre.y + dy * 6}, {centre.x + dx * 16, centre.y + dy * 16}, kAccent, 2);
    c.fillEllipse(plat::Rect::make(centre.x - 2, centre.y - 2, 4, 4), kAccent);
    // The slider: its track, the part up to 60 of 100, and its thumb.
    const double left = 62, right = 196, y = 90;
    const double at = left + (right - left) * 0.6;
    c.fillRect(plat::Rect::make(left, y - 2, right - left, 4), kDim, 2);
    c.fillRect(plat::Rect::make(left, y - 2, at - left, 4), kAccent, 2);
    c.fillEllipse(plat::Rect::make(at - 7, y - 7, 14, 14), kText);
    c.strokeArc({at, y}, 7, 0, 2 * M_PI, kAccent, 1.5);
    // The value box.
    c.fillRect(plat::Rect::make(206, 76, 40, 26), kPanel, 4);
    c.strokeRect(plat::Rect::make(206, 76, 40, 26), kAccent, 1.5, 4);
  });
  root->addSubview(label(plat::Rect::make(14, 10, 232, 26), "设置 › 灵敏度设置", 14, kDim));
  root->addSubview(label(plat::Rect::make(62, 52, 140, 24), "准星灵敏度", 15, kText, plat::TextAlignment::Left, true));
  root->addSubview(label(plat::Rect::make(206, 76, 40, 26), "60", 16, kAccent, plat::TextAlignment::Center, true));
  return root;
}

// The game's controller setting: the button that reads "手柄连接" is pressed
// until it reads "断开连接".
std::shared_ptr<plat::View> controllerSetting() {
  auto root = std::make_shared<Canvas>(plat::Rect::make(0, 0, kWidth, kHeight), [](plat::GraphicsContext& c) {
    c.fillRect(plat::Rect::make(0, 0, kWidth, kHeight), kPanel, 10);
    c.fillRect(plat::Rect::make(10, 44, kWidth - 20, 76), kRow, 6);
    // Before: the connect button, outlined; after: the disconnect button, filled.
    c.strokeRect(plat::Rect::make(22, 78, 84, 30), kBlue, 2, 15);
    c.fillRect(plat::Rect::make(154, 78, 84, 30), kBlue, 15);
    // A finger's tap on the first, and the arrow to the second.
    c.strokeArc({92, 104}, 8, 0, 2 * M_PI, kAccent, 2);
    c.strokeLine({114, 93}, {144, 93}, kAccent, 2.5);
    c.strokeLine({144, 93}, {136, 87}, kAccent, 2.5);
    c.strokeLine({144, 93}, {136, 99}, kAccent, 2.5);
  });
  root->addSubview(label(plat::Rect::make(14, 10, 232, 26), "设置 › 系统设置 › 手柄设置", 14, kDim));
  root->addSubview(label(plat::Rect::make(22, 50, 216, 22), "手柄设置", 15, kText, plat::TextAlignment::Left, true));
  root->addSubview(label(plat::Rect::make(22, 78, 84, 30), "手柄连接", 13, kBlue, plat::TextAlignment::Center, true));
  root->addSubview(label(plat::Rect::make(154, 78, 84, 30), "断开连接", 13, kText, plat::TextAlignment::Center, true));
  return root;
}

bool write(const std::shared_ptr<plat::View>& view, const std::filesystem::path& path) {
  if (plat::Renderer::renderView(*view, kScale).writePNG(path)) {
    std::cout << "wrote " << path.string() << '\n';
    return true;
  }
  std::cerr << "bundle-images: cannot write " << path.string() << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
    std::cerr << "usage: bundle-images BUNDLE_FOLDER\n";
    return 2;
  }
  plat::World world;
  const std::filesystem::path folder = argv[1];
  const bool ok =
      write(crosshairSensitivity(), folder / "vmcf1.png") && write(controllerSetting(), folder / "vmcf2.png");
  return ok ? 0 : 1;
}
