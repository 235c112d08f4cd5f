// The workspace's store of the pagination settings of data sources, kept in the workspace settings so
// that they last from one run to the next.
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination/api/QVPaginationSettings.h"

namespace pagination {
namespace {

const PMString kGroup("Pagination settings");

/// Data sources are named without regard to case.
PMString KeyOf(const PMString& dataSource) {
    return dataSource.ToLower();
}

/// The settings of every data source in their text form; a data source without any, or whose text
/// cannot be read, has the defaults.
class SettingsStore final : public CPMUnknown<IQVPaginationSettingsStore> {
public:
    using CPMUnknown::CPMUnknown;

    QVPaginationSettings Get(const PMString& dataSource) const override {
        const auto settings = QueryWorkspaceInterface<IQVWorkspaceSettings>();
        const auto text = settings ? settings->GetValue(kGroup, KeyOf(dataSource)) : std::nullopt;
        const auto read = text ? QVPaginationSettings::FromText(*text) : std::nullopt;
        return read.value_or(QVPaginationSettings());
    }

    ErrorCode Set(const PMString& dataSource, const QVPaginationSettings& settings) override {
        const PMString key = KeyOf(dataSource);
        const PMString before = Get(dataSource).ToText();
        const PMString after = settings.ToText();
        // Storing what is stored already changes nothing, and leaves no step to undo.
        if (after == before)
            return kSuccess;
        // The command finds the workspace again when it runs: it may outlive it in the history.
        const auto store = [key](const PMString& text) {
            const auto workspace = QueryWorkspaceInterface<IQVWorkspaceSettings>();
            return workspace ? workspace->SetValue(kGroup, key, text) : kFailure;
        };
        return ProcessChange(
            "Set pagination settings", [store, after] { return store(after); },
            [store, before] { store(before); });
    }
};

QV_REGISTER_IMPLEMENTATION(SettingsStore, IQVPaginationSettingsStore, kPaginationSettingsImpl)

} // namespace
} // namespace pagination
