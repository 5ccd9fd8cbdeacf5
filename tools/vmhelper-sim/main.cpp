// vmhelper-sim: the library in a simulated host game, driven by a session script.
#include <iostream>
#include <string>
#include <vector>

#include "tools/vmhelper-sim/VMHelperSim.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return simtool::runVMHelperSim(args, std::cout, std::cerr);
}
