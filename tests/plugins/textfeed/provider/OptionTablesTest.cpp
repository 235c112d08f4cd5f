// Every option of each provider, set by key, stored with the workspace under its stored key, loaded again
// and read back; the stored settings are compared with the text that earlier workspaces hold.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/Session.h"
#include "support/PlugInTest.h"
#include "textfeed/api/IQVCloudDataProviderData.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

// One provider's round trip: the options go in, the stored text is compared, and the options are
// read back after a reload. A new provider is covered by adding an entry to kCases.
struct Case {
    const char* provider;
    // Applied in this order. Some keys differ in case from the stored ones, such as RecordSep or
    // WorkSheet, because ApplyOption has to accept them in any of these spellings.
    std::vector<std::pair<const char*, const char*>> options;
    /// The provider's stored settings; "<sealed>" stands for the sealed refresh token.
    const char* stored;
    /// What GetOption reads back, by key; empty for a provider whose options are never read back.
    std::vector<std::pair<const char*, const char*>> readBack;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& test, std::ostream* out) {
    *out << test.provider;
}

// The switches are given in several spellings: yes, 1 and TRUE are stored as true, no and 0 as
// false. On reading back, File answers in capitals and Excel in small letters. Settings that no
// option sets show their defaults, such as platform for File or template for Google Spreadsheet.
// The order of the stored keys counts, since the text is compared as a whole.
const Case kCases[] = {
    {"File",
     {{"File", "/data/Prices.csv"},
      {"fieldsep", ";"},
      {"RecordSep", "\r\n"},
      {"header", "no"},
      {"format", "UTF-16"},
      {"template", "yes"},
      {"autodeterminetypes", "0"}},
     R"({"provider":"File","file":"/data/Prices.csv","recordsep":";","fieldsep":"\r\n","header":false,)"
     R"("format":"UTF-16","platform":"Windows","template":true,"autodeterminetypes":false})",
     {{"file", "/data/Prices.csv"},
      {"fieldsep", ";"},
      {"recordsep", "\r\n"},
      {"header", "FALSE"},
      {"format", "UTF-16"},
      {"template", "TRUE"},
      {"autodeterminetypes", "FALSE"}}},
    {"Excel",
     {{"file", "/data/Prices.xlsx"},
      {"Sheet", "Stock"},
      {"range", "A1:D20"},
      {"template", "1"},
      {"ingoresinglecellrows", "TRUE"}},
     R"({"provider":"Excel","file":"/data/Prices.xlsx","sheet":"Stock","range":"A1:D20","template":true,)"
     R"("ingoresinglecellrows":true})",
     {{"file", "/data/Prices.xlsx"},
      {"sheet", "Stock"},
      {"range", "A1:D20"},
      {"template", "true"},
      {"ingoresinglecellrows", "true"}}},
    {"Google Spreadsheet",
     {{"Spreadsheet", "Catalogue"}, {"sheet", "Data"}, {"range", "Cheap"}, {"ingoresinglecellrows", "yes"}},
     R"({"provider":"Google Spreadsheet","name":"","refreshtoken":"<sealed>","spreadsheet":"Catalogue",)"
     R"("sheet":"Data","range":"Cheap","ingoresinglecellrows":true,"template":false})",
     {}},
    {"MSExcelOnline",
     {{"workbook", "Catalogue.xlsx"}, {"WorkSheet", "Data"}, {"range", "T1"}, {"template", "true"}},
     R"({"provider":"MSExcelOnline","name":"","refreshtoken":"<sealed>","workbook":"Catalogue.xlsx",)"
     R"("worksheet":"Data","range":"T1","ingoresinglecellrows":false,"template":true})",
     {}},
};

// Runs every case in a host whose workspace is the scratch folder. Start opens that workspace and
// can be called again to reload it, while Stored looks at the file behind it without going through
// the host.
class ProviderOptions : public PlugInTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // The cloud providers seal their refresh tokens under a key of this test's own.
        Write("settings.json", nlohmann::json{{"tokens.keyFile", Path("token.key")}}.dump());
        ::setenv("QUORVEL_SETTINGS", Path("settings.json").c_str(), 1);
        // Comes last, so that the settings file and the variable that names it are in place before
        // the host exists.
        Start();
    }
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise still name this test's
        // file when the next test runs.
        PlugInTest::TearDown();
        ::unsetenv("QUORVEL_SETTINGS");
    }

    void Start() {
        // The old host has to be gone before the new one opens the same folder; the assignment
        // alone would keep both alive for a moment.
        host_.reset();
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, folder_});
    }

    /// Hands the settings of a cloud provider's boss to `use`; nothing for the file providers.
    template <typename Use> static void WithCloudSettings(const InterfacePtr<IPMUnknown>& boss, Use use) {
        // A boss without the interface gives a null pointer, so the chain finds out which cloud
        // provider this is. Both interfaces derive from IQVCloudDataProviderData, which lets one
        // callback serve both.
        if (InterfacePtr<IQVGoogleDocsDataProviderData> google(boss); google)
            use(static_cast<IQVCloudDataProviderData&>(*google));
        else if (InterfacePtr<IQVMSOfficeDataProviderData> microsoft(boss); microsoft)
            use(static_cast<IQVCloudDataProviderData&>(*microsoft));
    }

    /// The stored settings of the one data source, and the refresh token's sealed text apart.
    nlohmann::ordered_json Stored(std::string& sealed) const {
        // The ordered variant keeps the keys as they stand in the file; plain nlohmann::json would
        // sort them, and the comparison with the stored text would lose the order.
        auto stored = nlohmann::ordered_json::parse(Read(Path("data-sources.json")));
        for (const auto& source : stored.at("dataSources")) {
            // A copy, so putting the placeholder in does not alter the parsed document.
            auto settings = source.at("settings");
            if (settings.contains("refreshtoken")) {
                // Without a refresh token the caller's string stays as it was, which is why
                // callers pass an empty one.
                sealed = settings["refreshtoken"];
                settings["refreshtoken"] = "<sealed>";
            }
            // Leaves in the first round, as the test stores a single source.
            return settings;
        }
        // With no source the result is a JSON null, which matches none of the expected texts.
        return {};
    }
};

TEST_P(ProviderOptions, EveryOptionIsStoredUnderItsKeyAndReadsBackAfterALoad) {
    const Case& test = GetParam();
    const std::string token = "refresh-token-of-the-test";
    {
        // The block ends the life of boss and provider before Start destroys the host that made
        // them.
        auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider(test.provider);
        ASSERT_TRUE(boss);
        auto provider = InterfacePtr<IQVDataProvider>(boss);
        for (const auto& [key, value] : test.options)
            EXPECT_TRUE(provider->ApplyOption(PMString(key), PMString(value))) << key;
        // These names occur in stored settings but are not options, so a script must not be able
        // to set them, least of all the token.
        for (const char* notOption : {"provider", "platform", "name", "refreshtoken"})
            EXPECT_FALSE(provider->ApplyOption(PMString(notOption), "x")) << notOption;
        // Tokens have no option key and go in through the settings interface. For File and Excel
        // the callback is not called.
        WithCloudSettings(boss, [&](IQVCloudDataProviderData& settings) {
            settings.SetRefreshToken(token);
            settings.SetAccessToken("access-token-of-the-test");
        });
        PMString message;
        // Adding the source also stores it, as the file is read right afterwards with the host
        // still running.
        ASSERT_EQ(
            QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(boss.get(), "Source", message),
            kSuccess)
            << message.ToUTF8();
    }
    std::string sealed;
    const auto first = Stored(sealed);
    EXPECT_EQ(first.dump(), test.stored);
    // The stored text itself tells whether this is a cloud provider, so Case needs no flag for it.
    const bool cloud = first.contains("refreshtoken");
    if (cloud) {
        // The token must be sealed, and its plain text must not appear anywhere in the result.
        EXPECT_TRUE(sealed.starts_with("sealed1:")) << sealed;
        EXPECT_EQ(sealed.find(token), std::string::npos);
    }

    // From here on everything comes from the file, since the first host and its objects are gone.
    Start();
    const auto source = QueryWorkspaceInterface<IQVWorkspaceDataSources>()->FindDataSource("Source");
    ASSERT_TRUE(source);
    const InterfacePtr<IPMUnknown> boss(source);
    const auto provider = InterfacePtr<IQVDataProvider>(boss);
    for (const auto& [key, expected] : test.readBack) {
        // A marker that no option holds, so a value that GetOption did not fill in is noticed.
        WideString value("<none>");
        EXPECT_TRUE(provider->GetOption(PMString(key), value)) << key;
        EXPECT_EQ(value.ToUTF8(), expected) << key;
    }
    // The cloud providers refuse to read back any of the options they accepted, and the marker
    // shows that they leave the value alone as well.
    if (test.readBack.empty()) {
        WideString value("<none>");
        for (const auto& [key, _] : test.options)
            EXPECT_FALSE(provider->GetOption(PMString(key), value)) << key;
        EXPECT_EQ(value.ToUTF8(), "<none>");
    }
    // The refresh token can be unsealed by a later host that uses the same key file. The access
    // token is not stored, so it is empty after a load.
    WithCloudSettings(boss, [&](IQVCloudDataProviderData& settings) {
        EXPECT_EQ(settings.GetRefreshToken(), token);
        EXPECT_TRUE(settings.GetAccessToken().empty());
    });

    // Stored again after the load, the settings are what they were.
    PMString message;
    ASSERT_EQ(QueryWorkspaceInterface<IQVWorkspaceDataSources>()->StoreDataSource("Source", message),
              kSuccess)
        << message.ToUTF8();
    std::string resealed;
    EXPECT_EQ(Stored(resealed).dump(), test.stored);
    // Only the presence of the sealed text is checked here; the two sealed texts are not compared
    // with each other.
    EXPECT_EQ(cloud, !resealed.empty());
}

INSTANTIATE_TEST_SUITE_P(Providers, ProviderOptions, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.provider;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "Google Spreadsheet" becomes GoogleSpreadsheet.
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
