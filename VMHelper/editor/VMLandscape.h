#pragma once
// The orientation answers of every controller of the library: the game is
// held sideways, so each of our screens turns with the device between the two
// landscape orientations only and shows no status bar over the game.
#include "platform/ui/ViewController.h"

template <class Base>
class VMLandscape : public Base {
 public:
  using Base::Base;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return plat::InterfaceOrientationMaskLandscape; }
  bool prefersStatusBarHidden() const override { return true; }
};
