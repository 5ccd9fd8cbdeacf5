#pragma once
// The rich announcement dialog: a white card of 16:9 over the dimmed game,
// 0.8 of the shorter screen side high, with the titles of its messages as a
// list at the left and the chosen message at the right (a text, or a picture
// loaded through VMImageDownloader), a close button at the top right and an
// action button under the message.
//
// Each message record is {"message": {"title", "content_type" ("text" or
// "image"), "msg_content", "btn_title" (else "关闭"), "btn_url"}}. Leaving
// the dialog calls the close block once: (0, nothing) by the close button,
// (1, the shown record's "btn_url" when it has one) by the action button.
// No road of the library opens it yet: announcements show in the modal alert.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

class VMImageDownloader;
namespace plat {
class ModalContainer;
}

class VMMessageView : public plat::View {
 public:
  using CloseBlock = std::function<void(std::int64_t, std::optional<std::string>)>;
  static constexpr const char* kCellIdentifier = "VMMessageCell";
  static constexpr double kTitleHeight = 60;
  static constexpr double kRowHeight = 60;
  static constexpr double kCornerRadius = 5;
  // The action button, centred under the message, above the bottom edge.
  static constexpr plat::Size kActionSize{100, 35};
  static constexpr double kActionMargin = 8;
  static constexpr plat::Color kSelectedGrey = plat::Color::rgb(245, 245, 245);
  static constexpr plat::Color kActionRed = plat::Color::rgb(230, 60, 50);
  static constexpr const char* kDefaultButtonTitle = "关闭";

  VMMessageView();
  // Builds the dialog for the main screen's size.
  static std::shared_ptr<VMMessageView> initWithData();

  // Opens the dialog over the visible editor window (else the first window)
  // with a copy of the records, and shows the first.
  void show(const plat::Json& messages);
  // Shows the record of that row and selects it.
  void showMessage(std::size_t row);

  const CloseBlock& closeBlock() const { return closeBlock_; }
  void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }

  void closeButtonClicked(plat::Control& sender);
  void actionButtonClicked(plat::Control& sender);

  const plat::Json& messages() const { return messages_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::TextView>& textView() const { return textView_; }
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<plat::Button>& actionButton() const { return actionButton_; }
  // The container while shown.
  std::shared_ptr<plat::ModalContainer> dialogContainer() const { return dialogContainer_.lock(); }

 private:
  class MessageList;
  void build();
  void leave(std::int64_t index, std::optional<std::string> url);
  plat::Json recordAt(std::size_t row) const;

  plat::Json messages_ = plat::Json::array();
  std::optional<std::size_t> shown_;
  CloseBlock closeBlock_;
  std::shared_ptr<MessageList> list_;
  // Only looked at: the container holds the view while shown, and a view
  // still shown when its window goes is freed with the window.
  std::weak_ptr<plat::ModalContainer> dialogContainer_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Button> closeButton_;
  std::shared_ptr<plat::Button> actionButton_;
  // The loader of the picture shown; a picture that arrives after another
  // record was chosen is not shown.
  std::shared_ptr<VMImageDownloader> downloader_;
};
