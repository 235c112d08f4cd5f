#pragma once
// The providers of the loaded plug-ins: every boss class that carries a data provider.

#include "core/api/IQVDataSourceUtils.h"

namespace core {

struct ProviderClass {
    ClassID id;
    ProviderKey key;
};

/// Found once per host: the classes do not change while it runs.
std::vector<ProviderClass> FindProviderClasses();

/// A new boss of the provider with that ID, with its settings as made; null for an unknown ID.
InterfacePtr<IPMUnknown> NewProviderBoss(const std::string& providerID);

} // namespace core
