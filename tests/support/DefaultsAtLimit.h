#pragma once
// The user defaults where a setting cannot be kept: grown by the host game to
// within a few bytes of what the next start reads, or with their file unable
// to be written.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"

// The game's own value "game", of 'g's, takes the defaults to `room` bytes
// short of what the next start reads, in the file and in memory: a setting
// whose member (plist::memberCost) costs more than what is left is refused,
// one that costs no more is stored. Answers the game's value.
inline plat::Json fillDefaultsLeaving(std::size_t room) {
  auto defaults = plat::UserDefaults::standard();
  // The file's size with an empty value, then the value that makes up the rest.
  EXPECT_TRUE(defaults->setObject("game", ""));
  EXPECT_TRUE(defaults->synchronize());
  const plat::Json game(
      std::string(plat::limits::kMaxPropertyListBytes - room - *plat::files::size(defaults->path()), 'g'));
  EXPECT_TRUE(defaults->setObject("game", game));
  EXPECT_TRUE(defaults->synchronize());
  return game;
}

// A folder where the defaults file is: every write of it fails from now on
// (what was read stays in memory), until the folder is gone again.
inline void defaultsFileCannotBeWritten() {
  const auto path = plat::UserDefaults::standard()->path();
  plat::files::remove(path);
  std::filesystem::create_directories(path / "in-the-way");
}
inline void defaultsFileCanBeWrittenAgain() { std::filesystem::remove_all(plat::UserDefaults::standard()->path()); }
