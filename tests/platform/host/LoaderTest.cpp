// The loader and the object model through the test plug-in: bosses by class, add-ins, services, the proxy
// objects that plug-ins put on their bosses.
#include "TestHost.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "plugin/TestIDs.h"

namespace {

using LoaderTest = TestHost;

TEST_F(LoaderTest, LoadsThePlugInsBossesAddInsAndServices) {
    EXPECT_EQ(application_->LoadedPlugIns(), std::vector<std::string>{"Script test"});
    EXPECT_TRUE(IsClassDefined(kTestItemProviderBoss));
    const auto provider = CreateObject<IScriptProvider>(kTestItemProviderBoss);
    ASSERT_TRUE(provider);
    EXPECT_EQ(ClassOf(provider.get()), kTestItemProviderBoss);
    // A boss answers only for interfaces it has; asking this provider for IScript gives an empty
    // pointer.
    EXPECT_FALSE(InterfacePtr<IScript>(provider));

    // The add-in gives the host's utils boss an interface of the plug-in's choosing.
    const auto number = QueryUtils<IIntData>();
    ASSERT_TRUE(number);
    number->Set(5);
    // A second query finds the value set through the first, so both reach the same object.
    EXPECT_EQ(QueryUtils<IIntData>()->GetInt(), 5);

    const auto services = QuerySessionInterface<IK2ServiceRegistry>();
    ASSERT_EQ(services->GetServiceProviderCount(kTestService), 1);
    EXPECT_EQ(services->GetNthServiceProviderClass(kTestService, 0), kTestServiceBoss);
    EXPECT_EQ(ErrorUtils::PMGetErrorString(kTestFailure), PMString("The tool failed."));
}

TEST_F(LoaderTest, ProxiesKnowTheirPlaceAndCompareByWhatTheyStandFor) {
    const auto root = ScriptUtils::GetScriptRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetObjectType(), kApplicationObject);
    // The root is one shared object and not a new proxy for each call.
    EXPECT_EQ(root.get(), ScriptUtils::GetScriptRoot().get());

    // Makes a proxy under the root whose name is kept in its IStringData; only the name and the
    // position differ between the objects made here.
    const auto make = [&](const char* name, int32 position) {
        auto object = ScriptUtils::CreateProxyScriptObject(kTestItemBoss, kTestItem, root.get(), position);
        InterfacePtr<IStringData>(object)->Set(name);
        return object;
    };
    // The first two share a name but not a position, the first and third a position but not a
    // name. The comparisons below thus show that the name decides and the position does not.
    const auto first = make("alpha", 0), again = make("alpha", 3), other = make("beta", 0);
    EXPECT_EQ(first->GetPosition(), 0);
    EXPECT_EQ(InterfacePtr<IScript>(kAdopt, first->QueryParent()).get(), root.get());
    EXPECT_TRUE(first->IsEqual(again.get()));
    EXPECT_FALSE(first->IsEqual(other.get()));
    EXPECT_FALSE(first->IsEqual(root.get()));

    EXPECT_FALSE(first->HasBeenDeleted());
    // Marking changes what the proxy reports about itself; the pointer held here stays usable.
    EXPECT_TRUE(ScriptUtils::MarkDeleted(first.get()));
    EXPECT_TRUE(first->HasBeenDeleted());
    // A boss whose IScript is no host proxy cannot be made one.
    EXPECT_FALSE(ScriptUtils::CreateProxyScriptObject(kTestItemProviderBoss, kTestItem, root.get(), 0));
}

TEST_F(LoaderTest, TheProviderBaseFindsByNameAndByPropertyAndRefusesTheRest) {
    const auto provider = CreateObject<IScriptProvider>(kTestItemProviderBoss);
    const auto root = ScriptUtils::GetScriptRoot();
    std::vector<InterfacePtr<IScript>> found;
    EXPECT_EQ(provider->GetObjectByName(nullptr, root.get(), "gamma", found), kSuccess);
    ASSERT_EQ(found.size(), 1U);
    // Positions count from 0, so "gamma" is the third item.
    EXPECT_EQ(found[0]->GetPosition(), 2);

    // The list is emptied between calls so that its size shows what one call added.
    found.clear();
    EXPECT_EQ(provider->AppendObjectsWhose(nullptr, root.get(), kItemValue, ScriptData::FromText("2"), found),
              kSuccess);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(InterfacePtr<IStringData>(found[0])->GetString(), PMString("beta"));

    EXPECT_EQ(provider->GetNumObjects(nullptr, root.get()), 3);
    found.clear();
    // With three items the last index is 2, so 3 is the first one out of range.
    EXPECT_EQ(provider->AppendNthObject(nullptr, root.get(), 3, found), kInvalidParameterError);
    const auto tool = CreateObject<IScriptProvider>(kTestToolProviderBoss);
    // This provider refuses to list its objects, yet asking for their number gives 0 and no error.
    EXPECT_EQ(tool->AppendAllObjects(nullptr, root.get(), found), kNotSupportedError);
    EXPECT_EQ(tool->GetNumObjects(nullptr, root.get()), 0);
}

} // namespace
