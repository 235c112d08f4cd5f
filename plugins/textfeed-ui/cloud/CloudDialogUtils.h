#pragma once
// The widget work of a cloud dialog, on the dialog's boss: it fills and reads the book, sheet and range
// lists, keeps the choices in the dialog's settings, reads the preview through the dialog's worker and
// switches widgets by mode and selection. Nothing is cached: every operation reads the widgets as the
// person sees them.

#include "host/api/IPMUnknown.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

#include <string>

class IQVCloudDialogUtils : public IPMUnknown {
public:
    /// Shows the signed-in account, or that nobody is; true when an account is shown. Without tokens
    /// the service is not asked.
    virtual bool UpdateSignInState() = 0;

    /// The books of the worker's last listing.
    virtual void FillBookList() = 0;
    /// The sheets of the chosen book, the separator line and the all-sheets entry.
    virtual void FillSheetList() = 0;
    /// The all-records entry and the named ranges of the chosen sheet; nothing for Excel Online.
    virtual void FillRangeList() = 0;

    virtual void SelectBook(const std::string& name) = 0;
    virtual void SelectFirstBook() = 0;
    /// The empty name selects the all-sheets entry.
    virtual void SelectSheet(const std::string& name) = 0;
    virtual void SelectFirstSheet() = 0;
    /// The empty name selects the all-records entry.
    virtual void SelectRange(const std::string& name) = 0;
    virtual void SelectFirstRange() = 0;

    /// The chosen entry; the all-sheets and all-records entries read as empty.
    virtual std::string GetSelectedBook() const = 0;
    virtual std::string GetSelectedSheet() const = 0;

    /// Stores the choices in the dialog's settings, reads the preview and fills the table.
    virtual void UpdatePreview() = 0;

    virtual bool IsModifyMode() const = 0;
    /// Enables and shows what the dialog's mode allows.
    virtual void ApplyDialogMode() = 0;
    /// The key box and the field-options button follow the table's selection.
    virtual void FieldSelectionChanged() = 0;
    virtual void ShowName() = 0;
    virtual void ShowIgnoreSingleCellRows() = 0;
    /// The single-cell-rows box counts only for one sheet of a chosen book.
    virtual void UpdateIgnoreSingleCellRowsState() = 0;
};

class IQVGoogleDocsDataProviderUIDialogUtils : public IQVCloudDialogUtils {
public:
    static constexpr PMIID kIID = textfeedui::kGoogleDocsDialogUtilsIID;
};

class IQVMSOfficeDataProviderUIDialogUtils : public IQVCloudDialogUtils {
public:
    static constexpr PMIID kIID = textfeedui::kMSOfficeDialogUtilsIID;
};
