#include "platform/services/Pasteboard.h"

#include "support/WorldTest.h"

using plat::Pasteboard;

class PasteboardTest : public WorldTest {};

TEST_F(PasteboardTest, ACopiedTextIsThereToPasteAfterTheAppRestarts) {
  auto board = Pasteboard::generalPasteboard();
  EXPECT_FALSE(board->hasStrings());
  EXPECT_EQ(board->string(), std::nullopt);

  board->setString("VMHelper Version is 3.156\n第二行");
  world.restartProcess();

  auto after = Pasteboard::generalPasteboard();
  EXPECT_EQ(after, board) << "one pasteboard for the whole device";
  EXPECT_EQ(after->string(), "VMHelper Version is 3.156\n第二行");
}

TEST_F(PasteboardTest, EveryChangeCountsAndAnEmptyTextIsStillAText) {
  auto board = Pasteboard::generalPasteboard();
  board->setString("a");
  board->setString("");
  EXPECT_TRUE(board->hasStrings());
  EXPECT_EQ(board->string(), "");
  board->clear();
  board->clear();  // nothing left to change
  EXPECT_FALSE(board->hasStrings());
  EXPECT_EQ(board->changeCount(), 3);
}

TEST_F(PasteboardTest, EachDeviceHasItsOwnPasteboard) {
  Pasteboard::generalPasteboard()->setString("first device");
  {
    plat::World other;
    EXPECT_FALSE(Pasteboard::generalPasteboard()->hasStrings());
  }
  EXPECT_EQ(Pasteboard::generalPasteboard()->string(), "first device");
}
