#pragma once
// A screen that writes its life cycle into one shared list, so that tests
// compare the whole sequence of several screens in one assertion.
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace testing_ui {

using Appearances = std::vector<std::string>;

class RecordingController : public plat::ViewController {
 public:
  RecordingController(std::string name, Appearances& log) : name_(std::move(name)), log_(log) {}

 protected:
  void viewDidLoad() override { note("load", false); }
  void viewWillAppear(bool animated) override { note("will appear", animated); }
  void viewDidAppear(bool animated) override { note("did appear", animated); }
  void viewWillDisappear(bool animated) override { note("will disappear", animated); }
  void viewDidDisappear(bool animated) override { note("did disappear", animated); }

 private:
  void note(const char* what, bool animated) { log_.push_back(name_ + " " + what + (animated ? " animated" : "")); }
  std::string name_;
  Appearances& log_;
};

}  // namespace testing_ui
