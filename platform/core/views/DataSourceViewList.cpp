// The workspace's views: objects of its database, listed in the order they were made.
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/IDFile.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ids/CoreImplementations.h"
#include "views/DataSourceView.h"
#include "views/ViewItems.h"

#include <algorithm>
#include <filesystem>

namespace core {
namespace {

constexpr const char* kStoreName = "views.json";

// Keeps the UIDs of the views and reads their data from the database when asked. Lookups go
// through Live(), which loads the store first and passes over UIDs that are no longer views. Such
// a UID stays in views_, so a view that becomes valid again is listed at its old place.
class DataSourceViewList final : public CPMUnknown<IQVDataSourceViewList> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetViewCount() const override { return static_cast<int32>(Live().size()); }

    // The index counts live views: with UIDs 10, 11 and 12 listed and 11 gone, index 1 gives 12.
    UIDRef GetNthView(int32 index) const override {
        const auto views = Live();
        return index >= 0 && static_cast<std::size_t>(index) < views.size()
                   ? views[static_cast<std::size_t>(index)]
                   : UIDRef::gNull;
    }

    UIDRef FindView(const PMString& name) const override {
        for (const UIDRef& view : Live()) {
            const auto data = Instantiate<IQVDataSourceViewData>(view);
            // View names are compared without regard to case, so CreateView refuses a name that
            // differs from a taken one in case alone.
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

    // Takes the lowest free number: beside "Sales View 1" and "Sales View 3" it proposes "Sales
    // View 2". The name is not reserved, and CreateView checks it again.
    PMString ProposeViewName(const PMString& dataSourceName) const override {
        for (int64 number = 1;; ++number) {
            PMString name = dataSourceName + PMString(" View ") + PMString::FromNumber(number);
            if (FindView(name).IsNull())
                return name;
        }
    }

    ErrorCode CreateView(const PMString& dataSourceName, const PMString& name, UIDRef& made) override {
        // Cleared first, so that a failing return does not leave an older reference with the
        // caller.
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
        // The stored views must be in views_ before the new one is appended, or it would be listed
        // ahead of them.
        EnsureLoaded();
        const UID uid = database->CreateObjectCmd(kDataSourceViewBoss);
        const UIDRef view{database, uid};
        const auto data = Instantiate<IQVDataSourceViewData>(view);
        if (!data)
            return kFailure;
        // Both are set before the UID joins views_, so a store written on their account does not
        // contain a half-made view.
        data->SetName(name);
        data->SetDataSourceName(dataSourceName);
        views_.push_back(uid);
        made = view;
        PMString message;
        if (StoreViews(message) != kSuccess)
            CAlert::ErrorAlert(message); // the view is made; only its keeping failed
        return kSuccess;
    }

    ErrorCode DeleteView(const UIDRef& view) override {
        if (view.IsNull() || view.database != GetWorkspaceDataBase() ||
            std::find(views_.begin(), views_.end(), view.uid) == views_.end())
            return kFailure;
        // A code other than zero is an error; the UID then stays in the list, as the view still
        // exists.
        if (const ErrorCode code = view.database->DeleteObjectCmd(view.uid))
            return code;
        std::erase(views_, view.uid);
        PMString message;
        // The deletion stands even if the store cannot be written, so the failure is shown and
        // success returned.
        if (StoreViews(message) != kSuccess)
            CAlert::ErrorAlert(message);
        return kSuccess;
    }

    // The selection is checked against the live views, so a deleted view reads as no selection
    // without selected_ being reset.
    UIDRef GetSelectedView() const override {
        for (const UIDRef& view : Live()) {
            if (view.uid == selected_)
                return view;
        }
        return UIDRef::gNull;
    }

    // A null reference clears the selection; a view that is not in the list is refused and the
    // selection before it stays.
    bool SelectView(const UIDRef& view) override {
        if (view.IsNull()) {
            selected_ = kInvalidUID;
            return true;
        }
        const auto live = Live();
        if (std::find(live.begin(), live.end(), view) == live.end())
            return false;
        selected_ = view.uid;
        return true;
    }

    bool MeetsFilter(const ViewFilter& filter, const IQVRecord& record) const override {
        // The qualification is needed: without it the name would find this member, which would
        // call itself without end.
        return core::MeetsFilter(filter, record);
    }

    ErrorCode StoreViews(PMString& message) override {
        const auto file = StoreFile();
        // With no place to store, or before the list has been read, there is nothing to write, and
        // that counts as success.
        if (!file || !loaded_)
            return kSuccess;
        // Nothing resets this mark, so after a failed read each attempt to store ends here and the
        // file keeps its content.
        if (unreadable_) {
            message = *unreadable_ + PMString(" It is left as it is.");
            return kWorkspaceWriteError;
        }
        nlohmann::ordered_json views = nlohmann::ordered_json::array();
        for (const UIDRef& view : Live()) {
            if (const auto data = Instantiate<IQVDataSourceViewData>(view))
                views.push_back(static_cast<const DataSourceViewData*>(data.get())->ToJson());
        }
        const nlohmann::ordered_json json = {{"version", 1}, {"views", views}};
        std::error_code ignored;
        // The error can be ignored because the write below fails if the directory is missing, and
        // reports it.
        std::filesystem::create_directories(file->parent_path(), ignored);
        FileError error;
        if (!FileUtils::WriteFileAtomically(IDFile(*file), json.dump(2) + "\n", &error)) {
            message = PMString("The workspace's views could not be stored: ") + PMString(error.message);
            return kWorkspaceWriteError;
        }
        return kSuccess;
    }

private:
    static std::optional<std::filesystem::path> StoreFile() { return WorkspacePath(kStoreName); }

    /// Reads the stored views once, when the list is first asked. A store that cannot be read is reported
    /// and never overwritten.
    void EnsureLoaded() const {
        if (loaded_)
            return;
        // Set before the reading, so that a call back into the list while views are being made
        // does not start a second read. A failed read is not tried again either.
        loaded_ = true;
        const auto file = StoreFile();
        IDataBase* database = GetWorkspaceDataBase();
        if (!file || !database || !std::filesystem::exists(*file))
            return;
        FileError error;
        const auto text = FileUtils::ReadFile(IDFile(*file), &error);
        // With exceptions turned off, a syntax error gives a discarded value. That is no object,
        // and neither is the null value used when the file could not be read, so one test below
        // catches both.
        const auto json =
            text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        // The order counts: a constant JSON object may be indexed only with a key it contains.
        if (!json.is_object() || !json.contains("views") || !json["views"].is_array()) {
            unreadable_ = PMString("The workspace's views in \"") + PMString(file->generic_string()) +
                          PMString("\" cannot be read") +
                          (text ? PMString(".") : PMString(": ") + PMString(error.message));
            CAlert::ErrorAlert(*unreadable_);
            return;
        }
        for (const auto& stored : json["views"]) {
            if (!stored.is_object())
                continue;
            const UID uid = database->CreateObjectCmd(kDataSourceViewBoss);
            const auto data = Instantiate<IQVDataSourceViewData>({database, uid});
            if (!data)
                continue;
            static_cast<DataSourceViewData*>(data.get())->FromJson(stored);
            // The name is known only after FromJson has filled the object, so a nameless view has
            // to be deleted from the database again.
            if (data->GetName().empty()) {
                database->DeleteObjectCmd(uid);
                continue;
            }
            views_.push_back(uid);
        }
    }

    /// The views that are still objects of the database (an undone creation takes one away).
    std::vector<UIDRef> Live() const {
        EnsureLoaded();
        std::vector<UIDRef> live;
        IDataBase* database = GetWorkspaceDataBase();
        if (!database)
            return live;
        for (const UID uid : views_) {
            // The class is checked too, so that a UID which names some other object is not taken
            // for a view.
            if (database->IsValidUID(uid) && database->GetClass(uid) == kDataSourceViewBoss)
                live.push_back({database, uid});
        }
        return live;
    }

    mutable std::vector<UID> views_;
    // Kept in memory only: StoreViews does not write it, so a new list starts without a selection.
    UID selected_ = kInvalidUID;
    mutable bool loaded_ = false;
    // The message of a failed read; while it is set, the store is not written.
    mutable std::optional<PMString> unreadable_;
};

} // namespace

QV_REGISTER_IMPLEMENTATION(DataSourceViewList, IQVDataSourceViewList, kDataSourceViewListImpl)

} // namespace core
