#pragma once
// Opening a file provider's dialog on a copy of the provider's settings: the delimited-text dialog or the
// workbook dialog, each on a boss of its own.

#include "frame/ProviderDialog.h"

namespace textfeedui {

/// Opens the delimited-text dialog for the provider's data source on the file path given. Done when the
/// person confirmed, Cancelled when not; Failed after an alert when the file could not be opened.
UIResult ShowTextProviderDialog(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose);

/// The same for the Excel workbook dialog. A book that does not load is told by the worker with its
/// reason, then as a failure to read the file; the dialog is not shown.
UIResult ShowExcelProviderDialog(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose);

} // namespace textfeedui
