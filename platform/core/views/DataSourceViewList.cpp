// The workspace's views: objects of its database, listed in the order they were made.
#include "CoreImplementations.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"

#include <algorithm>

namespace core {
namespace {

class DataSourceViewList final : public CPMUnknown<IQVDataSourceViewList> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetViewCount() const override { return static_cast<int32>(Live().size()); }

    UIDRef GetNthView(int32 index) const override {
        const auto views = Live();
        return index >= 0 && static_cast<std::size_t>(index) < views.size() ? views[static_cast<std::size_t>(index)]
                                                                            : UIDRef::gNull;
    }

    UIDRef FindView(const PMString& name) const override {
        for (const UIDRef& view : Live()) {
            const auto data = Instantiate<IQVDataSourceViewData>(view);
            if (data && data->GetName().EqualsIgnoringCase(name))
                return view;
        }
        return UIDRef::gNull;
    }

    std::vector<UIDRef> GetViewsOf(const PMString& dataSourceName) const override {
        std::vector<UIDRef> found;
        for (const UIDRef& view : Live()) {
            const auto data = Instantiate<IQVDataSourceViewData>(view);
            if (data && data->GetDataSourceName() == dataSourceName)
                found.push_back(view);
        }
        return found;
    }

    PMString ProposeViewName(const PMString& dataSourceName) const override {
        for (int64 number = 1;; ++number) {
            PMString name = dataSourceName + PMString(" View ") + PMString::FromNumber(number);
            if (FindView(name).IsNull())
                return name;
        }
    }

    ErrorCode CreateView(const PMString& dataSourceName, const PMString& name, UIDRef& made) override {
        made = UIDRef::gNull;
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        IDataBase* database = GetWorkspaceDataBase();
        if (!sources || !database)
            return kFailure;
        if (!sources->DataSourceExists(dataSourceName))
            return kDataSourceNotFoundError;
        if (name.empty())
            return kBadNameError;
        if (!FindView(name).IsNull())
            return kViewNameTakenError;
        const UID uid = database->CreateObjectCmd(kDataSourceViewBoss);
        const UIDRef view{database, uid};
        const auto data = Instantiate<IQVDataSourceViewData>(view);
        if (!data)
            return kFailure;
        data->SetName(name);
        data->SetDataSourceName(dataSourceName);
        views_.push_back(uid);
        made = view;
        return kSuccess;
    }

    ErrorCode DeleteView(const UIDRef& view) override {
        if (view.IsNull() || view.database != GetWorkspaceDataBase() ||
            std::find(views_.begin(), views_.end(), view.uid) == views_.end())
            return kFailure;
        if (const ErrorCode code = view.database->DeleteObjectCmd(view.uid))
            return code;
        std::erase(views_, view.uid);
        return kSuccess;
    }

private:
    /// The views that are still objects of the database (an undone creation takes one away).
    std::vector<UIDRef> Live() const {
        std::vector<UIDRef> live;
        IDataBase* database = GetWorkspaceDataBase();
        if (!database)
            return live;
        for (const UID uid : views_)
            if (database->IsValidUID(uid) && database->GetClass(uid) == kDataSourceViewBoss)
                live.push_back({database, uid});
        return live;
    }

    std::vector<UID> views_;
};

} // namespace

QV_REGISTER_IMPLEMENTATION(DataSourceViewList, IQVDataSourceViewList, kDataSourceViewListImpl)

} // namespace core
