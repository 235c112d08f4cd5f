#pragma once
// Opens the paginate dialog for a data-source view and, when the person confirms it, paginates the
// view's selected records with the settings stored. On the utils boss.

#include "host/api/InterfacePtr.h"
#include "pagination-ui/api/PaginationUIIDs.h"

class IQVDataSourceViewData;

class IQVPaginateDialogOpener : public IPMUnknown {
public:
    static constexpr PMIID kIID = paginationui::kPaginateDialogOpenerIID;

    /// Answers whether a pagination ran.
    virtual bool OpenPaginateDialog(IQVDataSourceViewData* view) = 0;
};
