#pragma once
// What the opener hands the paginate dialog, and what the dialog answers: the data-source view whose
// settings it edits, and whether the pagination runs after it closed.

#include "core/api/IQVDataSourceViewData.h"
#include "host/api/InterfacePtr.h"
#include "pagination-ui/api/PaginationUIIDs.h"

class IQVPaginateDialogData : public IPMUnknown {
public:
    static constexpr PMIID kIID = paginationui::kPaginateDialogDataIID;

    virtual void SetView(InterfacePtr<IQVDataSourceViewData> view) = 0;
    virtual InterfacePtr<IQVDataSourceViewData> GetView() const = 0;
    virtual void SetRunAfterClose(bool run) = 0;
    virtual bool GetRunAfterClose() const = 0;
};

/// The dialog's one value of its own: whether each group goes to a document of its own.
class IQVSeparateOutputValue : public IPMUnknown {
public:
    static constexpr PMIID kIID = paginationui::kSeparateOutputValueIID;

    virtual bool Get() const = 0;
    virtual void Set(bool on) = 0;
};
