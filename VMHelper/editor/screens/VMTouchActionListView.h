#pragma once
// The key-description list: every item of the layout being edited as a tile
// (its image and name; the skill line's tile reads "辅助线") in a clear
// collection view as wide as the screen, three tiles to a row. Its screen,
// VMTouchActionListViewController, lays it over a dimmed background with a
// back button. Both come from their nibs; no road of the editor opens them yet.
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

namespace plat {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace plat

// One tile, from its nib ("VMTouchActionListCell").
class VMTouchActionListCell : public plat::CollectionViewCell {
 public:
  static constexpr const char* kNibName = "VMTouchActionListCell";
  static constexpr const char* kReuseIdentifier = "VMTouchActionCell";

  VMTouchActionListCell();

  std::shared_ptr<plat::ImageView> imageView() const { return imageView_.lock(); }
  void setImageView(std::shared_ptr<plat::ImageView> view) { imageView_ = view; }
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_.lock(); }
  void setNameLabel(std::shared_ptr<plat::Label> label) { nameLabel_ = label; }

 private:
  std::weak_ptr<plat::ImageView> imageView_;
  std::weak_ptr<plat::Label> nameLabel_;
};

class VMTouchActionListView : public plat::CollectionView, public plat::CollectionViewDataSource {
 public:
  static constexpr double kTileHeight = 60;
  // The room the screen keeps above the list.
  static constexpr double kTopRoom = 64;

  // As a nib makes it: sized to the screen, tiles a third of its width.
  VMTouchActionListView();

  long collectionViewNumberOfItemsInSection(plat::CollectionView& collectionView, long section) override;
  std::shared_ptr<plat::CollectionViewCell> collectionViewCellForItemAtIndexPath(plat::CollectionView& collectionView,
                                                                                 plat::IndexPath indexPath) override;
  void awakeFromNib() override;
};

class VMTouchActionListViewController : public VMLandscape<plat::ViewController> {
 public:
  static constexpr const char* kNibName = "VMTouchActionListViewController";

  // From its nib in the resource bundle.
  VMTouchActionListViewController();

  void backButtonAction(plat::Control& sender);

  std::shared_ptr<plat::Button> backButton() const { return backButton_.lock(); }
  void setBackButton(std::shared_ptr<plat::Button> button) { backButton_ = button; }

 protected:
  void viewDidLoad() override;

 private:
  std::weak_ptr<plat::Button> backButton_;
};
