// The paginate dialog driven as a person would: it shows the stored settings, refuses what cannot be
// paginated, stores the rest with one undoable command, and OK paginates the view's selected records.
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Script.h"
#include "host/api/Selection.h"
#include "pagination-ui/api/IQVPaginateDialogOpener.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/QVPaginationSettings.h"
#include "support/DialogDriver.h"
#include "support/PlugInTest.h"

namespace {

// The dialog's widgets, as the person finds them.
constexpr WidgetID kType{0xDA1C1};
constexpr WidgetID kLibrary{0xDA10E};
constexpr WidgetID kTitleField{0xDA1C0};
constexpr WidgetID kTextBreak{0xDA111};
constexpr WidgetID kBodyField{0xDA1C9};
constexpr WidgetID kTextBreakField{0xDA1D2};
constexpr WidgetID kGuideCorner{0xDA159};
constexpr WidgetID kGuideDirection{0xDA110};
constexpr WidgetID kGuideWrap{0xDA15A};
constexpr WidgetID kGuideSpacing{0xDA1CB};
constexpr WidgetID kPageNumberField{0xDA1BB};
constexpr WidgetID kTemplate{0xDA1F1};
constexpr WidgetID kOutputFolder{0xDA1F4};
constexpr WidgetID kSave{0xDA114};
constexpr WidgetID kPrint{0xDA117};
constexpr WidgetID kExportPDF{0xDA116};
constexpr WidgetID kPDFPreset{0xDA1FC};
constexpr WidgetID kCopyAsText{0xDA11F};
constexpr WidgetID kRevealSource{0xDA1CA};
constexpr WidgetID kRuleSet{0xDA1EE};
// Entry 1 takes the rules from the frames of the open document through kRuleSet, and entry 2 takes
// a snippet folder. Left alone in a new dialog, the source is a rules file in kLibrary.
constexpr WidgetID kSource{0xDA1ED};
constexpr WidgetID kSnippetFolder{0xDA127};
constexpr WidgetID kFrameClass{0xDA1C2};
constexpr WidgetID kGroupPosition{0xDA1E5};
constexpr WidgetID kPrintPreset{0xDA118};
constexpr WidgetID kCheckContainers{0xDA17E};
constexpr WidgetID kContainerRule{0xDA181};

// The column name holds text, which the refusal of a page number field relies on, and category
// repeats Furniture.
const char* kProducts = "id,name,category,price\n"
                        "1,Chair,Furniture,12.00\n"
                        "2,Table,Furniture,80.00\n"
                        "3,Lamp,Light,5.00\n"
                        "4,Desk,Furniture,140.00\n";

// Sets up a data source, a document with one card frame and a view of the source. A test queues
// its steps in a DialogDriver and then calls Open, which runs the modal dialog; the steps must end
// with OK, Cancel or a button that closes it. What happened is read afterwards from the alerts,
// the stored settings and the page count.
class PaginateDialog : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // Some tests need the test folder as the workspace, which a host takes when it is built.
        // So the host is replaced before any data source or document exists in it.
        if (inWorkspace_) {
            host_.reset();
            host_ = std::make_unique<HostApplication>(
                environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, folder_});
        }
        // An empty file is enough: it only has to be there. Its name matters, since the rule name
        // Card comes from it and matches the rule given to the card frame below.
        rules_ = Write("Card.qvrules", "");
        const ScriptResult made = RunScriptText(
            "app.quorvel.createTextDataSource('Products', '" + Write("products.csv", kProducts) +
                "', ',', 'LF', 'id');\n"
                "var doc = app.documents.add('Catalogue');\n"
                "var card = doc.pages[0].textFrames.add([100, 50, 300, 250], 'Card');\n"
                "app.quorvel.setPaginationProperty(card, 'rule', 'Card');\n"
                "app.dataSources.item('Products').views.add('All');\n",
            "setup.js", std::vector<PMString>{});
        ASSERT_TRUE(made.succeeded) << made.error;
        // The view can be looked up by its name only after the script above has added it.
        view_ = Instantiate<IQVDataSourceViewData>(
            QueryWorkspaceInterface<IQVDataSourceViewList>()->FindView(PMString("All")));
        ASSERT_TRUE(view_);
        store_ = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    }

    void Select(int32 first, int32 last) {
        const ScriptResult selected =
            RunScriptText("app.dataSources.item('Products').views.item('All').makeSelection(" +
                              std::to_string(first) + ", " + std::to_string(last) + ");",
                          "select.js", std::vector<PMString>{});
        ASSERT_TRUE(selected.succeeded) << selected.error;
    }

    /// An insertion point in the card's text, where pagination into the selected text goes.
    static void ClickIntoCard() {
        // The frame's ID comes from a script that prints it, and is then used to reach the frame
        // through the document's own interfaces.
        IDataBase* document = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
        std::string id;
        // The output function refers to the local string, so it must be taken away again before
        // this method returns.
        SetScriptOutput([&id](const std::string& text) { id += text; });
        RunScriptText("print(app.documents[0].pages[0].textFrames[0].id);", "id.js", std::vector<PMString>{});
        SetScriptOutput({});
        const auto frame = Instantiate<ITextFrame>({document, UID(static_cast<uint32>(std::stoul(id)))});
        ASSERT_TRUE(frame);
        // The range from 0 to 0 is empty: a caret before the first character, with no text marked.
        ASSERT_TRUE(Instantiate<ISelection>({document, document->GetRootUID()})
                        ->SelectText(frame->GetStoryUID(), TextRange{0, 0}));
    }

    // True means that records were paginated, not that OK was pressed. Settings can be stored and
    // the result still be false, for instance when no record is selected.
    bool Open() { return QueryUtils<IQVPaginateDialogOpener>()->OpenPaginateDialog(view_.get()); }
    // Settings are kept per data source, under its name. Before anything is stored, this equals a
    // default QVPaginationSettings, which several tests use as the sign that nothing was saved.
    QVPaginationSettings Stored() const { return store_->Get(PMString("Products")); }
    void Store(const QVPaginationSettings& settings) {
        ASSERT_EQ(store_->Set(PMString("Products"), settings), kSuccess);
    }
    // The script's print ends the line, so one page reads as "1\n" and comparisons need the line
    // end.
    static std::string PageCount() {
        std::string output;
        SetScriptOutput([&output](const std::string& text) { output += text; });
        RunScriptText("print(app.documents[0].pages.length);", "count.js", std::vector<PMString>{});
        SetScriptOutput({});
        return output;
    }
    // Gives what the person would read in the widget: the chosen entry of a drop-down list, or the
    // text of any other widget, translated where it is a key.
    static std::string Text(DialogDriver& driver, WidgetID id) {
        IWidget* widget = driver.Find(id);
        // A widget that is not there gives a text no test expects, so the comparison fails with a
        // readable message instead of a crash.
        if (!widget)
            return "<missing>";
        // With nothing chosen the index is below zero, and the result is empty rather than an
        // entry.
        const int32 index = widget->GetSelectedIndex();
        const PMString text = widget->GetKind() == WidgetKind::DropDownList
                                  ? (index < 0 ? PMString() : widget->GetEntry(index))
                                  : widget->GetText();
        return (text.IsTranslatable() ? text.Translate() : text).ToUTF8();
    }

    /// What the person fills in, and where the dialog then stops with which alert.
    struct Refusal {
        const char* what;
        std::function<void(DialogDriver&)> fill;
        // The dialog must leave this widget selected after refusing, so that the person lands
        // where the correction is due.
        WidgetID wrong;
        const char* alert;
    };
    /// OK stays on the widget to correct, shows the one alert and stores nothing.
    void ExpectRefused(const Refusal& test) {
        // Cases run one after another in the same environment, and the check below compares the
        // whole list of alerts, so those of the case before have to go.
        environment_.alerts.clear();
        DialogDriver driver;
        driver.Then([&](DialogDriver& dialog) {
            test.fill(dialog);
            // A refused OK leaves the dialog open. Without the Cancel that follows, the modal
            // dialog would not be ended by this step.
            EXPECT_FALSE(dialog.PressOK()) << test.what;
            EXPECT_EQ(dialog.Dialog().GetSelectedWidget(), test.wrong) << test.what;
            dialog.PressCancel();
        });
        EXPECT_FALSE(Open());
        EXPECT_EQ(environment_.alerts, std::vector<std::string>{test.alert}) << test.what;
        // Compares with default settings, so this works only in a test that has stored nothing
        // before. It also means that each case starts from the same empty dialog.
        EXPECT_EQ(Stored(), QVPaginationSettings()) << test.what;
    }

    // Read once, in SetUp, so a derived fixture has to set it in its constructor.
    bool inWorkspace_ = false;
    std::string rules_;
    InterfacePtr<IQVDataSourceViewData> view_;
    InterfacePtr<IQVPaginationSettingsStore> store_;
};

TEST_F(PaginateDialog, ShowsTheStoredSettingsAndStoresTheChangesWithOneCommandThatUndoReverts) {
    // Type 0 is the pagination into the selected text. The body field names a column that
    // kProducts does not have.
    QVPaginationSettings stored;
    stored.rulePath = PMString(rules_);
    stored.options = {{"pagination type", "0"}, {"title field", "name"}, {"text break field", "category"},
                      {"text break", "3"},      {"guide flow", "769"},   {"body field", "gone"}};
    Store(stored);
    // With a caret in the text, the missing record selection is the one obstacle left, and its
    // alert is the one expected below.
    ClickIntoCard();
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        EXPECT_EQ(Text(dialog, kLibrary), rules_);
        EXPECT_EQ(Text(dialog, kType), "Into the selected text");
        EXPECT_EQ(Text(dialog, kTitleField), "name");
        EXPECT_EQ(Text(dialog, kTextBreak), "In a new frame");
        EXPECT_TRUE(dialog.Find(kTextBreak)->IsEnabled());
        // The packed guide value: corner 3, the first direction.
        EXPECT_EQ(Text(dialog, kGuideCorner), "Bottom right");
        EXPECT_EQ(Text(dialog, kGuideDirection), "Left, then up");
        // A field the source no longer has shows as no field.
        EXPECT_EQ(Text(dialog, kBodyField), "[No field]");
        EXPECT_EQ(dialog.PickText(kTitleField, "category"), InputResult::Done);
        // Entry 0 is the one for no field. Without a field to break at, the choice of how to break
        // has no use and is disabled.
        EXPECT_EQ(dialog.Pick(kTextBreakField, 0), InputResult::Done);
        EXPECT_FALSE(dialog.Find(kTextBreak)->IsEnabled());
        EXPECT_TRUE(dialog.PressOK());
    });
    // Measured after Store, so that the difference counts what the dialog does and not the
    // preparation.
    const std::size_t depth = CmdUtils::UndoDepth();
    // Nothing is selected in the view, so the pagination does not start.
    EXPECT_FALSE(Open());
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please select the records to paginate."});
    // The title field, the break field and the body field all change, yet they make a single undo
    // step.
    EXPECT_EQ(CmdUtils::UndoDepth(), depth + 1);
    const QVPaginationSettings changed = Stored();
    EXPECT_EQ(changed.GetOption("title field"), PMString("category"));
    EXPECT_EQ(changed.GetOption("text break field"), PMString(""));
    // The field that was gone showed as no field, and OK stores it as shown, so the old name is
    // dropped here.
    EXPECT_EQ(changed.GetOption("body field"), PMString(""));
    // Nobody touched the guide lists, so the packed value must survive being split into a corner
    // and a direction and packed again.
    EXPECT_EQ(changed.GetOption("guide flow"), PMString("769"));
    EXPECT_EQ(changed.rulePath, PMString(rules_));
    ASSERT_TRUE(CmdUtils::UndoLast());
    // The undo brings back the settings as a whole, including the body field the source lacks.
    EXPECT_EQ(Stored(), stored);
}

// Wrapping is offered only while the spacing is checked and the first direction is chosen. The
// steps change one of these at a time and look at the wrap widget after each.
TEST_F(PaginateDialog, TheGuideWidgetsFollowTheCornerTheDirectionAndTheSpacing) {
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        // Asks the dialog anew at each call, because the state changes between the checks.
        const auto wraps = [&] { return dialog.Find(kGuideWrap)->IsEnabled(); };
        ASSERT_EQ(dialog.Pick(kType, 2), InputResult::Done);
        dialog.Check(kGuideSpacing, true);
        dialog.Pick(kGuideDirection, 0);
        EXPECT_TRUE(wraps());
        dialog.Pick(kGuideDirection, 1);
        EXPECT_FALSE(wraps());
        // Another corner offers its own directions and keeps the one chosen.
        dialog.Pick(kGuideCorner, 3);
        // The directions are filled in again for corner 3, but the index stays at 1. Wrapping
        // comes back only once entry 0 is picked.
        EXPECT_EQ(dialog.Find(kGuideDirection)->GetEntry(0).Translate().ToUTF8(), "Left, then up");
        EXPECT_EQ(dialog.Find(kGuideDirection)->GetSelectedIndex(), 1);
        dialog.Pick(kGuideDirection, 0);
        EXPECT_TRUE(wraps());
        dialog.Check(kGuideSpacing, false);
        EXPECT_FALSE(wraps());
        dialog.PressCancel();
    });
    EXPECT_FALSE(Open());
}

// Goes through the refusals one by one, then two neighbouring cases: a reveal button that must
// stay off, and printing, which needs less than saving.
TEST_F(PaginateDialog, RefusesWhatCannotBePaginatedOnTheWidgetToCorrect) {
    // Path only makes the name; no file is written there, so the entry is filled in but cannot be
    // opened.
    const std::string missing = Path("none.qvrules");
    const Refusal cases[] = {
        {"no rules file", [](DialogDriver&) {}, kLibrary, "Please choose a rules file."},
        {"a rules file that is not there", [&](DialogDriver& d) { d.Type(kLibrary, PMString(missing)); },
         kLibrary, "The rules file cannot be opened."},
        {"no snippet folder", [](DialogDriver& d) { d.Pick(kSource, 2); }, kSnippetFolder,
         "Please choose a snippet folder."},
        {"a snippet folder that is not there",
         [&](DialogDriver& d) {
             d.Pick(kSource, 2);
             d.Type(kSnippetFolder, PMString(Path("no folder")));
         },
         kSnippetFolder, "The snippet folder cannot be opened."},
        {"a page number field of text",
         [&](DialogDriver& d) {
             // A rules file that exists gets the dialog past that check, so the page number field
             // is what it stops at.
             d.Type(kLibrary, PMString(rules_));
             d.PickText(kType, "By page numbers");
             d.PickText(kPageNumberField, "name");
         },
         kPageNumberField,
         "The field \"name\" holds no numbers. Please choose a number field in place of \"name\"."},
        {"files without an output",
         [&](DialogDriver& d) {
             // Files start from a template instead of a rules file. No library is filled in here,
             // and the alert is about the output all the same.
             d.PickText(kType, "Into files");
             d.Type(kTemplate, PMString(rules_));
         },
         kSave, "Please choose what to do with the documents: save, export or print them."},
        {"files saved without a folder",
         [&](DialogDriver& d) {
             d.PickText(kType, "Into files");
             d.Type(kTemplate, PMString(rules_));
             // Saving is now chosen, so the check for an output passes and the missing folder is
             // the next thing found.
             d.Check(kSave, true);
         },
         kOutputFolder, "Please choose an output folder."},
    };
    for (const Refusal& test : cases)
        ExpectRefused(test);
    // Files take no rule source: its reveal button stays off even with a path.
    DialogDriver reveal;
    reveal.Then([&](DialogDriver& dialog) {
        dialog.Type(kLibrary, PMString(rules_));
        dialog.PickText(kType, "Into files");
        // The path typed above would be enough to reveal a file, so the refusal comes from the
        // type chosen afterwards.
        EXPECT_EQ(dialog.Press(kRevealSource), InputResult::Refused);
        dialog.PressCancel();
    });
    Open();
    EXPECT_TRUE(environment_.opened.empty());

    // Printing needs no folder.
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.PickText(kType, "Into files");
        dialog.Type(kTemplate, PMString(rules_));
        dialog.Check(kPrint, true);
        EXPECT_TRUE(dialog.PressOK());
    });
    Open();
    // No record is selected, so the result of Open is not looked at; the stored type 7, for files,
    // shows that OK was accepted.
    EXPECT_EQ(Stored().GetOption("pagination type"), PMString("7"));
}

TEST_F(PaginateDialog, APDFPresetTheListLacksIsKeptWhileTheExportIsOff) {
    // Printing is on and the PDF export is not, so OK has an output to accept without a preset
    // from the list.
    QVPaginationSettings stored;
    stored.rulePath = PMString(rules_);
    stored.options = {{"pagination type", "7"},
                      {"template", PMString(rules_)},
                      {"output folder", PMString(Path(""))},
                      {"output name", "catalogue"},
                      {"print", "1"},
                      {"pdf preset", "Press Quality"}};
    Store(stored);
    const auto workspace = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    // These two make up the list the dialog offers; the stored Press Quality is not among them.
    for (const char* preset : {"High Quality Print", "Smallest File Size"})
        ASSERT_EQ(workspace->SetValue(PMString("PDF Export Presets"), PMString(preset), PMString("")),
                  kSuccess);
    // Runs the dialog once, confirms it and returns the preset then stored. Each call starts from
    // the settings the call before has left, so the order of the three calls below matters.
    const auto confirmed = [&](const std::function<void(DialogDriver&)>& fill) {
        DialogDriver driver;
        driver.Then([&](DialogDriver& dialog) {
            fill(dialog);
            EXPECT_TRUE(dialog.PressOK());
        });
        Open();
        return Stored().GetOption("pdf preset").ToUTF8();
    };
    // Confirmed without a change: the unknown preset must not be lost just because the list cannot
    // show it.
    EXPECT_EQ(confirmed([](DialogDriver&) {}), "Press Quality");
    EXPECT_EQ(confirmed([](DialogDriver& dialog) {
                  // The export is stored as on from here, which is the state the last call starts
                  // from.
                  dialog.Check(kExportPDF, true);
                  dialog.PickText(kPDFPreset, "Smallest File Size");
              }),
              "Smallest File Size");
    // With the export on, the default entry stores no preset.
    EXPECT_EQ(confirmed([](DialogDriver& dialog) { dialog.Pick(kPDFPreset, 0); }), "");
}

TEST_F(PaginateDialog, TheRuleSetListOffersTheFrontDocumentsRulesAndKeepsAStoredOneItLacks) {
    // Adds a frame with a second rule, so that the list has two rules from the document to offer.
    ASSERT_TRUE(RunScriptText("var doc = app.documents[0];\n"
                              "var label = doc.pages[0].textFrames.add([400, 50, 450, 250], 'Label');\n"
                              "app.quorvel.setPaginationProperty(label, 'rule', 'Label');",
                              "label.js", std::vector<PMString>{})
                    .succeeded);
    QVPaginationSettings stored;
    stored.ruleSource = RuleSource::RuleSet;
    // No frame in the document has this rule, so it can come into the list only from the stored
    // settings.
    stored.ruleSetName = PMString("Gone");
    Store(stored);
    // A caret in the text keeps the alert about missing text away; the second alert expected below
    // is then the one about records.
    ClickIntoCard();
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        const IWidget* list = dialog.Find(kRuleSet);
        std::vector<std::string> entries;
        for (int32 index = 0; index < list->GetEntryCount(); ++index)
            entries.push_back(list->GetEntry(index).ToUTF8());
        // The document's rules come first and the stored one that it lacks is added at the end.
        EXPECT_EQ(entries, (std::vector<std::string>{"Card", "Label", "Gone"}));
        EXPECT_EQ(Text(dialog, kRuleSet), "Gone");
        // Gone can be shown but not used. The dialog stays open after the refusal, so the same
        // step can choose another rule and confirm.
        EXPECT_FALSE(dialog.PressOK());
        EXPECT_EQ(dialog.PickText(kRuleSet, "Label"), InputResult::Done);
        EXPECT_TRUE(dialog.PressOK());
    });
    // Refused once, then stored; no record is selected, so nothing is paginated.
    EXPECT_FALSE(Open());
    EXPECT_EQ(environment_.alerts, (std::vector<std::string>{"The document has no frames of the rule chosen.",
                                                             "Please select the records to paginate."}));
    EXPECT_EQ(Stored().GetRuleName(), PMString("Label"));
}

// The full way through: records selected, a caret in the text and a rules file. The document grows
// from one page to three.
TEST_F(PaginateDialog, OKPutsTheSelectedRecordsOnPages) {
    Select(1, 4);
    ClickIntoCard();
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.Type(kLibrary, PMString(rules_));
        EXPECT_TRUE(dialog.PressOK());
    });
    const std::size_t depth = CmdUtils::UndoDepth();
    // When this fails, the first alert tells which of the conditions was not met.
    EXPECT_TRUE(Open()) << (environment_.alerts.empty() ? "" : environment_.alerts.front());
    EXPECT_EQ(PageCount(), "3\n");
    EXPECT_EQ(Stored().GetRuleName(), PMString("Card"));
    // The settings are one step and the pagination another: one undo takes back all of its pages.
    EXPECT_EQ(CmdUtils::UndoDepth(), depth + 2);
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(PageCount(), "1\n");
    // The undo took back the pagination, which was the later step, so the settings stored before
    // it are still there.
    EXPECT_EQ(Stored().GetRuleName(), PMString("Card"));
}

TEST_F(PaginateDialog, CopyAsTextPutsTheSettingsOnTheClipboardAndPaginatesNothing) {
    Select(1, 4);
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.Type(kLibrary, PMString(rules_));
        // The button closes the dialog by itself, so no OK or Cancel follows. Records are
        // selected, yet the result is false and no page is added.
        EXPECT_EQ(dialog.Press(kCopyAsText), InputResult::Done);
    });
    EXPECT_FALSE(Open());
    // The text is read back through the settings' own parser, which shows that it is complete
    // enough to be turned into settings again.
    const auto copied = QVPaginationSettings::FromText(environment_.clipboard);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->rulePath, PMString(rules_));
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"The pagination settings are on the clipboard."});
    // The rules file typed into the dialog went to the clipboard and not into the store.
    EXPECT_EQ(Stored(), QVPaginationSettings());
    EXPECT_EQ(PageCount(), "1\n");
}

} // namespace

namespace {

TEST_F(PaginateDialog, RefusesARuleSetForRelatedSourcesAndContainersTheDocumentLacks) {
    const Refusal cases[] = {
        {"a rule set for a source that follows relations",
         [](DialogDriver& d) {
             d.Pick(kSource, 1);
             d.PickText(kRuleSet, "Card");
         },
         kRuleSet, "A rule set cannot paginate a data source that follows relations to other data sources."},
        {"containers of a rule the document has none of",
         [](DialogDriver& d) {
             d.PickText(kType, "Into containers");
             d.Check(kCheckContainers, true);
             d.Type(kContainerRule, PMString("Shelf"));
         },
         kContainerRule, "The document has no container of the rule \"Shelf\"."},
    };
    // The relation is set on the source the view belongs to, and it has to be there before the
    // cases run, as the first one depends on it.
    const auto source = view_->QueryDataSource();
    const InterfacePtr<IQVDataSourceInfo> info(source.get());
    // Relates category to the field name of Products itself; one source is enough to count as
    // following a relation.
    info->SetRelation({PMString("category"), PMString("Products"), PMString("name"), {}, {}, {}});
    for (const Refusal& test : cases)
        ExpectRefused(test);
    // Relations switched off are not followed, so the rule set serves.
    info->SetRelationsDisabled(true);
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.Pick(kSource, 1);
        dialog.Pick(WidgetID(0xDA1C1), 2);
        EXPECT_TRUE(dialog.PressOK());
    });
    Open();
    // These settings are what the containers dialog further down opens with, so it already has a
    // rule set and needs no rules file.
    EXPECT_EQ(Stored().GetRuleName(), PMString("Card"));

    // Once the card is a container of the rule, the containers check passes.
    IDataBase* document = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
    // The first child of the first page is the card that SetUp has placed there.
    const UIDRef card{
        document,
        Instantiate<IHierarchy>(
            {document, Instantiate<IPageList>({document, document->GetRootUID()})->GetNthPageUID(0)})
            ->GetChildUID(0)};
    const auto containers = QueryUtils<IQVPaginationContainerUtils>();
    // The frame has to be a container before it can take a container's settings, so this comes
    // before WriteSettings.
    ASSERT_EQ(containers->MakeContainer(card).code, kSuccess);
    ContainerSettings shelf;
    shelf.ruleName = PMString("Shelf");
    ASSERT_EQ(containers->WriteSettings(UIDList{document, {card.uid}}, shelf,
                                        pagination::ContainerField::kRuleName),
              kSuccess);
    DialogDriver containersDriver;
    containersDriver.Then([&](DialogDriver& dialog) {
        dialog.PickText(kType, "Into containers");
        dialog.Check(kCheckContainers, true);
        // The same entry that was refused above; the one difference is that a container of this
        // rule now exists.
        dialog.Type(kContainerRule, PMString("Shelf"));
        EXPECT_TRUE(dialog.PressOK());
    });
    Open();
    EXPECT_EQ(Stored().GetOption("container name"), PMString("Shelf"));
}

// The counterpart of the test with no records: here records are selected but no text is, as
// ClickIntoCard is not called.
TEST_F(PaginateDialog, IntoTheSelectedTextStoresTheSettingsButPaginatesOnlyWithTextSelected) {
    Select(1, 4);
    environment_.alerts.clear();
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.Type(kLibrary, PMString(rules_));
        EXPECT_TRUE(dialog.PressOK());
    });
    EXPECT_FALSE(Open());
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please click into the text to paginate into."});
    // The missing caret stops the pagination, not the dialog, so the rules file is kept for the
    // next try.
    EXPECT_EQ(Stored().rulePath, PMString(rules_));
    EXPECT_EQ(PageCount(), "1\n");
}

TEST_F(PaginateDialog, ASourceThatCannotOpenIsToldAfterTheSettingsAreStored) {
    Select(1, 4);
    ClickIntoCard();
    // Switched off after the selection has been made, so that the source is still in use when the
    // records are selected.
    view_->QueryDataSource()->SetEnabled(false);
    environment_.alerts.clear();
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.Type(kLibrary, PMString(rules_));
        EXPECT_TRUE(dialog.PressOK());
    });
    Open();
    ASSERT_FALSE(environment_.alerts.empty());
    // Looks at the first alert alone; others after it would not fail the test.
    EXPECT_EQ(environment_.alerts.front(), "The data source \"Products\" is disabled.");
    EXPECT_EQ(Stored().rulePath, PMString(rules_));
}

class PaginateDialogInWorkspace : public PaginateDialog {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is in place when SetUp
    // chooses the host.
    PaginateDialogInWorkspace() { inWorkspace_ = true; }
};

TEST_F(PaginateDialogInWorkspace, ARulesFileMovedIntoTheWorkspaceIsFoundByItsName) {
    Select(1, 4);
    ClickIntoCard();
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        // The folder typed here is not the one SetUp wrote to; only the file name is the same. The
        // file is then found in the workspace, which is the test folder.
        dialog.Type(kLibrary, PMString("/elsewhere/Card.qvrules"));
        EXPECT_TRUE(dialog.PressOK());
    });
    EXPECT_TRUE(Open()) << (environment_.alerts.empty() ? "" : environment_.alerts.front());
    EXPECT_EQ(PageCount(), "3\n");
}

} // namespace

namespace {

// Lists mix translatable entries with plain ones such as frame labels, so each entry is translated
// only where it is a key.
std::vector<std::string> Entries(const IWidget* list) {
    std::vector<std::string> entries;
    for (int32 index = 0; index < list->GetEntryCount(); ++index) {
        const PMString entry = list->GetEntry(index);
        entries.push_back((entry.IsTranslatable() ? entry.Translate() : entry).ToUTF8());
    }
    return entries;
}

// Checks three lists whose entries come from different places, and that values the dialog cannot
// show or that nobody touched are stored as they were.
TEST_F(PaginateDialog, PositionClassAndPresetListsOfferTheRulesFramesTheClassesAndTheWorkspacesPresets) {
    ASSERT_TRUE(RunScriptText("var doc = app.documents[0];\n"
                              "doc.pages[0].textFrames[0].label = 'Price box';\n"
                              "var photo = doc.pages[0].textFrames.add([300, 50, 350, 250], 'Photo');\n"
                              "photo.label = 'Photo';\n"
                              "app.quorvel.setPaginationProperty(photo, 'rule', 'Card');\n"
                              "var other = doc.pages[0].textFrames.add([400, 50, 450, 250], 'Other');\n"
                              "other.label = 'Other';\n"
                              "app.quorvel.setPaginationProperty(other, 'rule', 'Label');",
                              "frames.js", std::vector<PMString>{})
                    .succeeded);
    const auto workspace = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    ASSERT_EQ(workspace->SetValue(PMString("Printer Presets"), PMString("Office laser"), PMString("")),
              kSuccess);
    QVPaginationSettings stored;
    stored.rulePath = PMString(rules_);
    // A class this host does not know stays stored.
    stored.options = {{"pagination type", "4"}, {"group position", "Gone"}, {"image class", "999"}};
    Store(stored);
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        const std::vector<std::string> positions = Entries(dialog.Find(kGroupPosition));
        // Two fixed positions come first and are skipped below. Then follow the two labelled
        // frames of the rule Card and the stored Gone; the frame Other has the rule Label and is
        // left out.
        ASSERT_EQ(positions.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(positions.begin() + 2, positions.end()),
                  (std::vector<std::string>{"Frame \"Price box\"", "Frame \"Photo\"", "Frame \"Gone\""}));
        EXPECT_EQ(Text(dialog, kGroupPosition), "Frame \"Gone\"");
        EXPECT_EQ(Entries(dialog.Find(kFrameClass)), (std::vector<std::string>{"Text frame", "Group"}));
        EXPECT_EQ(Entries(dialog.Find(kPrintPreset)), std::vector<std::string>{"Office laser"});
        // The entry wraps the label in words for the person, while the stored option is the bare
        // label, Photo.
        EXPECT_EQ(dialog.PickText(kGroupPosition, "Frame \"Photo\""), InputResult::Done);
        EXPECT_EQ(dialog.PickText(kFrameClass, "Group"), InputResult::Done);
        EXPECT_TRUE(dialog.PressOK());
    });
    Open();
    const QVPaginationSettings changed = Stored();
    EXPECT_EQ(changed.GetOption("group position"), PMString("Photo"));
    EXPECT_EQ(changed.GetOption("frame class"), PMString::FromNumber(int64{0x6202}));
    EXPECT_EQ(changed.GetOption("image class"), PMString("999"));
    EXPECT_EQ(changed.GetOption("text frame class"), PMString(""));
    // Nobody picked a printer preset: the single one in the list is taken and stored.
    EXPECT_EQ(changed.GetOption("print preset"), PMString("Office laser"));
}

} // namespace

namespace {

/// The static texts of a view that read as notes: no ID, so the window shows each as one paragraph and
/// not as the label of a field.
void CollectNotes(const IWidget& widget, std::vector<std::pair<uint32, std::string>>& notes) {
    // The label is searched before translation, where it is still a key containing Hint; what is
    // collected is the translated text.
    if (widget.GetKind() == WidgetKind::StaticText &&
        widget.GetLabel().ToUTF8().find("Hint") != std::string::npos)
        notes.emplace_back(widget.GetWidgetID().value, widget.GetLabel().Translate().ToUTF8());
    // Each widget comes before its children and children in their order, so the notes are listed
    // as they stand in the view.
    for (int32 index = 0; index < widget.GetChildCount(); ++index)
        CollectNotes(*widget.GetChild(index), notes);
}

TEST_F(PaginateDialog, EachHintIsOneNote) {
    std::vector<std::pair<uint32, std::string>> notes;
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        CollectNotes(*InterfacePtr<IPanelControlData>(&dialog.Dialog())->GetRootWidget(), notes);
        dialog.PressCancel();
    });
    Open();
    // Comparing the whole list also checks the count and the order: a hint split over two widgets,
    // or one with an ID, would fail here.
    EXPECT_EQ(notes,
              (std::vector<std::pair<uint32, std::string>>{
                  {0, "Detail records follow their record in the order chosen."},
                  {0, "Records fill the linked containers in link order. Separate the container names by "
                      "commas."}}));
}

} // namespace
