#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

using plat::ble::Data;

namespace {

std::vector<std::string> texts(const std::vector<Data>& frames) {
  std::vector<std::string> out;
  for (const auto& f : frames) out.push_back(DataHandle::DHdataToStr(f));
  return out;
}

// Feeds the values, then gives up on what is left as the engine's time-out
// would, until nothing is left.
std::vector<std::string> reassemble(const std::vector<Data>& values) {
  DeviceFrame::Reassembler reassembler;
  std::vector<Data> frames;
  for (const auto& v : values) {
    auto got = reassembler.push(v);
    frames.insert(frames.end(), got.begin(), got.end());
  }
  while (reassembler.isAssembling()) {
    auto got = reassembler.giveUp();
    frames.insert(frames.end(), got.begin(), got.end());
  }
  return texts(frames);
}

Data bytes(const std::string& hex) { return DataHandle::DHhexToBytes(hex); }

struct StreamCase {
  const char* name;
  std::vector<std::string> values;  // one notification each
  std::vector<std::string> frames;
};

const StreamCase kStreams[] = {
    {"one whole frame", {"6705d1013e"}, {"6705d1013e"}},
    {"two frames in one value", {"6705d1013e6704ed58"}, {"6705d1013e", "6704ed58"}},
    {"a frame and the start of the next", {"6705d1013e6705", "d1023f"}, {"6705d1013e", "6705d1023f"}},
    {"garbage before and between frames", {"00ff126705d1013e99886704ed58"}, {"6705d1013e", "6704ed58"}},
    // A length byte of 2 promises a frame without command or checksum: the
    // start byte is dropped and the real frame after it still counts.
    {"length below the minimum", {"67026705d1013e"}, {"6705d1013e"}},
    {"length zero", {"6700", "6704ed58"}, {"6704ed58"}},
    // A length far beyond what comes swallows the next frame only until it
    // is given up; then the bytes after its start are searched again.
    {"length past the received bytes", {"67ffd1", "6705d1013e"}, {"6705d1013e"}},
    // The wrong start byte sits inside garbage: the frame that the garbage
    // seemed to hold is dropped and the one hidden in it is found.
    {"false start byte hides a frame", {"6708006704ed58"}, {"6704ed58"}},
    {"a frame cut before its checksum, never finished", {"6705d101"}, {}},
    {"bad command byte is still a frame", {"6705ff0100"}, {"6705ff0100"}},
    {"start byte as payload", {"6706d16767", "36"}, {"6706d1676736"}},
};

}  // namespace

TEST(DeviceFrameTest, FrameHasLengthAndSumOfItsBytes) {
  EXPECT_EQ(DataHandle::DHdataToStr(DeviceFrame::make(0xdd, {0x10})), "6705dd1059");
  EXPECT_EQ(DataHandle::DHdataToStr(DeviceFrame::make(0xda, {})), "6704da45");
  EXPECT_EQ(DataHandle::DHdataToStr(DeviceFrame::make(0xed, {})), "6704ed58");
  EXPECT_TRUE(DeviceFrame::make(0xd1, Data(252, 0)).empty()) << "longer than a length byte can say";
  EXPECT_EQ(DeviceFrame::make(0xd1, Data(251, 0)).size(), 255u);
}

TEST(DeviceFrameTest, StreamsGiveTheirFramesInOrder) {
  for (const auto& c : kStreams) {
    std::vector<Data> values;
    for (const auto& v : c.values) values.push_back(bytes(v));
    EXPECT_EQ(reassemble(values), c.frames) << c.name;
  }
}

TEST(DeviceFrameTest, StreamsSplitAtEveryOffsetGiveTheSameFrames) {
  for (const auto& c : kStreams) {
    std::string whole;
    for (const auto& v : c.values) whole += v;
    const Data all = bytes(whole);
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
      const Data head(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut));
      const Data tail(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end());
      EXPECT_EQ(reassemble({head, tail}), c.frames) << c.name << " cut at " << cut;
    }
    std::vector<Data> single;
    for (auto b : all) single.push_back({b});
    EXPECT_EQ(reassemble(single), c.frames) << c.name << " byte by byte";
  }
}

TEST(DeviceFrameTest, TwoReassemblersNeverMixTheirDevicesBytes) {
  // Two devices notify in turns, each cutting its frames mid-way.
  const std::vector<std::string> first{"6705d1", "013e6704", "ed58"};
  const std::vector<std::string> second{"6706d4", "0a0b", "5767", "05d1023f"};
  DeviceFrame::Reassembler a, b;
  std::vector<Data> fromA, fromB;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i < first.size())
      for (auto& f : a.push(bytes(first[i]))) fromA.push_back(f);
    if (i < second.size())
      for (auto& f : b.push(bytes(second[i]))) fromB.push_back(f);
  }
  EXPECT_EQ(texts(fromA), (std::vector<std::string>{"6705d1013e", "6704ed58"}));
  EXPECT_EQ(texts(fromB), (std::vector<std::string>{"6706d40a0b57", "6705d1023f"}));
  EXPECT_FALSE(a.isAssembling());
  EXPECT_FALSE(b.isAssembling());
}
