#pragma once
// Key/value settings of the workspace, in named groups: a provider's stored defaults live in the group
// named by its provider ID.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

#include <optional>
#include <utility>
#include <vector>

class IQVWorkspaceSettings : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kWorkspaceSettingsIID;

    /// The entries of a group in the order they were first set.
    virtual std::vector<std::pair<PMString, PMString>> GetEntries(const PMString& group) const = 0;
    virtual std::optional<PMString> GetValue(const PMString& group, const PMString& key) const = 0;
    virtual ErrorCode SetValue(const PMString& group, const PMString& key, const PMString& value) = 0;
};
