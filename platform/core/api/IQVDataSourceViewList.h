#pragma once
// The views of the workspace, in the order they were made. Each is an object of the workspace's database,
// carrying IQVDataSourceViewData and IQVViewItemList. With a workspace folder their settings are stored
// there after every change and read again when the workspace opens.

#include "core/api/CoreIDs.h"
#include "core/api/IQVDataSourceViewData.h"
#include "host/api/Database.h"
#include "host/api/PMString.h"

#include <vector>

class IQVRecord;

class IQVDataSourceViewList : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceViewListIID;

    virtual int32 GetViewCount() const = 0;
    virtual UIDRef GetNthView(int32 index) const = 0;
    /// The view of that name, compared without letter case; gNull when none.
    virtual UIDRef FindView(const PMString& name) const = 0;
    /// The views of one data source, in order.
    virtual std::vector<UIDRef> GetViewsOf(const PMString& dataSourceName) const = 0;
    /// A name no view has yet, made from the data source's name.
    virtual PMString ProposeViewName(const PMString& dataSourceName) const = 0;
    /// Makes a view of the data source that shows all its records. kViewNameTakenError when a view has
    /// the name, kDataSourceNotFoundError without the data source.
    virtual ErrorCode CreateView(const PMString& dataSourceName, const PMString& name, UIDRef& made) = 0;
    virtual ErrorCode DeleteView(const UIDRef& view) = 0;
    /// The view a person has selected in the user interface; gNull when none is, or it was deleted.
    virtual UIDRef GetSelectedView() const = 0;
    /// Selects a view as a person does in the user interface; gNull selects none. False, changing
    /// nothing, for an object that is no view of the list.
    virtual bool SelectView(const UIDRef& view) = 0;

    /// Writes the settings of every view to the workspace's store; kWorkspaceWriteError with a message
    /// when it cannot be written. Without a workspace folder there is nothing to write.
    virtual ErrorCode StoreViews(PMString& message) = 0;

    /// Whether a record meets a filter as the views' records do (numbers as numbers, an expression by the
    /// views' matcher, the filter's letter-case rule): the one test of a filter wherever one is kept.
    virtual bool MeetsFilter(const ViewFilter& filter, const IQVRecord& record) const = 0;
};
