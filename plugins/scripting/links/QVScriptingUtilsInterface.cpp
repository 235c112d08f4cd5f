// Script runs for the product's other plug-ins, with a place, a data source and records as arguments.
#include "core/api/IQVRecordSet.h"
#include "frame/DataSourceLookup.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "links/QVLINKTagProcessor.h"
#include "scripting/api/IQVScriptingUtils.h"
#include "sources/RecordObjects.h"

#include <algorithm>

namespace scripting {
namespace {

// Shared by every instance of the utilities: false outside a run, and during one the flag its
// caller gave. Only RunFlag writes it.
bool gRunFlag = false;

/// Sets the run flag for one run and gives the outer run's back after it, however the run ends.
class RunFlag {
public:
    // The exchange stores the new flag and keeps the old one in a single step. If a run with true
    // starts an inner run with false, the flag reads false during the inner run and true again
    // after it.
    explicit RunFlag(bool flag) : outer_(std::exchange(gRunFlag, flag)) {}
    // A copy would put the outer flag back a second time when destroyed, perhaps in the middle of
    // another run.
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;
    ~RunFlag() { gRunFlag = outer_; }

private:
    bool outer_;
};

class QVScriptingUtilsInterface final : public CPMUnknown<IQVScriptingUtils> {
public:
    using CPMUnknown::CPMUnknown;

    // Checks the place first and then leaves the rest to Run, so a bad position is refused before
    // any record is looked at.
    ErrorCode RunScriptForInsertionPoint(const IDFile& script, const UIDRef& story, int32 position,
                                         const PMString& dataSource, const std::vector<IQVRecord*>& records,
                                         bool flag, PMString* errorText) override {
        const auto text = Instantiate<ITextModel>(story);
        // The end of the text counts as a place: with a length of 10, positions 0 to 10 are
        // accepted, and -1 and 11 are not. A story without a text model gives no point either.
        const auto point = text && position >= 0 && position <= text->GetLength()
                               ? MakeInsertionPoint(story, position)
                               : InterfacePtr<IScript>();
        if (!point)
            return Refuse(errorText, "Invalid Insertion Point");
        return Run(script, point.get(), dataSource, records, flag, errorText);
    }

    ErrorCode RunScriptForDataSource(const IDFile& script, IScript* target, const PMString& dataSource,
                                     const std::vector<IQVRecord*>& records, bool flag,
                                     PMString* errorText) override {
        return Run(script, target, dataSource, records, flag, errorText);
    }

    bool GetScriptRunFlag() const override { return gRunFlag; }

    // Looks the name up before making an object, so an unknown name gives an empty pointer and not
    // an object for a source that does not exist.
    InterfacePtr<IScript> GetDataSourceScriptObject(const PMString& name) const override {
        const auto sources = QueryWorkspaceDataSources();
        if (!sources || !sources->FindDataSource(name))
            return {};
        return MakeDataSourceObject(name, ScriptUtils::GetScriptRoot().get(), 0);
    }

    InterfacePtr<IScript> GetRecordScriptObject(IScript* dataSourceObject, IQVRecord& record) const override {
        ErrorCode error = kFailure;
        const auto source = FindScriptDataSource(dataSourceObject, error);
        const auto set = source ? InterfacePtr<IQVRecordSet>(source.get()) : InterfacePtr<IQVRecordSet>();
        if (!set)
            return {};
        const auto all = set->Records();
        // Records are matched by address, not by key or content. The caller must pass a record
        // that the set itself holds; an equal copy is not found.
        const auto found =
            std::find_if(all.begin(), all.end(), [&](const auto& each) { return each.get() == &record; });
        if (found == all.end())
            return {};
        // The index counts from zero in the set's order, so the third record gets 2.
        return MakeRecordObject(record, dataSourceObject, static_cast<int32>(found - all.begin()));
    }

private:
    static ErrorCode Refuse(PMString* errorText, const char* text) {
        if (errorText)
            *errorText = text;
        return kFailure;
    }

    // Both public run methods end here. The data source and all records are resolved before the
    // script starts, so a refusal means that nothing has run. errorText may be null, and it is
    // left untouched on success.
    ErrorCode Run(const IDFile& script, IScript* target, const PMString& dataSource,
                  const std::vector<IQVRecord*>& records, bool flag, PMString* errorText) {
        ScriptData::List recordObjects;
        ScriptData sourceObject;
        // Without a data source name the records are not looked at, and the script gets an empty
        // list and an empty source.
        if (!dataSource.empty()) {
            const auto object = GetDataSourceScriptObject(dataSource);
            if (!object)
                return Refuse(errorText, "Invalid Datasource");
            // Every record or none: a script must not run on part of what it was given.
            for (IQVRecord* record : records) {
                const auto made =
                    record ? GetRecordScriptObject(object.get(), *record) : InterfacePtr<IScript>();
                if (!made)
                    return Refuse(errorText, "Invalid Records");
                recordObjects.push_back(ScriptData::FromObject(made.get()));
            }
            sourceObject = ScriptData::FromObject(object.get());
        }
        // The script finds its arguments by position: target, records, data source. All three are
        // present in every run, with an empty value for a missing target, so the later ones never
        // move up.
        const std::vector<ScriptData> arguments{target ? ScriptData::FromObject(target) : ScriptData(),
                                                ScriptData::FromList(std::move(recordObjects)), sourceObject};
        ScriptResult result;
        {
            // The inner block ends the flag's life right after the script, before the result is
            // judged.
            RunFlag running(flag);
            result = ::RunScriptFile(script, arguments);
        }
        if (result.succeeded)
            return kSuccess;
        if (errorText)
            *errorText = PMString(result.error);
        // A failed run may still carry the code kSuccess. It is turned into kFailure so that
        // callers who test only the code notice.
        return result.code == kSuccess ? kFailure : result.code;
    }
};

QV_REGISTER_IMPLEMENTATION(QVScriptingUtilsInterface, IQVScriptingUtils, kScriptingUtilsImpl)

} // namespace
} // namespace scripting
