// The scripting plug-in's entry: its bosses, what it adds to the session, and its script classes.
#include "core/api/IQVScriptObjectBridge.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/IdleTasks.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "jobs/IQVScriptingJobQueue.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"
#include "pagination/PaginationClasses.h"
#include "pagination/PaginationIDs.h"
#include "product/ProductClass.h"
#include "scripting/api/IQVManageServerScripts.h"
#include "scripting/api/IQVScriptingErrorData.h"
#include "scripting/api/IQVScriptingUtils.h"
#include "scripting/api/IQVScriptingXMLOutputNode.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/SourceClasses.h"
#include "views/ViewClass.h"

namespace {

using namespace scripting;

const BossDefinition kBosses[] = {
    {kProductProviderBoss, {{IScriptProvider::kIID, kProductProviderImpl}}},
    {kDataSourceProviderBoss, {{IScriptProvider::kIID, kDataSourceProviderImpl}}},
    {kRecordProviderBoss, {{IScriptProvider::kIID, kRecordProviderImpl}}},
    {kFieldProviderBoss, {{IScriptProvider::kIID, kFieldProviderImpl}}},
    {kDataSourceScriptBoss, {{IScript::kIID, kProxyScriptImpl}, {IStringData::kIID, kStringDataImpl}}},
    {kRecordScriptBoss,
     {{IScript::kIID, kProxyScriptImpl}, {IQVScriptObjectBridge::kIID, core::kScriptObjectBridgeImpl}}},
    {kFieldScriptBoss,
     {{IScript::kIID, kProxyScriptImpl}, {IQVScriptObjectBridge::kIID, core::kScriptObjectBridgeImpl}}},
    {kErrorStringServiceBoss,
     {{IK2ServiceProvider::kIID, kErrorStringProviderImpl},
      {IErrorStringService::kIID, kErrorStringServiceImpl}}},

    {kViewProviderBoss, {{IScriptProvider::kIID, kViewProviderImpl}}},
    {kViewScriptBoss,
     {{IScript::kIID, kProxyScriptImpl},
      {IStringData::kIID, kStringDataImpl},
      {IIntData::kIID, kIntDataImpl}}},
    {kViewErrorStringServiceBoss,
     {{IK2ServiceProvider::kIID, kViewErrorStringProviderImpl},
      {IErrorStringService::kIID, kViewErrorStringServiceImpl}}},
    {kViewPaginationProviderBoss, {{IScriptProvider::kIID, kViewPaginationProviderImpl}}},
    {kProductPaginationProviderBoss, {{IScriptProvider::kIID, kProductPaginationProviderImpl}}},
    {kSourcePaginationProviderBoss, {{IScriptProvider::kIID, kSourcePaginationProviderImpl}}},
    {kPaginationErrorStringServiceBoss,
     {{IK2ServiceProvider::kIID, kPaginationErrorStringProviderImpl},
      {IErrorStringService::kIID, kPaginationErrorStringServiceImpl}}},
    // Document links, and the providers of the methods they add to the host's classes.
    {kLinkProviderBoss, {{IScriptProvider::kIID, kLinkProviderImpl}}},
    {kLinkErrorStringServiceBoss,
     {{IK2ServiceProvider::kIID, kLinkErrorStringProviderImpl},
      {IErrorStringService::kIID, kLinkErrorStringServiceImpl}}},
    {kLinkScriptBoss,
     {{IScript::kIID, kLinkScriptImpl}, {IQVScriptObjectBridge::kIID, core::kScriptObjectBridgeImpl}}},
    {kLinkTextProviderBoss, {{IScriptProvider::kIID, kLinkTextProviderImpl}}},
    {kLinkStoryProviderBoss, {{IScriptProvider::kIID, kLinkStoryProviderImpl}}},
    {kInsertionProviderBoss, {{IScriptProvider::kIID, kInsertionProviderImpl}}},
    {kBookProviderBoss, {{IScriptProvider::kIID, kBookProviderImpl}}},
    {kRulesProviderBoss, {{IScriptProvider::kIID, kRulesProviderImpl}}},
    {kGroupRulesProviderBoss, {{IScriptProvider::kIID, kRulesProviderImpl}}},
    {kSourceDocumentProviderBoss, {{IScriptProvider::kIID, kSourceDocumentProviderImpl}}},
    {kViewDocumentProviderBoss, {{IScriptProvider::kIID, kViewDocumentProviderImpl}}},
    // Automation: the idle task that services the job queue, and the service that installs it.
    {kJobIdlerBoss, {{IIdleTask::kIID, kJobIdlerImpl}}},
    {kJobStartupServiceBoss,
     {{IK2ServiceProvider::kIID, kJobStartupProviderImpl},
      {IStartupShutdownService::kIID, kJobStartupServiceImpl}}},
};

const BossDefinition kAddIns[] = {
    {kSessionBoss,
     {{IQVScriptingErrorData::kIID, kScriptingErrorDataImpl},
      {IQVScriptingJobQueue::kIID, kJobQueueImpl},
      {IQVScriptingXMLOutputNode::kIID, kXMLOutputNodeImpl}}},
    // The script server's library, for the other plug-ins of the suite.
    {kUtilsBoss,
     {{IQVManageServerScripts::kIID, kManageServerScriptsImpl},
      {IQVScriptingUtils::kIID, kScriptingUtilsImpl}}},
};

void StartUp() {
    const ScriptClassInfo classes[] = {ProductClass().Info(), DataSourceClass().Info(), RecordClass().Info(),
                                       FieldClass().Info()};
    RegisterScriptClasses(classes);

    const ScriptClassInfo viewClasses[] = {ViewClass().Info(), ViewRecordsClass().Info()};
    RegisterScriptClasses(viewClasses);

    const ScriptClassInfo paginationClasses[] = {
        ViewPaginationClass().Info(), ProductPaginationClass().Info(), SourcePlacingClass().Info()};
    RegisterScriptClasses(paginationClasses);
    static const std::vector<ScriptClassInfo> linkClasses = LinkClassInfos();
    RegisterScriptClasses(linkClasses);
}

const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Quorvel Scripting", kPrefix, registration::LocalImplementations(), kBosses, kAddIns, {}, StartUp};
    return &description;
}

} // namespace

QV_EXPORT_PLUGIN(Describe)
