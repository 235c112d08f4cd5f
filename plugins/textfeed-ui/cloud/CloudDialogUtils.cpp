// The utility objects of the two cloud dialogs: one body, told apart by the dialog's table.
#include "cloud/CloudDialogUtils.h"

#include "cloud/CloudDialogTable.h"
#include "core/api/IQVRecordSet.h"
#include "frame/ProviderDialogData.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "shared/api/StringHelpers.h"
#include "table/FieldTable.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace textfeedui {
namespace {

// Interface is the utils interface being implemented, while Settings and Worker are queried from
// the boss anew in each method that needs them. A query that yields nothing makes the method
// return without effect, or with false or an empty string.
template <typename Interface, typename Settings, typename Worker, const CloudDialogTable& table>
class CloudDialogUtils final : public CPMUnknown<Interface> {
public:
    using CPMUnknown<Interface>::CPMUnknown;

    bool UpdateSignInState() override {
        const InterfacePtr<Settings> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !widgets)
            return false;
        std::string name;
        // One token is enough to ask for the account: with an empty access token and a stored
        // refresh token the worker is still called.
        if (!settings->GetAccessToken().empty() || !settings->GetRefreshToken().empty()) {
            std::string detail;
            if (const InterfacePtr<Worker> worker{Boss()})
                name = worker->GetAccountName(detail);
        }
        // The name is empty both when there are no tokens and when the worker could not give one.
        // Either way the dialog counts as not signed in, and detail is not shown.
        if (name.empty()) {
            widgets->SetWidgetText(kSignInStateWidgetID, view::Key(table.notSignedInKey));
            return false;
        }
        // The text has to be translated before "~1" is replaced, as the placeholder stands in the
        // translated sentence and not in the key. The finished sentence is then marked as not
        // translatable, so that it is not taken for a key itself.
        PMString text = Translated("0x8CF00kTFEEDAuthenticatedAsStringKey");
        ReplaceAllInString(text, PMString("~1"), PMString(name));
        text.SetTranslatable(false);
        widgets->SetWidgetText(kSignInStateWidgetID, text);
        return true;
    }

    void FillBookList() override {
        const InterfacePtr<Settings> settings(Boss());
        const InterfacePtr<Worker> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !worker || !widgets)
            return;
        // Nothing is fetched here: a caller that wants the account's current books calls
        // RefreshAccount on the worker first.
        const std::vector<std::string> names = worker->GetBookNames();
        widgets->ClearList(table.bookList);
        widgets->AddListItemsUTF8(table.bookList, names);
        bool enabled = !names.empty();
        if (table.google) {
            // The picker page shares further spreadsheets with the product; it is reached from the list.
            if (!names.empty())
                widgets->AddListSeparator(table.bookList);
            widgets->InsertListItem(table.bookList, view::Key(kChooseSpreadsheetsEntry));
            // Google's list depends on both tokens and not on the names, so an account with no
            // spreadsheet yet can still reach the picker entry. For Excel Online a list without
            // names stays disabled.
            enabled = !settings->GetAccessToken().empty() && !settings->GetRefreshToken().empty();
        }
        EnableList(*widgets, table.bookList, table.bookLabel, enabled);
    }

    // The all-sheets entry goes last, so SelectFirstSheet picks a real sheet whenever the book has
    // one.
    void FillSheetList() override {
        FillNamesList(table.sheetList, table.sheetLabel, kAllSheetsEntry, AllEntry::Last,
                      [](Worker& worker, const std::string& book) { return worker.GetSheetNames(book); });
    }

    // The all-records entry goes first, so SelectFirstRange means the whole sheet until a range is
    // chosen.
    void FillRangeList() override {
        if (!table.rangeList)
            return;
        FillNamesList(table.rangeList, table.rangeLabel, kAllRecordsEntry, AllEntry::First,
                      [this](Worker& worker, const std::string& book) {
                          // The sheet is read from its list when the names are asked for, so it
                          // has to be selected before this list is filled; it is empty for all
                          // sheets.
                          return worker.GetNamedRanges(book, GetSelectedSheet());
                      });
    }

    // Books have no entry that stands for an empty name, hence the nullptr; an empty name is
    // looked up like any other text.
    void SelectBook(const std::string& name) override { SelectEntry(table.bookList, name, nullptr); }
    void SelectFirstBook() override { SelectFirst(table.bookList); }
    void SelectSheet(const std::string& name) override {
        SelectEntry(table.sheetList, name, kAllSheetsEntry);
    }
    void SelectFirstSheet() override { SelectFirst(table.sheetList); }
    void SelectRange(const std::string& name) override {
        if (table.rangeList)
            SelectEntry(table.rangeList, name, kAllRecordsEntry);
    }
    void SelectFirstRange() override {
        if (table.rangeList)
            SelectFirst(table.rangeList);
    }

    // With the picker entry chosen this returns that entry's key and not an empty string, so code
    // that needs a real book has to test ChoosingSpreadsheets first.
    std::string GetSelectedBook() const override { return SelectedEntry(table.bookList, nullptr); }
    std::string GetSelectedSheet() const override { return SelectedEntry(table.sheetList, kAllSheetsEntry); }

    // Runs in a fixed order: store the choices, read the records, copy the field options, fill the
    // table, then set the buttons for its selection.
    void UpdatePreview() override {
        const InterfacePtr<Settings> settings(Boss());
        const InterfacePtr<Worker> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !worker || !widgets)
            return;
        // A list without a choice, or on the picker entry, leaves its stored value alone: a listing
        // that failed must not blank the book that OK then stores.
        if (HasChoice(*widgets, table.bookList) && !ChoosingSpreadsheets(*widgets)) {
            // The all-sheets and all-records entries are stored as empty strings: book "Prices"
            // with both of them chosen gives "Prices", "" and "". SelectSheet and SelectRange turn
            // the empty strings back into those entries.
            settings->SetBook(GetSelectedBook());
            if (HasChoice(*widgets, table.sheetList))
                settings->SetSheet(GetSelectedSheet());
            if (table.rangeList && HasChoice(*widgets, table.rangeList))
                settings->SetRange(SelectedEntry(table.rangeList, kAllRecordsEntry));
        }
        // The read is given no book, sheet or range, which is why the settings are written before
        // it.
        const InterfacePtr<IQVRecordSet> records(Boss());
        const InterfacePtr<IQVFieldList> fields(Boss());
        // A failed read has told its reason; the table shows what the lists hold.
        worker->ReadCloudRecords(records.get(), fields.get(), true);
        CopySourceFieldOptions(Boss());
        FillFieldTable(Boss());
        // The table has just been refilled, so the key box and the field buttons are set again
        // from its present selection.
        FieldSelectionChanged();
    }

    // Without dialog data the answer is false, so the dialog then behaves as one for a new source.
    bool IsModifyMode() const override {
        const InterfacePtr<IQVProviderDialogData> data(Boss());
        return data && data->GetDialogMode() == DialogMode::Modify;
    }

    void ApplyDialogMode() override {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!widgets)
            return;
        const bool isNew = !IsModifyMode();
        for (const WidgetID id : {kNameWidgetID, kKeyFieldWidgetID, kIgnoreSingleCellRowsWidgetID})
            widgets->EnableWidget(id, isNew);
        // The panel of the other mode is hidden before this mode's panel is shown, so the two are
        // not visible together.
        widgets->ShowWidget(isNew ? kExistingSourcePanelID : kNewSourcePanelID, false);
        widgets->ShowWidget(isNew ? kNewSourcePanelID : kExistingSourcePanelID, true);
    }

    void FieldSelectionChanged() override {
        // The field is null when no row is selected: the buttons are then disabled and the key box
        // is cleared, and the && below keeps the null pointer from being used.
        const IQVFieldDefinition* field = GetSelectedField(Boss());
        EnableFieldButtons(Boss(), field != nullptr);
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()})
            widgets->SetCheckBoxState(kKeyFieldWidgetID, field && field->GetKeyFlag());
    }

    void ShowName() override {
        const InterfacePtr<Settings> settings(Boss());
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()}; settings && widgets)
            widgets->SetWidgetText(kNameWidgetID, settings->GetName());
    }

    void ShowIgnoreSingleCellRows() override {
        const InterfacePtr<Settings> settings(Boss());
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()}; settings && widgets)
            widgets->SetCheckBoxState(kIgnoreSingleCellRowsWidgetID, settings->GetIgnoreSingleCellRows());
    }

    // Book "Prices" with sheet "Q1" enables the box; the all-sheets entry reads as empty and
    // disables it. The tick and the stored setting are left as they are, so callers run this after
    // each change of book or sheet.
    void UpdateIgnoreSingleCellRowsState() override {
        // Every sheet read together has no single rows to leave out.
        const bool enable = !GetSelectedBook().empty() && !GetSelectedSheet().empty();
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()})
            widgets->EnableWidget(kIgnoreSingleCellRowsWidgetID, enable);
    }

private:
    enum class AllEntry { First, Last };

    /// Fills the list of the chosen book's sheets or ranges, with the entry that stands for all of them
    /// before or after the names; while spreadsheets are chosen the list stays empty and disabled.
    template <typename Names>
    void FillNamesList(WidgetID list, WidgetID label, const char* allEntry, AllEntry place, Names names) {
        const InterfacePtr<Worker> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!worker || !widgets)
            return;
        // Clearing comes before the picker test, so the sheets or ranges of an earlier book do not
        // remain while the picker entry is chosen.
        widgets->ClearList(list);
        if (ChoosingSpreadsheets(*widgets)) {
            EnableList(*widgets, list, label, false);
            return;
        }
        const std::string book = GetSelectedBook();
        // With no book chosen the worker is not asked, and the list is treated like that of a book
        // without names.
        const std::vector<std::string> found =
            book.empty() ? std::vector<std::string>() : names(*worker, book);
        // For sheets Jan and Feb the list becomes Jan, Feb, separator, all sheets; for a range R1
        // it becomes all records, separator, R1. Without names only the entry for all is added, so
        // index 0 can still be selected although the list is disabled.
        if (place == AllEntry::First)
            widgets->AddListItems(list, {view::Key(allEntry)});
        else
            widgets->AddListItemsUTF8(list, found);
        if (!found.empty())
            widgets->AddListSeparator(list);
        if (place == AllEntry::First)
            widgets->AddListItemsUTF8(list, found);
        else
            widgets->AddListItems(list, {view::Key(allEntry)});
        EnableList(*widgets, list, label, !found.empty());
    }

    using CPMUnknown<Interface>::Boss;

    static void EnableList(IQVWidgetUtils& widgets, WidgetID list, WidgetID label, bool enable) {
        widgets.EnableWidget(list, enable);
        widgets.EnableWidget(label, enable);
    }
    // A negative index means that nothing is chosen. This differs from a chosen entry for all,
    // which also reads as empty but has to be stored.
    static bool HasChoice(const IQVWidgetUtils& widgets, WidgetID list) {
        return widgets.GetSelectedListIndex(list) >= 0;
    }
    bool ChoosingSpreadsheets(const IQVWidgetUtils& widgets) const {
        return table.google &&
               widgets.GetSelectedListText(table.bookList) == PMString(kChooseSpreadsheetsEntry);
    }

    /// Selects the entry of the name; the empty name selects the entry that stands for it.
    void SelectEntry(WidgetID list, const std::string& name, const char* emptyEntry) const {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!widgets)
            return;
        // The counterpart of SelectedEntry: an empty name selects emptyEntry, and that entry is
        // read back as an empty name.
        if (name.empty() && emptyEntry) {
            widgets->SelectListText(list, PMString(emptyEntry));
        } else {
            widgets->SelectListTextUTF8(list, name);
        }
    }
    void SelectFirst(WidgetID list) const {
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()})
            widgets->SelectListIndex(list, 0);
    }
    /// The chosen entry as UTF-8; the entry that stands for the empty value reads as empty.
    std::string SelectedEntry(WidgetID list, const char* emptyEntry) const {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!widgets)
            return {};
        const PMString text = widgets->GetSelectedListText(list);
        // The entry's text is its untranslated key, so the comparison holds in every interface
        // language.
        if (emptyEntry && text == PMString(emptyEntry))
            return {};
        return text.ToUTF8();
    }
};

using QVGoogleDocsDataProviderUIDialogUtils =
    CloudDialogUtils<IQVGoogleDocsDataProviderUIDialogUtils, IQVGoogleDocsDataProviderData,
                     IQVGoogleDocsDataProviderProcessor, kGoogleDialogTable>;
using QVMSOfficeDataProviderUIDialogUtils =
    CloudDialogUtils<IQVMSOfficeDataProviderUIDialogUtils, IQVMSOfficeDataProviderData,
                     IQVMSOfficeDataProviderProcessor, kMSOfficeDialogTable>;

} // namespace
} // namespace textfeedui

using textfeedui::QVGoogleDocsDataProviderUIDialogUtils;
using textfeedui::QVMSOfficeDataProviderUIDialogUtils;
// Each dialog registers its own interface, so the controller and the observer reach the matching
// lists through their Utils parameter alone.
QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProviderUIDialogUtils, IQVGoogleDocsDataProviderUIDialogUtils,
                           textfeedui::kQVGoogleDocsDataProviderUIDialogUtilsImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProviderUIDialogUtils, IQVMSOfficeDataProviderUIDialogUtils,
                           textfeedui::kQVMSOfficeDataProviderUIDialogUtilsImpl)
