#pragma once
// The class the resource bundle object takes at the first language switch: a
// subclass of the platform's bundle class with no fields of its own, whose
// localised lookup answers from the language bundle attached to the object
// (an associated object) and falls back to the platform's lookup without one.
// Registered in the object runtime of every process; never instantiated.
#include <memory>
#include <string>

#include "platform/foundation/Bundle.h"

class BundleEx {
 public:
  static constexpr const char* kClassName = "BundleEx";

  // `localizedStringForKey:value:table:` of the class.
  static std::string localizedStringForKey(plat::Object* self, const std::string& key, const std::string& value,
                                           const std::string& table);

  // That implementation as the current process's runtime holds it for the
  // class: what answers unless a replacement does.
  static plat::Imp ownLookup();

  // Attaches the language bundle to `bundle` (kept strongly), replacing any
  // earlier one; a null language removes the attachment.
  static void setLanguageBundle(plat::Object& bundle, std::shared_ptr<plat::Bundle> language);
  static std::shared_ptr<plat::Bundle> languageBundle(const plat::Object& bundle);

  BundleEx() = delete;
};
