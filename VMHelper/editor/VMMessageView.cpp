#include "VMHelper/editor/VMMessageView.h"

#include <algorithm>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/editor/VMModalDialog.h"
#include "VMHelper/online/VMImageDownloader.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

namespace {

void registerMessageView(plat::Process& process) { process.runtime().registerClass("VMMessageView", "UIView"); }
const plat::ProcessStartHook kRegisterMessageView(registerMessageView);

const plat::Color kMessageLineGrey = plat::Color::rgb(220, 220, 220);

std::string recordMember(const plat::Json& record, const char* key) {
  return plat::stringFor(plat::valueRefFor(record, "message"), key);
}

}  // namespace

// The list's data source and delegate: the dialog's records, one row each.
class VMMessageView::MessageList : public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  explicit MessageList(VMMessageView& owner) : owner_(owner) {}
  long tableViewNumberOfRowsInSection(plat::TableView&, long) override {
    return static_cast<long>(owner_.messages_.size());
  }
  std::shared_ptr<plat::TableViewCell> tableViewCellForRowAtIndexPath(plat::TableView& table,
                                                                      plat::IndexPath indexPath) override {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    cell->textLabel()->setText(recordMember(owner_.recordAt(static_cast<std::size_t>(indexPath.row)), "title"));
    return cell;
  }
  double tableViewHeightForRowAtIndexPath(plat::TableView&, plat::IndexPath) override { return kRowHeight; }
  void tableViewDidSelectRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath) override {
    owner_.showMessage(static_cast<std::size_t>(indexPath.row));
  }

 private:
  // The dialog owns the list.
  VMMessageView& owner_;
};

VMMessageView::VMMessageView() : plat::View({}, "VMMessageView") {}

std::shared_ptr<VMMessageView> VMMessageView::initWithData() {
  auto view = std::make_shared<VMMessageView>();
  view->build();
  return view;
}

void VMMessageView::build() {
  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double h = 0.8 * std::min(screen.width, screen.height);
  const double w = h / 9 * 16;
  const double d = (h - kTitleHeight) / 9 * 16;
  setFrame(plat::Rect::make(0, 0, w, h));
  setBackgroundColor(plat::Color::whiteColor());

  auto icon = std::make_shared<plat::ImageView>(plat::Rect::make(10, 10, 40, 40));
  icon->setImage(VMBundle::imageNamed("icon-60-r"));
  addSubview(icon);
  titleLabel_ = std::make_shared<plat::Label>(plat::Rect::make(68, 0, w - 136, kTitleHeight));
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  titleLabel_->setFont(plat::Font::boldSystemFontOfSize(17));
  addSubview(titleLabel_);
  auto rule = std::make_shared<plat::View>(plat::Rect::make(0, kTitleHeight, w, 0.5));
  rule->setBackgroundColor(kMessageLineGrey);
  addSubview(rule);

  const plat::Rect detail = plat::Rect::make(w - d, kTitleHeight, d, h - kTitleHeight);
  imageView_ = std::make_shared<plat::ImageView>(detail);
  imageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  imageView_->setBackgroundColor(kSelectedGrey);
  addSubview(imageView_);
  textView_ = std::make_shared<plat::TextView>(detail);
  textView_->setEditable(false);
  textView_->setSelectable(false);
  textView_->setFont(plat::Font::systemFontOfSize(14));
  textView_->setBackgroundColor(kSelectedGrey);
  // The action button lies over the foot of the text: a long message scrolls
  // its last lines up clear of it.
  plat::EdgeInsets inset = plat::TextView::kTextContainerInset;
  inset.bottom += kActionMargin + kActionSize.height;
  textView_->setTextContainerInset(inset);
  addSubview(textView_);

  list_ = std::make_shared<MessageList>(*this);
  tableView_ = std::make_shared<plat::TableView>(plat::Rect::make(0, kTitleHeight, w - d, h - kTitleHeight));
  tableView_->setRowHeight(kRowHeight);
  tableView_->registerClass(
      [] {
        auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Default, kCellIdentifier);
        cell->textLabel()->setFont(plat::Font::systemFontOfSize(14));
        cell->textLabel()->setNumberOfLines(0);
        auto selected = std::make_shared<plat::View>();
        selected->setBackgroundColor(kSelectedGrey);
        cell->setSelectedBackgroundView(selected);
        return cell;
      },
      kCellIdentifier);
  tableView_->setDataSource(list_);
  tableView_->setDelegate(list_);
  addSubview(tableView_);

  closeButton_ = std::make_shared<plat::Button>(plat::Rect::make(w - 60, 0, 60, 60));
  closeButton_->setImage(VMBundle::imageNamed("messageclose"), plat::ControlStateNormal);
  // The image's own 30 points in the middle of the 60-point button.
  closeButton_->setContentEdgeInsets({15, 15, 15, 15});
  closeButton_->addTarget(this, &VMMessageView::closeButtonClicked, plat::ControlEventTouchUpInside);
  addSubview(closeButton_);
  auto divider = std::make_shared<plat::View>(plat::Rect::make(w - 60 - 8 - 1, 15, 1, 30));
  divider->setBackgroundColor(kMessageLineGrey);
  addSubview(divider);

  actionButton_ = std::make_shared<plat::Button>(
      plat::Rect{{detail.minX() + (d - kActionSize.width) / 2, h - kActionMargin - kActionSize.height}, kActionSize});
  actionButton_->setBackgroundColor(kActionRed);
  actionButton_->layer().setCornerRadius(5);
  actionButton_->setTitleColor(plat::Color::whiteColor(), plat::ControlStateNormal);
  actionButton_->setTitle(VMLocalizedString(kDefaultButtonTitle), plat::ControlStateNormal);
  actionButton_->addTarget(this, &VMMessageView::actionButtonClicked, plat::ControlEventTouchUpInside);
  addSubview(actionButton_);
}

plat::Json VMMessageView::recordAt(std::size_t row) const {
  return row < messages_.size() ? messages_[row] : plat::Json();
}

void VMMessageView::show(const plat::Json& messages) {
  messages_ = messages.is_array() ? messages : plat::Json::array();
  if (dialogContainer_.expired()) dialogContainer_ = showModalDialog(shared_from_this(), kCornerRadius);
  if (dialogContainer_.expired()) return;
  tableView_->reloadData();
  if (!messages_.empty()) showMessage(0);
}

void VMMessageView::showMessage(std::size_t row) {
  if (row >= messages_.size()) return;
  shown_ = row;
  tableView_->selectRowAtIndexPath({0, static_cast<long>(row)}, false, plat::TableViewScrollPosition::None);
  const plat::Json record = recordAt(row);
  titleLabel_->setText(recordMember(record, "title"));
  const std::string type = recordMember(record, "content_type");
  if (type == "text") {
    downloader_.reset();
    textView_->setHidden(false);
    textView_->setText(recordMember(record, "msg_content"));
  } else if (type == "image") {
    textView_->setHidden(true);
    const std::string url = recordMember(record, "msg_content");
    auto downloader = std::make_shared<VMImageDownloader>();
    downloader_ = downloader;
    std::weak_ptr<VMMessageView> weak = std::static_pointer_cast<VMMessageView>(shared_from_this());
    downloader->startDownloadImage(url, [weak, loader = std::weak_ptr<VMImageDownloader>(downloader)](auto image) {
      auto self = weak.lock();
      if (!self || !image || self->downloader_ != loader.lock()) return;
      self->imageView_->setImage(std::move(image));
    });
  }
  const std::string title = recordMember(record, "btn_title");
  actionButton_->setTitle(title.empty() ? VMLocalizedString(kDefaultButtonTitle) : title, plat::ControlStateNormal);
}

void VMMessageView::closeButtonClicked(plat::Control&) { leave(0, std::nullopt); }

void VMMessageView::actionButtonClicked(plat::Control&) {
  const std::string url = shown_ ? recordMember(recordAt(*shown_), "btn_url") : std::string();
  leave(1, url.empty() ? std::nullopt : std::optional<std::string>(url));
}

void VMMessageView::leave(std::int64_t index, std::optional<std::string> url) {
  // The block may drop the last hold on the dialog.
  auto self = shared_from_this();
  CloseBlock block = std::move(closeBlock_);
  closeBlock_ = nullptr;
  if (block) block(index, std::move(url));
  if (auto container = dialogContainer_.lock()) container->close();
  dialogContainer_.reset();
  downloader_.reset();
}
