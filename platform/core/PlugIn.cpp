// The core plug-in: its bosses, the interfaces it adds to the host's workspace and utils, and the
// texts of its error codes.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataSourceSuite.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVDocumentSettings.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVFormattingRules.h"
#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVGeneralUtils.h"
#include "core/api/IQVHTTPUtils.h"
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVRecordSorter.h"
#include "core/api/IQVRecordSuite.h"
#include "core/api/IQVTextTagUtils.h"
#include "core/api/IQVUtilities.h"
#include "core/api/IQVViewItemList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "data/FieldBinding.h"
#include "host/api/DocumentIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/IdleTasks.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "ids/CoreImplementations.h"

namespace core {
namespace {

// Describes the core plug-in to the host, mostly as tables. Describe gathers this prefix, the
// registered implementations, the bosses the plug-in defines and the interfaces it adds to the
// host's bosses into one description, which the export at the end makes reachable. The tables name
// implementations by ID alone; the registration lines are what tie such an ID to a class. The
// prefix also goes to the error string service, so the description and the error texts share one
// number.
constexpr PluginID kCorePrefix{0x53500};

// Has a row for every error code that CoreIDs.h declares, so a code added there needs one here to
// have a text. The rows are grouped by subject and not sorted by number: 0x53595 stands before
// 0x5351E. ^1 and ^2 are places to be filled, the source file and the line of a fault.
constexpr ErrorText kErrorTexts[] = {
    {kDataSourceExistsError, "A data source of that name already exists."},
    {kDataSourceNotFoundError, "There is no data source of that name."},
    {kConnectionFailedError, "The new connection cannot be read."},
    {kNoProviderError, "No data provider has that name."},
    {kReadFailedError, "The data source could not be read."},
    {kWriteFailedError, "The data source could not be written."},
    {kReadCancelledError, "Reading the data source was cancelled."},
    {kBadNameError, "A data source needs a name."},
    {kConnectionRefusedError, "The data provider refused the new connection."},
    {kWorkspaceWriteError, "The workspace could not be stored."},
    {kQVSourceLocationError, "An internal error occurred in ^1 at line ^2."},
    {kHTTPRequestError, "The request could not be sent or was not answered."},
    {kProviderNotSupportedError, "The data provider does not offer this operation."},

    {kViewNameTakenError, "A view of that name already exists."},
    {kRecordNotFoundError, "The data source has no record of that key."},
    {kFieldNotFoundError, "The record has no field of that name."},
    {kTagNotFoundError, "No field tag starts there."},
    {kTagOverlapError, "The text overlaps a field tag."},
    {kSourceFileMissingError, "The file the data source reads is not there."},
};

// Adds only the core's prefix and table to the base class, which does the rest of the service's
// work. The table lives as long as the plug-in is loaded, so it outlasts any object made from this
// class.
class CoreErrorStrings final : public CErrorStringService {
public:
    explicit CoreErrorStrings(IPMUnknown* boss) : CErrorStringService(boss, kCorePrefix, kErrorTexts) {}
};

using ErrorStringProvider = CServiceProvider<kErrorStringService>;
using LifetimeProvider = CServiceProvider<kStartupShutdownService>;

/// The core's own state between requests goes when the host stops, before the plug-ins' objects do.
class Lifetime final : public CPMUnknown<IStartupShutdownService> {
public:
    using CPMUnknown::CPMUnknown;
    void Startup() override {}
    void Shutdown() override { FieldBinding::ForgetShared(); }
};

// Each line ties a class to the interface it answers and to the ID by which a boss lists it. The
// error texts take two of them, a provider that announces the service and the service itself, and
// kErrorStringServiceBoss carries both.
QV_REGISTER_IMPLEMENTATION(CoreErrorStrings, IErrorStringService, kErrorStringServiceImpl)
QV_REGISTER_IMPLEMENTATION(ErrorStringProvider, IK2ServiceProvider, kErrorStringProviderImpl)
QV_REGISTER_IMPLEMENTATION(LifetimeProvider, IK2ServiceProvider, kLifetimeProviderImpl)
QV_REGISTER_IMPLEMENTATION(Lifetime, IStartupShutdownService, kLifetimeImpl)

const BossDefinition kBosses[] = {
    {kRecordSetBoss,
     {{IQVRecordSet::kIID, kRecordSetImpl},
      {IQVFieldList::kIID, kFieldListImpl},
      {IQVRecordSorter::kIID, kRecordSorterImpl}}},
    {kErrorStringServiceBoss,
     {{IK2ServiceProvider::kIID, kErrorStringProviderImpl},
      {IErrorStringService::kIID, kErrorStringServiceImpl}}},

    {kDataSourceViewBoss,
     {{IPersistUIDData::kIID, kPersistUIDDataImpl},
      {IQVDataSourceViewData::kIID, kDataSourceViewDataImpl},
      {IQVViewItemList::kIID, kViewItemListImpl}}},
};

// Tags and formatting rules on every page item.
const std::vector<InterfaceBinding> kPageItemAddIns{
    {IQVFrameTagData::kIID, kFrameTagDataImpl},
    {IQVRulePropertyData::kIID, kRulePropertyDataImpl},
    {IQVFormattingRuleRef::kIID, kFormattingRuleRefImpl},
    {IQVFormattingRuleData::kIID, kFormattingRuleDataImpl},
};

// Each entry names a boss and the interfaces to put on it. The workspace and the document have two
// entries each, so what they gain is the sum: five interfaces for the workspace, three for the
// document. Text frames and groups share kPageItemAddIns, so a binding added there reaches both.
// That list has to stay defined above this table, since objects at namespace scope are initialised
// in the order of their definitions and this one reads it.
const BossDefinition kAddIns[] = {
    {kWorkspaceBoss,
     {{IQVWorkspaceDataSources::kIID, kWorkspaceDataSourcesImpl},
      {IQVWorkspaceSettings::kIID, kWorkspaceSettingsImpl},
      {IQVNumberFormatList::kIID, kNumberFormatListImpl},
      {IQVProductPrefs::kIID, kProductPrefsImpl}}},
    {kWorkspaceBoss, {{IQVDataSourceViewList::kIID, kDataSourceViewListImpl}}},
    {kUtilsBoss,
     {{IQVDataUtils::kIID, kDataUtilsImpl},
      {IQVDataSourceUtils::kIID, kDataSourceUtilsImpl},
      {IQVFileUtils::kIID, kFileUtilsImpl},
      {IQVErrorUtils::kIID, kErrorUtilsImpl},
      {IQVLogUtils::kIID, kLogUtilsImpl},
      {IQVHTTPUtils::kIID, kHTTPUtilsImpl},
      {IQVTextTagUtils::kIID, kTextTagUtilsImpl},
      {IQVCoreUtils::kIID, kCoreUtilsImpl},
      {IQVGeneralUtils::kIID, kGeneralUtilsImpl}}},
    {kDocBoss, {{IQVDocumentSettings::kIID, kDocumentSettingsImpl}}},
    {kDocBoss, {{IQVDataSourceSuite::kIID, kDataSourceSuiteImpl}, {IQVRecordSuite::kIID, kRecordSuiteImpl}}},
    {kTextFrameBoss, kPageItemAddIns},
    {kGroupBoss, kPageItemAddIns},
};

// Builds the description on the first call and answers the same one afterwards. Being local to the
// function, it asks for LocalImplementations() only when it is first called, not while this file's
// tables are being initialised.
const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Quorvel Core", kCorePrefix, registration::LocalImplementations(), kBosses, kAddIns, {}, nullptr};
    // The object is static, so the pointer stays good after the return and the caller has nothing
    // to free.
    return &description;
}

} // namespace
} // namespace core

// Describe sits in an unnamed namespace and can be named only within this source file, so the
// export has to stand here too.
QV_EXPORT_PLUGIN(core::Describe)
