#pragma once
// Adding the data source that a provider dialog works for to the workspace.

#include "table/IQVProviderDialogData.h"

namespace textfeedui {

/// Adds the dialog's data source to the workspace under the name and reads it; false after an alert
/// with the workspace's reason. Nothing stays behind of a data source that cannot be read.
bool AddAndOpenDataSource(const IPMUnknown* dialogBoss, const PMString& name);

} // namespace textfeedui
