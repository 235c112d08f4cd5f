// The workspace's store of the pagination settings of data sources.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "pagination/api/QVPaginationSettings.h"

#include <map>
#include <memory>

namespace pagination {
namespace {

PMString Lower(const PMString& text) {
    return text.ToLower();
}

/// The settings of every data source by lower-cased name; a data source without any has the defaults.
class SettingsStore final : public CPMUnknown<IQVPaginationSettingsStore> {
public:
    using CPMUnknown::CPMUnknown;

    QVPaginationSettings Get(const PMString& dataSource) const override {
        const auto found = settings_->find(Lower(dataSource));
        return found == settings_->end() ? QVPaginationSettings() : found->second;
    }

    ErrorCode Set(const PMString& dataSource, const QVPaginationSettings& settings) override {
        // The command holds the map by shared ownership: it may outlive the workspace in the history.
        const auto store = settings_;
        const PMString key = Lower(dataSource);
        const auto found = store->find(key);
        const std::optional<QVPaginationSettings> before =
            found == store->end() ? std::nullopt : std::optional(found->second);
        return ProcessChange(
            "Set pagination settings",
            [store, key, settings] {
                (*store)[key] = settings;
                return kSuccess;
            },
            [store, key, before] {
                if (before) {
                    (*store)[key] = *before;
                } else {
                    store->erase(key);
                }
            });
    }

private:
    std::shared_ptr<std::map<PMString, QVPaginationSettings>> settings_ =
        std::make_shared<std::map<PMString, QVPaginationSettings>>();
};

QV_REGISTER_IMPLEMENTATION(SettingsStore, IQVPaginationSettingsStore, kPaginationSettingsImpl)

} // namespace
} // namespace pagination
