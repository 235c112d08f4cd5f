#pragma once
// The host with the core and Textfeed loaded, both loopback services, and installation settings that
// point the two cloud providers at them. Each test runs once per provider.

#include "core/api/IQVDataProvider.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"
#include "support/cloud/LoopbackServices.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace cloud_test {

using Table = std::vector<std::vector<std::string>>;

/// Keeps the exchanged settings in a map, and gives them back when loading.
class MapWriter final : public IQVSettingsWriter {
public:
    bool IsLoading() const override { return loading; }
    void ExchangeText(const PMString& key, PMString& value, SettingRole) override { Text(key, value); }
    void ExchangeUTF8Text(const PMString& key, std::string& value, SettingRole) override {
        if (loading)
            value = values[key.ToUTF8()];
        else
            values[key.ToUTF8()] = value;
    }
    void ExchangeFlag(const PMString& key, bool16& value, SettingRole) override {
        if (loading)
            value = values[key.ToUTF8()] == "1" ? 1 : 0;
        else
            values[key.ToUTF8()] = value ? "1" : "0";
    }
    void ExchangeKeyText(const PMString& key, PMString& value, SettingRole) override { Text(key, value); }
    void ClearChoices() override {}
    void AddChoice(int32, const PMString&) override {}
    void ExchangeChoice(const PMString&, int32&, SettingRole) override {}

    bool loading = false;
    std::map<std::string, std::string> values;

private:
    void Text(const PMString& key, PMString& value) {
        if (loading)
            value = PMString(values[key.ToUTF8()]);
        else
            values[key.ToUTF8()] = value.ToUTF8();
    }
};

enum class Kind { Google, Microsoft };

/// What a Google sign-in answers that gave no refresh token: it is to be made again with consent.
inline constexpr ErrorCode kConsentNeeded = 0x8CF14;

struct Twin {
    Kind kind;
    const char* name;
};

inline void PrintTo(const Twin& twin, std::ostream* out) {
    *out << twin.name;
}

class CloudTest : public testing::TestWithParam<Twin> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool IsGoogle() const { return GetParam().kind == Kind::Google; }
    loopback::LoopbackService& Service();

    /// Writes the installation settings, with changes, and reads them again.
    void WriteSettings(const std::map<std::string, std::string>& changes = {});

    /// A new provider of the test's kind, for a book and sheet.
    InterfacePtr<IPMUnknown> NewSource(const std::string& sheet, const std::string& range = {},
                                       const std::string& book = "Catalogue");
    static IQVCloudDataProviderData& Settings(const InterfacePtr<IPMUnknown>& boss);
    static IQVCloudProcessor& Processor(const InterfacePtr<IPMUnknown>& boss);

    /// Signs in as a person would: opens the page, and hands the redirect request with a fresh code and
    /// the page's state to the worker.
    ErrorCode SignIn(const InterfacePtr<IPMUnknown>& boss, PMString* errorText = nullptr);
    /// A code that the service issues for a sign-in page, encoded for a query.
    std::string EncodedCode(const std::string& pageAddress);
    /// The browser's redirect request for a query.
    static std::string Redirect(const std::string& query);
    /// The state in the last opened sign-in page.
    std::string LastState() const;

    ProviderResult Read(const InterfacePtr<IPMUnknown>& boss);
    ProviderResult Write(const InterfacePtr<IPMUnknown>& boss);
    static Table Cells(const InterfacePtr<IPMUnknown>& boss);
    static std::vector<std::string> Names(const InterfacePtr<IPMUnknown>& boss);
    /// Edits a field of a record as a person would.
    static void Edit(const InterfacePtr<IPMUnknown>& boss, int32 record, const std::string& field,
                     const std::string& text);
    static void MakeKey(const InterfacePtr<IPMUnknown>& boss, const std::string& field);

    /// A cell of the service's book "Catalogue", zero-based.
    std::string Cell(const std::string& sheet, int row, int column);

    std::filesystem::path folder_;
    TestEnvironment environment_;
    std::unique_ptr<loopback::GoogleService> google_;
    std::unique_ptr<loopback::GraphService> graph_;
    std::unique_ptr<HostApplication> host_;
    int signInPort_ = 0;
};

} // namespace cloud_test
