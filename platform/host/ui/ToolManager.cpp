// The session's tools and the factory that makes their trackers.
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "ui/UserInterface.h"

#include <algorithm>
#include <map>

namespace host::ui {
namespace {

// Keeps the session's tools in the order they were added, with at most one active, and a table
// from view class and tool class to the tracker class to create. RegisterToolsAndTrackers fills
// both from the service providers and ForgetTools empties them. The active tool is remembered by
// its ClassID, so each use of it goes through FindTool again.
class ToolManager final : public CPMUnknown<IToolManager> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetToolCount() const override { return static_cast<int32>(tools_.size()); }
    ClassID GetNthToolClass(int32 index) const override {
        return index >= 0 && index < GetToolCount() ? tools_[static_cast<std::size_t>(index)].id : ClassID();
    }
    // Null when no entry has the ID, which is how SetActiveTool and Clear skip Deselect while no
    // tool is active.
    ITool* FindTool(ClassID toolClass) const override {
        const auto found = std::find_if(tools_.begin(), tools_.end(),
                                        [toolClass](const Entry& entry) { return entry.id == toolClass; });
        return found == tools_.end() ? nullptr : found->tool.get();
    }
    bool SetActiveTool(ClassID toolClass) override {
        // Looked up before anything changes, so an unknown class returns false and leaves the old
        // tool active.
        ITool* tool = FindTool(toolClass);
        if (!tool)
            return false;
        if (ITool* previous = FindTool(active_))
            previous->Deselect();
        // Set between the two calls: during Deselect the old tool is still the active one, and
        // during Select the new one already is. Choosing the active tool again runs both on it.
        active_ = toolClass;
        tool->Select();
        return true;
    }
    ClassID GetActiveTool() const override { return active_; }

    void Add(ClassID id, ITool& tool) {
        tools_.push_back({id, InterfacePtr<ITool>::Share(&tool)});
        tool.Initialize();
    }
    void Clear() {
        // Has to come before the list is emptied, as FindTool could no longer find the tool to
        // deselect.
        if (ITool* previous = FindTool(active_))
            previous->Deselect();
        active_ = {};
        tools_.clear();
    }

private:
    struct Entry {
        ClassID id;
        InterfacePtr<ITool> tool;
    };
    std::vector<Entry> tools_;
    ClassID active_;
};

class TrackerFactory final : public CPMUnknown<ITrackerFactory> {
public:
    using CPMUnknown::CPMUnknown;

    void InstallTracker(ClassID viewClass, ClassID toolClass, ClassID trackerClass) override {
        // A later install for the same view and tool replaces the earlier one.
        trackers_[{viewClass, toolClass}] = trackerClass;
    }
    InterfacePtr<ITracker> QueryTracker(ClassID viewClass, ClassID toolClass) const override {
        const auto found = trackers_.find({viewClass, toolClass});
        return found == trackers_.end() ? InterfacePtr<ITracker>() : CreateObject<ITracker>(found->second);
    }
    void Clear() { trackers_.clear(); }

private:
    std::map<std::pair<ClassID, ClassID>, ClassID> trackers_;
};

QV_REGISTER_IMPLEMENTATION(ToolManager, IToolManager, kToolManagerImpl)
QV_REGISTER_IMPLEMENTATION(TrackerFactory, ITrackerFactory, kTrackerFactoryImpl)

} // namespace

void RegisterToolsAndTrackers() {
    const InterfacePtr<IToolManager> tools = QuerySessionInterface<IToolManager>();
    const InterfacePtr<ITrackerFactory> factory = QuerySessionInterface<ITrackerFactory>();
    if (!tools || !factory)
        return;
    // Add is not an override from IToolManager, hence the cast to the class registered for that
    // interface.
    ForEachServiceProvider<ITool>(kToolService, [&](ITool& tool, ClassID id) {
        static_cast<ToolManager*>(tools.get())->Add(id, tool);
    });
    ForEachServiceProvider<ITrackerRegister>(
        kTrackerRegisterService,
        [&](ITrackerRegister& trackerRegister, ClassID) { trackerRegister.Register(*factory); });
}

void ForgetTools() {
    if (const InterfacePtr<IToolManager> tools = QuerySessionInterface<IToolManager>())
        static_cast<ToolManager*>(tools.get())->Clear();
    if (const InterfacePtr<ITrackerFactory> factory = QuerySessionInterface<ITrackerFactory>())
        static_cast<TrackerFactory*>(factory.get())->Clear();
}

} // namespace host::ui
