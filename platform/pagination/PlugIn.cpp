// The pagination plug-in: rule records on page items, the settings of every data source, the engine on
// data-source views, and the texts of its error codes.
#include "core/api/CoreIDs.h"
#include "host/api/DocumentIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationEngine.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

namespace pagination {
namespace {

constexpr ErrorText kErrorTexts[] = {
    {kNoDocumentError, "There is no document to paginate into."},
    {kNoRuleError, "No frame of the document belongs to the pagination rule."},
    {kNoSelectionError, "The view has no selected records to paginate."},
    {kNoPageError, "The document has no such page."},
    {kDataSourceMissingError, "The view's data source cannot be read."},
    {kNoItemError, "The page item has no pagination properties."},
    {kNotContainerError, "The page item is no container."},
    {kSelfLinkError, "A container cannot be linked to itself."},
    {kLinkCycleError, "The link would lead back to the first container."},
    {kNoLayerError, "The document has no layer of this name."},
};

class PaginationErrorStrings final : public CErrorStringService {
public:
    explicit PaginationErrorStrings(IPMUnknown* boss) : CErrorStringService(boss, kPrefix, kErrorTexts) {}
};

using ErrorStringProvider = CServiceProvider<kErrorStringService>;

QV_REGISTER_IMPLEMENTATION(PaginationErrorStrings, IErrorStringService, kErrorStringServiceImpl)
QV_REGISTER_IMPLEMENTATION(ErrorStringProvider, IK2ServiceProvider, kErrorStringProviderImpl)

const BossDefinition kBosses[] = {
    {kQVPaginationRuleActionListBoss, {{IQVPaginationRuleActionList::kIID, kRuleActionListImpl}}},
    {kQVPaginationScratchBoss, {{IQVPaginationRuleActionList::kIID, kRuleActionListImpl}}},
    {kErrorStringServiceBoss,
     {{IK2ServiceProvider::kIID, kErrorStringProviderImpl},
      {IErrorStringService::kIID, kErrorStringServiceImpl}}},
};

const BossDefinition kAddIns[] = {
    // A frame or group that is a rule keeps the container settings of the rule too.
    {kTextFrameBoss,
     {{IQVPaginationRuleActionList::kIID, kRuleActionListImpl},
      {IQVPaginationContainerData::kIID, kContainerDataImpl},
      {IQVPaginationContainerLinkList::kIID, kContainerLinkListImpl},
      {IQVPaginationRuleContainerSettings::kIID, kRuleContainerSettingsImpl}}},
    {kGroupBoss,
     {{IQVPaginationRuleActionList::kIID, kRuleActionListImpl},
      {IQVPaginationContainerData::kIID, kContainerDataImpl},
      {IQVPaginationContainerLinkList::kIID, kContainerLinkListImpl},
      {IQVPaginationRuleContainerSettings::kIID, kRuleContainerSettingsImpl}}},
    // The defaults that new containers of the document start from.
    {kDocBoss, {{IQVPaginationContainerData::kIID, kContainerDataImpl}}},
    {core::kDataSourceViewBoss, {{IQVPaginationEngine::kIID, kPaginationEngineImpl}}},
    {kWorkspaceBoss, {{IQVPaginationSettingsStore::kIID, kPaginationSettingsImpl}}},
    {kUtilsBoss,
     {{IQVPaginationRuleCommands::kIID, kRuleCommandsImpl},
      {IQVPaginationContainerUtils::kIID, kContainerUtilsImpl}}},
};

const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Quorvel Pagination", kPrefix, registration::LocalImplementations(), kBosses, kAddIns, {}, nullptr};
    return &description;
}

} // namespace
} // namespace pagination

QV_EXPORT_PLUGIN(pagination::Describe)
