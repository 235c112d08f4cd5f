/*
 * Finds the data providers among the registered classes and makes provider bosses by their ID.
 * FindProviderClasses makes an object of each class that carries IQVDataProvider, to ask its ID
 * and display name; the other lookups build on that list. NewProviderBoss gives a boss with its
 * settings as made, CreateProvider adds the stored defaults, and ReadTableField takes its provider
 * from CreateProvider before it sets it up for one import.
 */
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"
#include "utils/ProviderClasses.h"

namespace core {

std::vector<ProviderClass> FindProviderClasses() {
    std::vector<ProviderClass> classes;
    for (const ClassID id : ClassesWithInterface(IQVDataProvider::kIID)) {
        const auto provider = CreateObject<IQVDataProvider>(id);
        // A class whose provider cannot be made is left out of the list.
        if (provider)
            classes.push_back({id, {provider->GetProviderID(), provider->GetProviderDisplayName()}});
    }
    return classes;
}

InterfacePtr<IPMUnknown> NewProviderBoss(const std::string& providerID) {
    for (const ProviderClass& each : FindProviderClasses()) {
        // If two classes give the same ID, the first one listed is made.
        if (each.key.id == providerID)
            return InterfacePtr<IPMUnknown>(kAdopt, CreateObject(each.id));
    }
    return {};
}

namespace {

class DataSourceUtils final : public CPMUnknown<IQVDataSourceUtils> {
public:
    using CPMUnknown::CPMUnknown;

    std::vector<ProviderKey> GetDataProviderKeys() const override {
        std::vector<ProviderKey> keys;
        // The list is a temporary that lives as long as the loop, so its keys can be moved out.
        for (auto& each : FindProviderClasses())
            keys.push_back(std::move(each.key));
        return keys;
    }

    InterfacePtr<IPMUnknown> CreateProvider(const std::string& providerID) const override {
        InterfacePtr<IPMUnknown> boss = NewProviderBoss(providerID);
        if (InterfacePtr<IQVDataProvider> provider{boss})
            provider->ApplyStoredDefaults();
        return boss;
    }

    std::optional<QVTable> ReadTableField(const PMString& text, PMString& message) const override {
        const InterfacePtr<IQVDataProvider> workbooks(CreateProvider("Excel"));
        if (!workbooks) {
            message = PMString("No data provider reads workbooks for table fields.");
            return std::nullopt;
        }
        // Set after CreateProvider has applied the stored defaults, so this value holds for the
        // import; a failure goes back to the caller in message.
        workbooks->SetShowErrorAlerts(false);
        workbooks->SetSourcePath(text);
        auto table = workbooks->ImportExcelTable(message, nullptr);
        // Text that message already holds is kept; the general sentence fills in when it is empty.
        if (!table && message.empty())
            message = PMString("The table \"") + text + PMString("\" cannot be read.");
        return table;
    }
};

QV_REGISTER_IMPLEMENTATION(DataSourceUtils, IQVDataSourceUtils, kDataSourceUtilsImpl)

} // namespace
} // namespace core
