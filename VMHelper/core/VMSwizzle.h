#pragma once
// Replacing and exchanging method implementations in the object runtime of
// the current process, as the library's hooks install themselves.
#include <string>

#include "platform/runtime/Runtime.h"

// Sets the implementation of `selector` found from `cls`: the instance method
// when the class (or a superclass) has one, else the class method. Answers
// the implementation it replaced, or an empty one, changing nothing, when the
// class has neither.
plat::Imp swizzle_SetMethod(const std::string& cls, const std::string& selector, plat::Imp implementation);

// Exchanges the implementations of two methods found from `cls` on one side
// (Side::Class for the metaclass). YES when both exist; otherwise NO and no change.
bool swizzle_ExchangeMethod(const std::string& cls, const std::string& first, const std::string& second,
                            plat::Side side = plat::Side::Instance);
