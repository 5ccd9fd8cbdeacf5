#pragma once
// The preview of a radius, length or size while the player holds its slider:
// a ring round the item, a bar, a line at an angle, the skill aid line's ring
// on the MOBA game's tilted ground, or a filled disc. It lies over the editor
// window (the game shows through the editor's cover), its parts placed in the
// window's coordinates; its owner keeps it, shows it at the slider's touch,
// follows the slider and closes it at the release.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace plat {
class ImageFile;
class ImageView;
class Label;
}  // namespace plat

class VMDrawView;

class VMRangeIndicatorView : public plat::View {
 public:
  enum Shape : std::uint64_t {
    Ring = 0,
    Disc = 1,
    GroundRing = 2,
    HorizontalBar = 3,
    VerticalBar = 4,
    AngledLine = 5,
  };
  static constexpr double kCenterMarkSize = 40;
  static constexpr double kBorderWidth = 2;
  static constexpr double kDiscAlpha = 0.7;
  static constexpr double kBackgroundAlpha = 0.6;

  // `init`: an empty frame; the parts are placed in window coordinates.
  explicit VMRangeIndicatorView(plat::Rect frame = {});

  // Builds the parts of the shape and puts the preview on the editor window.
  void show(std::uint64_t shape);
  void showRingNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image, plat::Point center);
  void showHLineNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image, plat::Point center);
  void showVLineNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image, plat::Point center);
  void showAnyLineNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image, plat::Point center,
                        std::int32_t angle, double r);
  void change(double r);
  void changeCenter(plat::Point center, double r);
  // Takes the preview and its parts away; the next show builds them anew.
  void close();
  // For its owner's end: a preview still up (the screen went under the
  // finger that held its slider) would stay on the editor's window with
  // nobody left to take it away.
  static void closeIfShown(const std::shared_ptr<VMRangeIndicatorView>& preview);

  const std::shared_ptr<plat::View>& indView() const { return indView_; }
  void setIndView(std::shared_ptr<plat::View> view) { indView_ = std::move(view); }
  const std::shared_ptr<VMDrawView>& drawView() const { return drawView_; }
  void setDrawView(std::shared_ptr<VMDrawView> view) { drawView_ = std::move(view); }
  const std::shared_ptr<plat::ImageView>& drawBackgroundImageView() const { return drawBackgroundImageView_; }
  void setDrawBackgroundImageView(std::shared_ptr<plat::ImageView> view) { drawBackgroundImageView_ = std::move(view); }
  std::uint64_t shape() const { return shape_; }
  void setShape(std::uint64_t shape) { shape_ = shape; }

  // The picture of the game's arena under the ground ring, by device.
  static std::string backgroundImageName();

 private:
  void showNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image, plat::Point center,
                 std::uint64_t shape);

  std::shared_ptr<plat::ImageView> ringCenterImageView_;
  std::shared_ptr<plat::Label> ringNameLabel_;
  std::int32_t angle_ = 0;
  std::shared_ptr<plat::View> indView_;
  std::shared_ptr<VMDrawView> drawView_;
  std::shared_ptr<plat::ImageView> drawBackgroundImageView_;
  std::uint64_t shape_ = Ring;
};
