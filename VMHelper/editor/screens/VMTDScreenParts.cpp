#include "VMHelper/editor/screens/VMTDScreenParts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace VMTDScreenParts {

void styleBackButton(plat::Button& button) {
  button.setImage(VMBundle::imageNamed("icons8-left_4"), plat::ControlStateNormal);
  button.setImageContentMode(plat::ContentMode::ScaleAspectFit);
  // The title only gives the button its width beside the arrow.
  button.setTitle("    ", plat::ControlStateNormal);
  button.setTitleFont(plat::Font::systemFontOfSize(14));
  button.setImageEdgeInsets({7.5, 7.0, 7.5, 2.0});
}

void showFailure(const char* title, const char* message, const char* button) {
  std::make_shared<plat::AlertView>(VMLocalizedString(title), VMLocalizedString(message),
                                    std::vector<std::string>{VMLocalizedString(button)})
      ->show();
}

std::shared_ptr<plat::View> sectionHeader(double width, const std::string& title) {
  auto header = std::make_shared<plat::View>(plat::Rect::make(0, 0, width, kSectionHeaderHeight));
  header->setBackgroundColor(plat::Color::whiteColor());
  // A table made before its screen took the screen's width widens its header later.
  header->setAutoresizingMask(plat::AutoresizingFlexibleWidth);

  auto label = std::make_shared<plat::Label>(plat::Rect::make(25, 8, 320, 30));
  label->setFont(plat::Font::boldSystemFontOfSize(15));
  label->setText(title);
  header->addSubview(label);

  auto marker = std::make_shared<plat::View>(plat::Rect::make(7, 14, 8, 18));
  marker->setBackgroundColor(kMarkerColor);
  marker->layer().setCornerRadius(1.0);
  header->addSubview(marker);

  auto band = std::make_shared<plat::View>(plat::Rect::make(0, 0, width, 5));
  band->setBackgroundColor(kRuleColor);
  band->setAutoresizingMask(plat::AutoresizingFlexibleWidth);
  header->addSubview(band);
  auto line = std::make_shared<plat::View>(plat::Rect::make(0, 37, width, 1));
  line->setBackgroundColor(kRuleColor);
  line->setAutoresizingMask(plat::AutoresizingFlexibleWidth);
  header->addSubview(line);
  return header;
}

std::int64_t positionAmongUserLayouts(const plat::Json& record) {
  const plat::Json& all = VMTouchDataManager::sharedManager()->allUserDatas();
  if (!all.is_array()) return -1;
  const auto it = std::find(all.begin(), all.end(), record);
  return it == all.end() ? -1 : it - all.begin();
}

}  // namespace VMTDScreenParts
