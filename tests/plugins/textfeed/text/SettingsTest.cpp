// The settings of a text source: options, the versioned stream, the exchange with the workspace store.
#include "TextfeedFixture.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/Services.h"

#include <nlohmann/json.hpp>

namespace textfeed_test {
namespace {

std::string Option(const InterfacePtr<IPMUnknown>& boss, const char* key) {
    WideString value("<none>");
    InterfacePtr<IQVDataProvider>(boss)->GetOption(PMString(key), value);
    return value.ToUTF8();
}

TEST_F(TextfeedTest, OptionsAreAppliedByKeyWithoutCase) {
    auto boss = NewProvider();
    auto provider = InterfacePtr<IQVDataProvider>(boss);
    // known is the expected result of ApplyOption and speaks of the key alone: a known key with a
    // value that cannot be used still answers true.
    struct Step {
        const char* key;
        const char* value;
        bool known;
        const char* option; // read back under this key
        const char* expected;
    };
    // The steps run in order on one provider, so each starts from what the earlier ones left.
    // "utf-8" is ignored and UTF-16 remains from the step before, whereas "maybe" is not ignored:
    // it turns the header from TRUE to FALSE.
    const Step steps[] = {
        {"FieldSep", ";", true, "fieldsep", ";"},
        {"recordsep", "\r\n", true, "RECORDSEP", "\r\n"},
        {"format", "UTF-16", true, "format", "UTF-16"},
        {"format", "utf-8", true, "format", "UTF-16"}, // the names are compared with case
        {"header", "Yes", true, "header", "TRUE"},
        {"header", "no", true, "header", "FALSE"},
        {"header", "1", true, "header", "TRUE"},
        {"header", "maybe", true, "header", "FALSE"},
        {"template", "TRUE", true, "template", "TRUE"},
        {"autodeterminetypes", "0", true, "autodeterminetypes", "FALSE"},
        {"file", "/data/Price List.csv", true, "file", "/data/Price List.csv"},
        {"provider", "Excel", false, "provider", "<none>"},
        {"platform", "Windows", false, "platform", "<none>"},
        {"name", "x", false, "name", "<none>"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.key) + "=" + step.value);
        EXPECT_EQ(provider->ApplyOption(PMString(step.key), PMString(step.value)), step.known);
        EXPECT_EQ(Option(boss, step.option), step.expected);
    }
    EXPECT_TRUE(provider->GetTemplateFlag());
    EXPECT_EQ(provider->GetSourceDescription(), PMString("/data/Price List.csv"));

    std::vector<OptionDescriptor> options;
    // The list shows what the last step for each key left behind. File and template were set too
    // but are not listed. The flag is false whichever one it is, since header and
    // autodeterminetypes both ended as FALSE.
    provider->ListCurrentOptions(options);
    ASSERT_EQ(options.size(), 4U);
    EXPECT_EQ(options[0].key, PMString("fieldsep"));
    EXPECT_EQ(options[0].text, PMString(";"));
    EXPECT_EQ(options[1].key, PMString("recordsep"));
    EXPECT_EQ(options[2].text, PMString("UTF-16"));
    EXPECT_EQ(options[3].kind, OptionDescriptor::Kind::Flag);
    EXPECT_FALSE(options[3].flag);
}

TEST_F(TextfeedTest, TheSettingsStreamReadsBackAndOlderVersionsKeepNewerSettings) {
    auto boss = NewProvider({{"fieldsep", ";"},
                             {"recordsep", "\n"},
                             {"header", "false"},
                             {"format", "UTF-16"},
                             {"autodeterminetypes", "false"},
                             {"file", "/x/a.txt"}});
    InterfacePtr<IQVTextfeedData> settings(boss);
    // Name, byte order and flags are set on the settings interface directly; the stream has to
    // carry them as well as the options.
    settings->SetName("Prices");
    settings->SetByteOrder(ByteOrder::BigEndian);
    settings->SetFlags(7);
    MemoryStream out;
    // ReadWriteSettings serves both directions and the stream decides which: one made empty is
    // written to, one made from bytes is read from.
    ASSERT_TRUE(InterfacePtr<IQVDataProvider>(boss)->ReadWriteSettings(out));

    auto copy = NewProvider();
    MemoryStream in(out.bytes());
    ASSERT_TRUE(InterfacePtr<IQVDataProvider>(copy)->ReadWriteSettings(in));
    InterfacePtr<IQVTextfeedData> restored(copy);
    EXPECT_EQ(restored->GetName(), PMString("Prices"));
    // The name is the user's own text, so it must not come back as a key to be translated.
    EXPECT_FALSE(restored->GetName().IsTranslatable());
    EXPECT_EQ(restored->GetFile(), PMString("/x/a.txt"));
    EXPECT_EQ(restored->GetFieldSeparator(), PMString(";"));
    EXPECT_EQ(restored->GetRecordSeparator(), PMString("\n"));
    EXPECT_FALSE(restored->GetHeader());
    EXPECT_EQ(restored->GetFlags(), 7);
    EXPECT_EQ(restored->GetFormat(), TextFormat::UTF16);
    EXPECT_EQ(restored->GetByteOrder(), ByteOrder::BigEndian);
    EXPECT_FALSE(restored->GetAutoDetermineTypes());

    // A first version holds neither byte order, format nor type analysis.
    MemoryStream old;
    // The transfers below have to follow the order in which the provider reads: both versions,
    // name, file, header, the two separators, flags. The header travels as a number, not as a
    // bool.
    int16 providerVersion = 1, version = 1, header = 1, flags = 2;
    PMString name("Old"), file("/x/old.txt"), fieldSeparator("|"), recordSeparator("\r");
    old.XferInt16(providerVersion);
    old.XferInt16(version);
    old.XferString(name);
    old.XferString(file);
    old.XferInt16(header);
    old.XferString(fieldSeparator);
    old.XferString(recordSeparator);
    old.XferInt16(flags);
    MemoryStream oldIn(old.bytes());
    // Reads into the copy that already holds the first stream's settings, which makes it visible
    // what an old stream leaves alone.
    ASSERT_TRUE(InterfacePtr<IQVDataProvider>(copy)->ReadWriteSettings(oldIn));
    EXPECT_EQ(restored->GetName(), PMString("Old"));
    EXPECT_EQ(restored->GetFieldSeparator(), PMString("|"));
    EXPECT_TRUE(restored->GetHeader());
    EXPECT_EQ(restored->GetFlags(), 2);
    // These three are absent from a version 1 stream, so they keep the values from the earlier
    // read: UTF-16, big endian and no type analysis.
    EXPECT_EQ(restored->GetFormat(), TextFormat::UTF16);
    EXPECT_EQ(restored->GetByteOrder(), ByteOrder::BigEndian);
    EXPECT_FALSE(restored->GetAutoDetermineTypes());

    // A stream cut short says so.
    MemoryStream cut(out.bytes().substr(0, 6));
    EXPECT_FALSE(InterfacePtr<IQVDataProvider>(copy)->ReadWriteSettings(cut));
}

TEST_F(TextfeedTest, TheWorkspaceStoresTheSettingsUnderTheirKeys) {
    const auto workspace = folder_ / "workspace";
    std::filesystem::create_directories(workspace);
    // The old host is released first. Assigning straight from make_unique would start the new host
    // while the old one still had the same workspace open.
    const auto start = [&] {
        host_.reset();
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, workspace});
    };
    start();
    const std::string file = Write("data.csv", "a;b\r\n1;2\r\n");
    {
        // The block makes boss and provider go out of scope before the host that made them is
        // replaced.
        auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("File");
        auto provider = InterfacePtr<IQVDataProvider>(boss);
        provider->ApplyOption("file", PMString(file));
        provider->ApplyOption("fieldsep", ";");
        provider->ApplyOption("recordsep", "\r\n");
        provider->ApplyOption("format", "UTF-8");
        provider->ApplyOption("template", "yes");
        PMString message;
        ASSERT_EQ(
            QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(boss.get(), "Semi", message),
            kSuccess);
        ASSERT_EQ(InterfacePtr<IQVDataSourceState>(boss)->ApplyChanges(ChangeKind::ProviderSettings, message),
                  kSuccess)
            << message.ToUTF8();
    }
    // Stored sources keep the field separator under "recordsep" and the record separator under "fieldsep".
    const auto stored = nlohmann::json::parse(Read((workspace / "data-sources.json").string())).dump();
    EXPECT_NE(stored.find(R"("recordsep":";")"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("fieldsep":"\r\n")"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("provider":"File")"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("platform":"Windows")"), std::string::npos) << stored;

    // The new host knows the source only from the workspace folder, so everything checked from
    // here on has been stored and loaded.
    start();
    auto source = QueryWorkspaceInterface<IQVWorkspaceDataSources>()->FindDataSource("Semi");
    ASSERT_TRUE(source);
    const InterfacePtr<IPMUnknown> boss(source);
    // Loading undoes the exchange of the two keys: ";" is the field separator again, although it
    // was stored under "recordsep".
    EXPECT_EQ(Option(boss, "fieldsep"), ";");
    EXPECT_EQ(Option(boss, "recordsep"), "\r\n");
    EXPECT_EQ(Option(boss, "format"), "UTF-8");
    EXPECT_EQ(Option(boss, "template"), "TRUE");
    PMString message;
    ASSERT_EQ(source->OpenDataSource(OpenMode::Read, message), kSuccess) << message.ToUTF8();
    EXPECT_EQ(Cells(boss), (Table{{"1", "2"}}));
}

TEST_F(TextfeedTest, StoredDefaultsApplyToNewSourcesAndTheServiceFindsTheProvider) {
    auto defaults = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    // The defaults must be in place before CreateProvider, which applies them to the new source.
    // They are kept under the provider's name, and the key "Header" works despite its capital.
    ASSERT_EQ(defaults->SetValue("File", "fieldsep", "\t"), kSuccess);
    ASSERT_EQ(defaults->SetValue("File", "Header", "false"), kSuccess);
    auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("File");
    EXPECT_EQ(Option(boss, "fieldsep"), "\t");
    EXPECT_EQ(Option(boss, "header"), "FALSE");

    const auto services = QuerySessionInterface<IK2ServiceRegistry>();
    bool found = false;
    for (int32 index = 0; index < services->GetServiceProviderCount(textfeed::kQVProviderServiceID);
         ++index) {
        // The query hands over a reference, and kAdopt lets the pointer release it at the end of
        // each round.
        const InterfacePtr<IPMUnknown> provider(
            kAdopt, services->QueryNthServiceProvider(textfeed::kQVProviderServiceID, index));
        // Several providers may share the service, so the right one is picked by its ID and its
        // class is checked at the same index. Were two to answer "File", the last would decide.
        if (InterfacePtr<IQVDataProvider>(provider)->GetProviderID() == "File")
            found = services->GetNthServiceProviderClass(textfeed::kQVProviderServiceID, index) ==
                    textfeed::kQVTextfeedBoss;
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace textfeed_test
