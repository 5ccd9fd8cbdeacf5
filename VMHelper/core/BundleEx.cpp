#include "VMHelper/core/BundleEx.h"

#include "platform/foundation/Process.h"

namespace {

// The address is the key of the association.
const char kLanguageBundleKey = 0;

// The class's implementation of the localised lookup in this process.
struct BundleExLookup {
  plat::Imp imp;
};

void registerBundleEx(plat::Process& process) {
  plat::Runtime& rt = process.runtime();
  rt.registerClass(BundleEx::kClassName, plat::Bundle::kClassName);
  plat::Imp lookup = plat::Imp::make(std::function<plat::Bundle::LocalizedStringImp>(&BundleEx::localizedStringForKey));
  process.instance<BundleExLookup>().imp = lookup;
  rt.addMethod(BundleEx::kClassName, plat::Bundle::kLocalizedStringSelector, std::move(lookup));
}
const plat::ProcessStartHook kRegisterBundleEx(registerBundleEx);

}  // namespace

std::string BundleEx::localizedStringForKey(plat::Object* self, const std::string& key, const std::string& value,
                                            const std::string& table) {
  if (self) {
    if (auto language = languageBundle(*self)) return language->localizedStringForKey(key, value, table);
  }
  // The superclass's implementation, as it stands in the runtime now.
  const plat::Imp super = plat::runtime().getMethod(plat::Bundle::kClassName, plat::Bundle::kLocalizedStringSelector);
  if (auto* fn = super.as<plat::Bundle::LocalizedStringImp>()) return (*fn)(self, key, value, table);
  return value.empty() ? key : value;
}

plat::Imp BundleEx::ownLookup() { return plat::Process::current().instance<BundleExLookup>().imp; }

void BundleEx::setLanguageBundle(plat::Object& bundle, std::shared_ptr<plat::Bundle> language) {
  if (language)
    bundle.setAssociatedObject(&kLanguageBundleKey, std::move(language));
  else
    bundle.setAssociatedObject(&kLanguageBundleKey, std::any());
}

std::shared_ptr<plat::Bundle> BundleEx::languageBundle(const plat::Object& bundle) {
  const std::any* attached = bundle.associatedObject(&kLanguageBundleKey);
  if (!attached) return nullptr;
  if (auto* language = std::any_cast<std::shared_ptr<plat::Bundle>>(attached)) return *language;
  return nullptr;
}
