#include "platform/ui/AlertView.h"

#include "support/WorldTest.h"

using plat::AlertView;

class AlertViewTest : public WorldTest {};

TEST_F(AlertViewTest, AShownAlertStaysOnScreenUntilAButtonIsPressed) {
  auto first = std::make_shared<AlertView>("提示", "one", std::vector<std::string>{"确认"});
  auto second = std::make_shared<AlertView>("提示", "two", std::vector<std::string>{"取消", "确认"});
  first->show();
  second->show();
  first->show();
  EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));

  first->dismissWithClickedButtonIndex(0);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{second}));
  EXPECT_TRUE(second->isMemberOfClass("UIAlertView"));
  EXPECT_TRUE(second->isKindOfClass("UIView"));
}
