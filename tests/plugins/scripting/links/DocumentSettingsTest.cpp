// A document's own settings and the product's text pair, set by scripts and read back from the core:
// versions, the document's data source, the page items of one version; refusals that change nothing.
#include "LinksHost.h"
#include "core/api/IQVDocumentSettings.h"
#include "core/api/IQVProductPrefs.h"

namespace {

class DocumentSettings : public LinksHost {
protected:
    static constexpr const char* kPrologue = R"(
        var q = app.quorvel;
        var doc = app.documents.add('Catalogue');
        var page = doc.pages[0];
        function item(language, region) {
            var frame = page.textFrames.add([0, 0, 10, 10], language + '/' + region);
            frame.insertLabel('language', language);
            frame.insertLabel('region', region);
            return frame;
        }
    )";

    std::string Script(const std::string& body) { return Run(std::string(kPrologue) + body); }

    static core::DocumentSettings Settings() {
        IDataBase* front = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
        return Instantiate<IQVDocumentSettings>({front, front->GetRootUID()})->GetSettings();
    }

    static std::vector<std::string> Texts(const std::vector<PMString>& values) {
        std::vector<std::string> texts;
        for (const PMString& value : values)
            texts.push_back(value.ToUTF8());
        return texts;
    }
};

TEST_F(DocumentSettings, VersionsAreSetReadBackAndUndone) {
    Script("q.setVersions(doc, 'language', 'en,,fr,', 'region', 'EU,US', 'FR', 'us', 'Spring', true);");
    core::DocumentSettings settings = Settings();
    EXPECT_EQ(settings.firstAxis, PMString("language"));
    EXPECT_EQ(Texts(settings.firstValues), (std::vector<std::string>{"en", "", "fr"}));
    EXPECT_EQ(Texts(settings.secondValues), (std::vector<std::string>{"EU", "US"}));
    EXPECT_EQ(settings.firstChoice, PMString("FR"));
    EXPECT_EQ(settings.secondChoice, PMString("us"));
    EXPECT_EQ(settings.description, PMString("Spring"));
    EXPECT_TRUE(settings.versionsOn);

    // Without the optional values: both choices are the default, the flag is off, the description stays.
    Run("var doc = app.activeDocument; app.quorvel.setVersions(doc, 'language', 'en', 'region', 'EU');");
    settings = Settings();
    EXPECT_EQ(settings.firstChoice, core::kDefaultVersion);
    EXPECT_EQ(settings.secondChoice, core::kDefaultVersion);
    EXPECT_FALSE(settings.versionsOn);
    EXPECT_EQ(settings.description, PMString("Spring"));

    Run("app.undo();");
    EXPECT_EQ(Settings().firstChoice, PMString("FR"));
}

TEST_F(DocumentSettings, RefusalsChangeNothing) {
    struct Case {
        const char* script;
        ErrorCode code;
    };
    const Case cases[] = {
        {"q.setVersions(doc, 'language', 'en', 'region', 'EU', 'de');", kInvalidParameterError},
        {"q.setVersions(doc, 'language', 'en', 'region', 'EU', 'en', 'US');", kInvalidParameterError},
        {"q.setVersions(doc, 'language', 'en', 'region');", kValueMissingOrWrongError},
        {"q.setVersions(page, 'language', 'en', 'region', 'EU');", 0xA420B},
        {"q.setVersions('doc', 'language', 'en', 'region', 'EU');", 0xA420B},
        {"q.setDataSource(doc, 'Nothing');", 0xA4205},
        {"q.setDataSource(doc, page);", kInvalidParameterError},
        {"q.findVersion(doc, 'en');", kValueMissingOrWrongError},
        {"q.createDataSource('a', 'b');", kFailure},
        {"q.createDataSource('a', 'b', 'c');", kNotSupportedError},
        {"q.importDocumentFile(doc);", 0xA420C},
        {"q.importDocumentFiles(doc, 'no such file', 'x');", 0xA420C},
        {"q.addDocumentText('doc', 'text');", 0xA420B},
        {"q.importRulesFile('doc', File('rules.json'));", 0xA420B},
        {"q.importRulesFile(doc, 'rules.json');", kFailure},
        {"q.importRulesFile(doc, File('rules.json'));", kNotSupportedError},
        {"q.makeRecordFilter();", kValueMissingOrWrongError},
        {"q.makeRecordFilter(page.textFrames[0], 'a');", kValueMissingOrWrongError},
    };
    // A page item that no formatting rule concerns is nothing to filter by.
    Script("q.setVersions(doc, 'language', 'en,fr', 'region', 'EU', 'fr'); q.setDataSource(doc, 'Prices');"
           "q.makeRecordFilter(item('en', 'EU'), 'a', 'b');");
    const core::DocumentSettings before = Settings();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        EXPECT_EQ(
            Fails(std::string("var q = app.quorvel; var doc = app.activeDocument; var page = doc.pages[0];") +
                  each.script)
                .code,
            each.code);
    }
    EXPECT_EQ(Settings(), before);
}

TEST_F(DocumentSettings, TheDataSourceIsNamedOrGivenAsAnObject) {
    Script("q.setDataSource(doc, 'Prices');");
    EXPECT_EQ(Settings().dataSource, PMString("Prices"));
    // An object names its own source; the workspace's list is not asked.
    Run("var source = app.dataSources.item('Prices'); source.name;"
        "app.quorvel.setDataSource(app.activeDocument, source);");
    EXPECT_EQ(Settings().dataSource, PMString("Prices"));
}

TEST_F(DocumentSettings, AVersionFindsItsPageItemsInAnyCase) {
    EXPECT_EQ(Script(R"(
        item('en', 'EU'); item('fr', 'EU'); item('FR', 'eu'); item('fr', 'US');
        function names(found) { var out = []; for (var i = 0; i < found.length; ++i) out.push(found[i].contents); return out.join(' '); }
        print(names(q.findVersion(doc, 'fr', 'EU')));
        q.setVersions(doc, 'language', 'en,fr', 'region', 'EU,US');
        print(names(q.findVersion(doc, 'fr', 'EU')));
        print(q.findVersion(doc, 'de', 'EU').length);
    )"),
              "\n"
              "fr/EU FR/eu\n"
              "0\n");
}

TEST_F(DocumentSettings, TheTextPairIsStoredWithTheWorkspace) {
    const std::filesystem::path workspace = folder_ / "workspace";
    const auto start = [&] {
        host_.reset();
        host_ = std::make_unique<HostApplication>(environment_,
                                                  HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, workspace});
    };
    start();
    Run("app.quorvel.setTextPair('Spring', 'Summer'); app.quorvel.setTextPair('Autumn', 'Winter'); "
        "app.undo();");
    start();
    const auto pair = QueryWorkspaceInterface<IQVProductPrefs>()->GetTextPair();
    EXPECT_EQ(pair.first, PMString("Spring"));
    EXPECT_EQ(pair.second, PMString("Summer"));
}

TEST_F(DocumentSettings, AViewsReportIsFoundAndRun) {
    const std::string prologue =
        std::string(kPrologue) +
        "var source = app.dataSources.item('Prices');"
        "var view = source.views.length ? source.views[0] : source.views.add('All');";
    EXPECT_NE(Fails(prologue + "view.runReport(doc, 'Stock');").error.find("report not found Stock"),
              std::string::npos);
    EXPECT_NE(Fails(prologue + "view.runReport(doc, [5]);").error.find("File or string expected"),
              std::string::npos);
    EXPECT_EQ(Fails(prologue + "view.runReport(page, 'Stock');").code, kFailure);
    EXPECT_EQ(Run(prologue + "view.runReport(doc, File('" + (folder_ / "prices.csv").generic_string() +
                  "')); print(doc.pages.length);"),
              "2\n");
}

} // namespace
