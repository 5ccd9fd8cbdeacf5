#pragma once
// The simulator's trace condensed for whole-sequence comparisons: each touch
// as "T ID PHASE X,Y" (T rounded to whole milliseconds, points with %g), each
// order as "T order NAME".
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace simtest {

// Stationary touches repeat what an earlier line said; most tests leave them out.
enum class Stationary { Skip, Keep };

inline std::vector<std::string> condensedTrace(const std::string& out, Stationary stationary = Stationary::Skip) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    const plat::Json event = plat::Json::parse(text);
    const std::string t = std::to_string(std::llround(event["t"].get<double>()));
    if (event.contains("order")) {
      lines.push_back(t + " order " + event["order"]["name"].get<std::string>());
      continue;
    }
    for (const auto& touch : event["touches"]) {
      const std::string phase = touch["phase"].get<std::string>();
      if (phase == "stationary" && stationary == Stationary::Skip) continue;
      char point[64];
      std::snprintf(point, sizeof point, "%g,%g", touch["x"].get<double>(), touch["y"].get<double>());
      lines.push_back(t + " " + std::to_string(touch["id"].get<int>()) + " " + phase + " " + point);
    }
  }
  return lines;
}

}  // namespace simtest
