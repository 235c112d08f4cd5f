/*
 * Gives a data provider its source-independent answers: adding or removing fields, option lists
 * and workbook tables are refused here, and a provider that supports one overrides it. Stored
 * defaults go through the virtual ApplyOption, so the derived provider decides what each key
 * means.
 */
#include "provider/QVCDataProvider.h"

#include "core/api/CoreIDs.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/Session.h"

void QVCDataProvider::SetErrorString(const PMString& text) {
    // GetErrorString returns a reference to this member, so a caller may hand the same object
    // back.
    if (&text != &errorString_)
        errorString_ = text;
}

ErrorCode QVCDataProvider::AddField(const PMString&, const PMString&, NewFieldOptions) {
    return kFailure;
}

ErrorCode QVCDataProvider::RemoveField(const PMString&) {
    return kFailure;
}

ErrorCode QVCDataProvider::ApplyOptionList(const std::vector<WideString>&, const std::vector<WideString>&) {
    return core::kProviderNotSupportedError;
}

void QVCDataProvider::ApplyStoredDefaults() {
    const InterfacePtr<IQVWorkspaceSettings> settings = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    if (!settings)
        return;
    // The result is ignored: an unknown key does not stop the entries after it.
    for (const auto& [key, value] : settings->GetEntries(PMString(GetProviderID())))
        ApplyOption(key, value);
}

bool IsOptionTrue(const WideString& value) {
    const PMString lower = value.ToLower();
    // Other texts, the empty one included, count as false.
    return lower == PMString("true") || lower == PMString("yes") || lower == PMString("1");
}

std::optional<QVTable> QVCDataProvider::ImportExcelTable(PMString& errorText, const PMString*) {
    errorText = PMString("This data provider reads no workbooks.");
    return std::nullopt;
}

bool QVCDataProvider::ExportToExcel(const IDFile&, const QVTable*, PMString& errorText) {
    errorText = PMString("This data provider writes no workbooks.");
    return false;
}
