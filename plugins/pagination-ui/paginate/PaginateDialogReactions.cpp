// The paginate dialog while the person works in it, on OK and on copy as text.
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldDefinition.h"
#include "core/api/IQVFieldList.h"
#include "host/api/ActiveContext.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/HostEnvironment.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "paginate/IQVPaginateDialogData.h"
#include "paginate/PaginateWidgets.h"
#include "paginate/QVPaginationDialogController.h"
#include "pagination/api/IQVPaginationEngine.h"
#include "pagination/api/PaginationChecks.h"
#include "rules/WhiteSpace.h"
#include "shared/api/StringHelpers.h"

#include <filesystem>

namespace paginationui {

using namespace paginate;

namespace {

// Drives the paginate dialog from its first widget change to the stored settings. Update lets the
// base class run the registered handlers, then ReactToWidget deals with buttons and boxes or
// refreshes the dependent states. ValidateFields stops at the first widget to correct. ApplyFields
// then writes the settings to the workspace store under the data source's name and sets the run
// flag in IQVPaginateDialogData, which the opener reads once the dialog has closed. List positions
// and stored type numbers are different things here: TypeValues translates one into the other.
PMString Key(const char* key) {
    return view::Key(key);
}

// The error_code overloads make a missing or unreadable path come back as false rather than as an
// exception out of validation.
bool Exists(const PMString& path, bool folder) {
    std::error_code error;
    const std::filesystem::path file(path.ToUTF8());
    return folder ? std::filesystem::is_directory(file, error)
                  : std::filesystem::is_regular_file(file, error);
}

/// Whether the front document's selection is text of a story: a range or an insertion point.
bool HasSelectedText() {
    IActiveContext* context = GetActiveContext();
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const InterfacePtr<ISelection> selection(context ? context->GetContextSelection() : nullptr);
    // A selection of kind Text is not enough: its story must also open as a text model in the
    // context document.
    return document && selection && selection->GetKind() == SelectionKind::Text &&
           Instantiate<ITextModel>({document, selection->GetTextStory()});
}

IHostEnvironment& Environment() {
    return QuerySessionInterface<ISession>()->GetEnvironment();
}

// The widgets each dialog attaches to for its reactions, beside the change handlers.
const WidgetID kReactingWidgets[] = {kBrowseSourceButton,
                                     kRevealSourceButton,
                                     kTypeList,
                                     kGuideSpacingBox,
                                     kSubgroupField,
                                     kTextBreakField,
                                     kSectionField,
                                     kSeparateOutputBox,
                                     kSourceList,
                                     kTextLayoutList,
                                     kChooseTemplateButton,
                                     kRevealTemplateButton,
                                     kChooseOutputFolderButton,
                                     kRevealOutputFolderButton,
                                     kSaveDocumentBox,
                                     kExportPDFBox,
                                     kPrintBox,
                                     kDetailField,
                                     kExportImagesBox,
                                     kCopyAsTextButton,
                                     kCheckContainersBox};

} // namespace

void QVPaginationDialogController::AutoAttach() {
    // The wrap box depends on the chosen direction and the spacing box, and the directions offered
    // depend on the corner. The braces name the widgets each handler is registered with.
    RegisterWidgetHandler(kGuideWrapBox, [this](const WidgetID&) { UpdateGuideWrapState(); },
                          {kGuideDirectionList, kGuideSpacingBox, kGuideCornerList});
    RegisterWidgetHandler(kGuideDirectionList, [this](const WidgetID&) { RefillGuideDirections(); },
                          {kGuideCornerList});
    for (const WidgetID widget : kReactingWidgets)
        AttachWidget(true, widget);
}

// Walks the same kReactingWidgets list as AutoAttach, so a widget added to that list is both
// attached and detached.
void QVPaginationDialogController::AutoDetach() {
    QVUIDialog::AutoDetach();
    for (const WidgetID widget : kReactingWidgets)
        AttachWidget(false, widget);
}

void QVPaginationDialogController::Update(ClassID change, ISubject* subject, PMIID protocol,
                                          void* changedBy) {
    // The base class goes first, so ReactToWidget sees lists and states that the registered
    // handlers have already brought up to date.
    QVUIDialog::Update(change, subject, protocol, changedBy);
    // Any change other than kOffChange counts as on, including the change of a list or a text
    // field.
    ReactToWidget(WidgetOf(subject), change != kOffChange);
}

void QVPaginationDialogController::UpdateGuideWrapState() {
    const auto widgets = Widgets();
    // Wrapping is offered for the first direction in the list, and just while guide spacing is
    // checked.
    widgets->EnableWidget(kGuideWrapBox, widgets->GetSelectedListIndex(kGuideDirectionList) == 0 &&
                                             widgets->GetCheckBoxState(kGuideSpacingBox));
}

void QVPaginationDialogController::RefillGuideDirections() {
    const auto widgets = Widgets();
    // The position is read before the entries are replaced and selected again afterwards. It is
    // kept rather than the text because the wording changes with the corner, while
    // UpdateGuideWrapState goes by position 0.
    const int32 chosen = widgets->GetSelectedListIndex(kGuideDirectionList);
    widgets->SetListItems(kGuideDirectionList,
                          GuideDirectionsForCorner(widgets->GetSelectedListText(kGuideCornerList)));
    widgets->SelectListIndex(kGuideDirectionList, chosen);
}

// The index is a position in the type list, not the stored type number. Position 4 shows the fifth
// group and hides the others; -1, for no selection, matches no group and hides them all.
void QVPaginationDialogController::ShowTypeGroup(int32 index) {
    const auto widgets = Widgets();
    const auto groups = TypeGroups();
    for (std::size_t group = 0; group < groups.size(); ++group)
        widgets->ShowWidget(groups[group], static_cast<int32>(group) == index);
    widgets->ShowWidget(kSpareGroup, false);
    widgets->ShowWidget(kSpareGroup2, false);
    // Files and containers take no rule source.
    const bool source = index != 4 && index != 5;
    for (const WidgetID widget : {kBrowseSourceButton, kRevealSourceButton, kSourceList, kLibraryPath,
                                  kSnippetFolderPath, kRuleSetList})
        widgets->EnableWidget(widget, source);
    // Position 5 loses the rule source but keeps this box; position 4 loses both.
    widgets->EnableWidget(kUpdateLinksBox, index != 4);
    widgets->EnableWidget(kAllowOverflowBox, true);
    widgets->EnableWidget(kSourceOptionsButton, source);
}

// Choice 1 shows the rule set list in place of the browse and reveal buttons, choice 2 shows the
// snippet folder, and any other choice, no selection included, shows the library path.
void QVPaginationDialogController::ShowSourceWidgets() {
    const auto widgets = Widgets();
    const int32 choice = widgets->GetSelectedListIndex(kSourceList);
    const bool ruleSet = choice == 1;
    widgets->ShowWidget(kRuleSetList, ruleSet);
    widgets->ShowWidget(kBrowseSourceButton, !ruleSet);
    widgets->ShowWidget(kRevealSourceButton, !ruleSet);
    widgets->ShowWidget(kLibraryPath, choice != 1 && choice != 2);
    widgets->ShowWidget(kSnippetFolderPath, choice == 2);
    // Reveal needs a path, and a type that takes a rule source at all.
    const WidgetID shown = choice == 2 ? kSnippetFolderPath : kLibraryPath;
    const int32 type = widgets->GetSelectedListIndex(kTypeList);
    // ShowTypeGroup enables the same button by type alone, so the condition on the path holds only
    // if this runs after it. Here too, 4 and 5 are list positions.
    widgets->EnableWidget(kRevealSourceButton,
                          !widgets->GetWidgetText(shown).empty() && type != 4 && type != 5);
}

void QVPaginationDialogController::ChoosePath(WidgetID text, FileChoice choice, const PMString& title,
                                              std::vector<FileFilter> filters) {
    // The current text is handed to the chooser as its starting path. When the person cancels, no
    // value comes back and the field keeps what it had.
    const auto chosen =
        Environment().ChooseFile(choice, title, Widgets()->GetWidgetText(text).ToUTF8(), filters);
    if (!chosen)
        return;
    Widgets()->SetWidgetText(text, PMString(*chosen));
}

void QVPaginationDialogController::Reveal(WidgetID text) const {
    const PMString path = Widgets()->GetWidgetText(text);
    if (!path.empty())
        Environment().OpenBrowser("file://" + path.ToUTF8());
}

// Sorts one widget change to its reaction. The on flag matters to the image export and separate
// output boxes alone; the other branches read what they need from the widgets.
void QVPaginationDialogController::ReactToWidget(WidgetID widget, bool on) {
    const auto widgets = Widgets();
    const InterfacePtr<IQVSeparateOutputValue> separate(Boss());
    if (!widgets || !separate)
        return;
    const int32 source = widgets->GetSelectedListIndex(kSourceList);
    if (widget == kBrowseSourceButton) {
        if (source == 1 || source == 2) {
            ChoosePath(kSnippetFolderPath, FileChoice::Folder, Key("0x92100kQVPaginationUISnippetFolderKey"));
        } else {
            ChoosePath(kLibraryPath, FileChoice::Open, Key("0x92100kQVPaginationUILibraryKey"),
                       {{PMString("Library"), {"qvrules", "txt"}}});
        }
        // Choosing a path may fill a field that was empty, so the reveal button's state is worked
        // out again.
        ShowSourceWidgets();
    } else if (widget == kRevealSourceButton) {
        Reveal(source == 1 || source == 2 ? kSnippetFolderPath : kLibraryPath);
    } else if (widget == kChooseTemplateButton) {
        ChoosePath(kTemplatePath, FileChoice::Open, Key("0x92100kQVPaginationUITemplateKey"),
                   {{PMString("Documents and templates"), {"qvdoc", "qvtemplate"}}});
    } else if (widget == kRevealTemplateButton) {
        Reveal(kTemplatePath);
    } else if (widget == kChooseOutputFolderButton) {
        ChoosePath(kOutputFolderPath, FileChoice::Folder, Key("0x92100kQVPaginationUIOutputFolderKey"));
    } else if (widget == kRevealOutputFolderButton) {
        Reveal(kOutputFolderPath);
    } else if (widget == kExportImagesBox) {
        widgets->EnableWidget(kImageFormatList, on);
    } else if (widget == kSeparateOutputBox) {
        // The value is kept on the boss as well as in the box, where other parts of the dialog can
        // read it through IQVSeparateOutputValue.
        separate->Set(on);
    } else if (widget == kCopyAsTextButton) {
        InterfacePtr<IDialog> dialog(Boss());
        // The button's own ID goes along as the closing widget, and by it ApplyFields tells a copy
        // from an OK.
        if (dialog)
            dialog->Confirm(kCopyAsTextButton);
    } else {
        // Widgets without a branch of their own, such as the type and source lists, end up here.
        UpdateDependentStates();
    }
}

// Validation.

WidgetID QVPaginationDialogController::ValidateSource(int32 type) const {
    // Types 0, 1 and 2 have their source checked. The -1 that ValidateFields uses for an unknown
    // type is not above 2 either, so it is checked as well.
    if (type > 2)
        return {};
    // The default covers the library entry and also a list with nothing selected, which then fails
    // or passes on the library path.
    switch (Widgets()->GetSelectedListIndex(kSourceList)) {
    case 1:
        return ValidateRuleSet();
    case 2:
        return ValidateSnippetFolder();
    default:
        return ValidateLibrary();
    }
}

WidgetID QVPaginationDialogController::ValidateRuleSet() const {
    const auto widgets = Widgets();
    IDataBase* document = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
    const auto view = View();
    const InterfacePtr<IQVPaginationEngine> engine(view.get());
    // A rule set belongs to a document, so without a front document the choice cannot hold. The
    // engine is queried from the view, so getting past this test also means there is a view, and
    // the lines below use it without asking again.
    if (!document || !engine || !engine->HasRule(document, widgets->GetSelectedListText(kRuleSetList))) {
        CAlert::ErrorAlert(Key("0x92100kQVPaginationSelectedRuleSetDoesNotExistStringKey"));
        return kRuleSetList;
    }
    const auto source = view->QueryDataSource();
    const InterfacePtr<IQVDataSourceInfo> info(source.get());
    // A data source that follows relations is refused with a rule set. A source that offers no
    // IQVDataSourceInfo passes.
    if (info && info->FollowsRelations()) {
        CAlert::ErrorAlert(Key("0x53500kQVFormattingRulesDoNotSupportRelational"));
        return kRuleSetList;
    }
    return {};
}

WidgetID QVPaginationDialogController::ValidateSnippetFolder() const {
    return ValidatePath(kSnippetFolderPath, "0x92100kQVPaginationNoSnippetPathSelectedStringKey",
                        "0x92100kQVPaginationCantOpenSnippetPathStringKey",
                        [](const PMString& folder) { return Exists(folder, true); });
}

WidgetID QVPaginationDialogController::ValidateLibrary() const {
    // A library counts as usable when ResolveRulesFile finds a rules file for it, so the test is
    // the pagination's own rather than a plain look at the path.
    return ValidatePath(
        kLibraryPath, "0x92100kQVPaginationNoSelectedLibrary", "0x92100kQVCantOpenPaginationLibStringKey",
        [](const PMString& library) { return pagination::ResolveRulesFile(library).has_value(); });
}

WidgetID
QVPaginationDialogController::ValidatePath(WidgetID widget, const char* missingKey, const char* unusableKey,
                                           const std::function<bool(const PMString&)>& usable) const {
    const PMString path = Widgets()->GetWidgetText(widget);
    // The order matters: an empty path ends the test before usable is called, so the callbacks
    // need not handle one. Empty text gets the missing message, a path that fails the test the
    // unusable one.
    if (path.empty() || !usable(path)) {
        CAlert::WarningAlert(Key(path.empty() ? missingKey : unusableKey));
        return widget;
    }
    return {};
}

WidgetID QVPaginationDialogController::ValidateNumericFields() const {
    const auto widgets = Widgets();
    const auto view = View();
    const auto source = view ? view->QueryDataSource() : InterfacePtr<IQVDataSourceState>();
    const InterfacePtr<IQVFieldList> fields(source.get());
    // These four must be number fields, and the first that is not is reported. With no field list
    // to look in, any chosen field counts as wrong; entries that stand for no field are skipped.
    for (const WidgetID widget : {kPageNumberField, kPageCountField, kColumnNumberField, kRowNumberField}) {
        const PMString chosen = widgets->GetSelectedListText(widget);
        if (IsNoFieldEntry(chosen))
            continue;
        const IQVFieldDefinition* field = fields ? fields->FindFieldDefinition(chosen) : nullptr;
        if (field && field->GetKind() == FieldKind::Number)
            continue;
        // The message names the field twice.
        PMString message = Key("0x92100kQVPaginationFieldNotNumericKey").Translate();
        // Each call replaces the first mark it finds, so the second call reaches the second mark.
        ReplaceFirstInString(message, PMString("^1"), chosen);
        ReplaceFirstInString(message, PMString("^1"), chosen);
        CAlert::ErrorAlert(message);
        return widget;
    }
    return {};
}

// Checks in the order template, folder, file name. Text of nothing but white space counts as
// empty.
WidgetID QVPaginationDialogController::ValidateFileOutput() const {
    const auto widgets = Widgets();
    const auto text = [&](WidgetID widget) { return StripWhiteSpace(widgets->GetWidgetText(widget)); };
    const auto on = [&](WidgetID widget) { return widgets->GetCheckBoxState(widget); };
    if (text(kTemplatePath).empty()) {
        CAlert::ErrorAlert(Key("0x53500kQVPaginationSpecifyTemplateTextKey"));
        return kTemplatePath;
    }
    // Saving, PDF and images write files and so need a folder and a name. Printing alone needs
    // neither, but printing together with PDF export takes this branch and needs both.
    if (on(kSaveDocumentBox) || on(kExportPDFBox) || on(kExportImagesBox)) {
        if (text(kOutputFolderPath).empty()) {
            CAlert::ErrorAlert(Key("0x53500kQVPaginationSpecifyOutputFolderTextKey"));
            return kOutputFolderPath;
        }
        if (text(kOutputNameText).empty()) {
            CAlert::ErrorAlert(Key("0x53500kQVPaginationSpecifyOutputFilenameTextKey"));
            return kOutputNameText;
        }
    } else if (!on(kPrintBox)) {
        // With no output chosen there is no single wrong field, so the first of the output boxes
        // tested is named as the one to correct.
        CAlert::ErrorAlert(Key("0x53500kQVPaginationPleaseChooseOutputOptionTextKey"));
        return kSaveDocumentBox;
    }
    return {};
}

WidgetID QVPaginationDialogController::ValidateFields() {
    const auto widgets = Widgets();
    if (!widgets)
        return {};
    const int32 index = widgets->GetSelectedListIndex(kTypeList);
    const auto values = TypeValues();
    // The list position becomes a stored type number; a position outside the table gives -1, which
    // skips the checks for types 1, 7 and 8 below.
    const int32 type = index >= 0 && index < static_cast<int32>(values.size())
                           ? values[static_cast<std::size_t>(index)]
                           : -1;
    // A WidgetID tests true when it names a widget, so each check ends validation with the first
    // problem and the person sees one alert at a time.
    if (const WidgetID wrong = ValidateSource(type))
        return wrong;
    if (type == 1) {
        if (const WidgetID wrong = ValidateNumericFields())
            return wrong;
    }
    if (type == 7) {
        if (const WidgetID wrong = ValidateFileOutput())
            return wrong;
    }
    if (type == 8 && widgets->GetCheckBoxState(kCheckContainersBox)) {
        const ContainerResult checked =
            pagination::CheckContainerRule(QuerySessionInterface<IDocumentList>()->GetFrontDocument(),
                                           StripWhiteSpace(widgets->GetWidgetText(kContainerNameText)));
        if (checked.code != kSuccess) {
            // kSilentEnd still fails validation and returns the name field, but without an alert.
            if (checked.code != pagination::kSilentEnd)
                CAlert::ErrorAlert(checked.message);
            return kContainerNameText;
        }
    }
    return {};
}

// Applying.

bool QVPaginationDialogController::ApplySettingsByCommand() {
    const auto view = View();
    const auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    if (!view || !store)
        return false;
    // Collecting starts from the stored settings, so whatever CollectSettings leaves alone
    // survives the write. When it fails, the store is not touched.
    QVPaginationSettings settings = store->Get(view->GetDataSourceName());
    if (!CollectSettings(settings))
        return false;
    return store->Set(view->GetDataSourceName(), settings) == kSuccess;
}

void QVPaginationDialogController::ApplyFields(WidgetID closingWidget) {
    const auto view = View();
    const InterfacePtr<IQVPaginateDialogData> data(Boss());
    const auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    if (!view || !data || !store)
        return;
    // Copying returns before the run flag is set, so the opener does not paginate afterwards.
    if (closingWidget == kCopyAsTextButton) {
        // The text of the settings as they stand in the dialog; the stored ones stay as they were.
        QVPaginationSettings settings = store->Get(view->GetDataSourceName());
        if (!CollectSettings(settings))
            return;
        Environment().SetClipboardText(settings.ToText());
        CAlert::ErrorAlert(Key("0x53500kQVPaginationCopyToClipboardStringKey"));
        return;
    }
    // When the settings could not be stored the run flag stays false, since the engine would
    // otherwise run on the earlier settings.
    if (!ApplySettingsByCommand())
        return;
    // Set before the source is opened, and a failure there does not take it back; the test for
    // selected text below does.
    data->SetRunAfterClose(true);
    // The source reads itself when it is not open yet; a failure is told, and the pagination still runs
    // on what the source holds.
    if (const auto source = view->QueryDataSource()) {
        PMString message;
        if (source->OpenDataSource(OpenMode::Update, message) != kSuccess)
            CAlert::ErrorAlert(message);
    }
    // Into the selected text needs text to go into.
    if (store->Get(view->GetDataSourceName()).GetNumberOption("pagination type") == 0 && !HasSelectedText()) {
        CAlert::ErrorAlert(Key("0x92100kQVPaginationNoSelectedText"));
        data->SetRunAfterClose(false);
    }
}

} // namespace paginationui
