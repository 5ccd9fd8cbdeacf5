// Key-code messages of pads connected as HID keyboards, from usages to the
// events of the HID-channel model: framing, decoding and applying together.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "SDK4iOS/VMGameController/HID/SimulateBtnModel.h"
#include "support/WorldTest.h"

namespace {

struct MessageCase {
  const char* name;
  std::vector<std::uint32_t> usages;
  std::vector<std::string> events;
};

// Axis values: "257" (8A 8D 8F on left Y) is the centre 80; "0" is 0; "25" is
// 23, the last that presses a direction key; "26" is 24, the first that does not.
const std::vector<MessageCase> kMessageCases = {
    {"button press then release", {0x68, 0x72, 0xA0, 0x69, 0x72, 0xA0}, {"key 4 down", "key 4 up"}},
    {"button of code set two", {0xA4, 0xAE, 0xDC, 0xA5, 0xAE, 0xDC}, {"key 4 down", "key 4 up"}},
    {"every d-pad key",
     {0x68, 0x6E, 0xA0, 0x68, 0x6F, 0xA0, 0x68, 0x70, 0xA0, 0x68, 0x71, 0xA0},
     {"key 0 down", "key 1 down", "key 2 down", "key 3 down"}},
    {"trigger pressed and released by its exact values",
     {0x68, 0x7D, 0x81, 0x82, 0x83, 0x84, 0xA0, 0x68, 0x7D, 0x80, 0xA0},
     {"key 9 down", "key 9 up"}},
    {"trigger half way changes nothing", {0x68, 0x7D, 0x81, 0x82, 0xA0}, {}},
    {"usage outside a message is dropped", {0x04, 0x72, 0xA0, 0x68, 0x73, 0xA0}, {"key 5 down"}},
    {"button message with an unknown usage is dropped", {0x68, 0x04, 0x72, 0xA0}, {}},
    {"stick at the centre sends nothing to a fresh stick", {0x6A, 0x6E, 0x82, 0x85, 0x87, 0x8A, 0x8D, 0x8F, 0xA0}, {}},
    {"left stick up-left with its direction keys",
     {0x6A, 0x6E, 0x80, 0x88, 0xA0},
     {"stick 0 -0.7071 -0.7071", "key 18 down", "key 16 down"}},
    {"right stick of code set two, down-right",
     {0xA6, 0xAB, 0xCF, 0xD0, 0xD2, 0xD3, 0xD7, 0xD8, 0xDA, 0xDB, 0xDC},
     {"stick 1 0.7071 0.7071", "key 23 down", "key 21 down"}},
    {"both sticks in one message",
     {0x6A, 0x6E, 0x6F, 0x80, 0x8A, 0x8D, 0x8F, 0x92, 0x95, 0x97, 0x98, 0xA0},
     {"stick 0 -1.0000 0.0000", "key 18 down", "stick 1 0.0000 -1.0000", "key 20 down"}},
    {"the same stick message twice is applied once",
     {0x6A, 0x6E, 0x80, 0x88, 0xA0, 0x6A, 0x6E, 0x80, 0x88, 0xA0},
     {"stick 0 -0.7071 -0.7071", "key 18 down", "key 16 down"}},
    {"axis value 23 presses left, 24 does not",
     {0x6A, 0x6E, 0x82, 0x85, 0x8A, 0x8D, 0x8F, 0xA0, 0x6A, 0x6E, 0x82, 0x86, 0x8A, 0x8D, 0x8F, 0xA0},
     {"stick 0 -0.7125 0.0000", "key 18 down", "stick 0 -0.7000 0.0000", "key 18 up"}},
    {"digits 2356 read as 152",
     {0x6A, 0x6E, 0x82, 0x83, 0x85, 0x86, 0x8A, 0x8D, 0x8F, 0xA0},
     {"stick 0 0.9000 0.0000", "key 19 down"}},
    {"digits 2346 read as 148",
     {0x6A, 0x6E, 0x82, 0x83, 0x84, 0x86, 0x8A, 0x8D, 0x8F, 0xA0},
     {"stick 0 0.8500 0.0000", "key 19 down"}},
    {"stick message of its end code alone centres the sticks",
     {0x6A, 0x6E, 0x80, 0x88, 0xA0, 0x6A, 0xA0},
     {"stick 0 -0.7071 -0.7071", "key 18 down", "key 16 down", "stick 0 0.0000 0.0000", "key 18 up", "key 16 up"}},
    {"stick message with one axis only is dropped", {0x6A, 0x6E, 0x80, 0xA0}, {}},
    {"unknown usage inside a stick message is skipped",
     {0x6A, 0x6E, 0x80, 0x04, 0x88, 0xA0},
     {"stick 0 -0.7071 -0.7071", "key 18 down", "key 16 down"}},
    {"stick message with digits in no row is dropped", {0x6A, 0x6E, 0x87, 0x80, 0x88, 0xA0}, {}},
    {"button inside a stick message ends after it", {0x6A, 0x6E, 0x68, 0x72, 0xA0, 0xA0}, {"key 4 down"}},
    {"stick inside a button message spoils the button only",
     {0x68, 0x72, 0x6A, 0x6E, 0x80, 0x88, 0xA0, 0xA0},
     {"stick 0 -0.7071 -0.7071", "key 18 down", "key 16 down"}},
    {"second start code spoils the open button message", {0x68, 0x68, 0x72, 0xA0, 0x68, 0x72, 0xA0}, {"key 4 down"}},
};

class KeyCodeMessagesTest : public WorldTest, public ::testing::WithParamInterface<MessageCase> {
 protected:
  std::shared_ptr<VelmoraHidController> receiver = VelmoraHidController::create();
  std::shared_ptr<ControllerEventLog> log = std::make_shared<ControllerEventLog>();

  void SetUp() override {
    receiver->setDelegate(log);
    initHIDHandle(receiver);
  }
};

TEST_P(KeyCodeMessagesTest, UsagesGiveTheModelsEvents) {
  for (std::uint32_t usage : GetParam().usages) hidDecodeUsage(usage);
  EXPECT_EQ(log->events, GetParam().events);
  for (const auto& id : log->deviceIds) EXPECT_EQ(id, receiver->uuid());
}

std::string messageCaseName(const ::testing::TestParamInfo<MessageCase>& test) {
  std::string name;
  for (const char* c = test.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Messages, KeyCodeMessagesTest, ::testing::ValuesIn(kMessageCases), messageCaseName);

TEST(SimulateBtnModelTable, CodeTextsAndTheValueTableFollowThePadsRules) {
  EXPECT_EQ(SimulateBtnModel::decimalism2Hexadecimal(0x04), "4");
  EXPECT_EQ(SimulateBtnModel::decimalism2Hexadecimal(0x6A), "6A");
  EXPECT_EQ(SimulateBtnModel::decimalism2Hexadecimal(0), "0");
  EXPECT_EQ(SimulateBtnModel::decimalism2Hexadecimal(0xFFFFFFFFu), "FFFFFFFF");
  const auto& table = SimulateBtnModel::keyTable();
  const std::vector<std::pair<std::size_t, std::string>> rows = {
      {0, "0"},    {7, "7"},     {8, "01"},     {35, "67"},    {36, "012"},   {80, "257"},
      {91, "567"}, {92, "0123"}, {148, "2346"}, {150, "2346"}, {152, "2367"}, {159, "3467"}};
  for (const auto& [index, digits] : rows) EXPECT_EQ(table[index], digits) << index;
}

}  // namespace
