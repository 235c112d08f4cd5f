// The delimited-text dialog's observer: every change of a separator, the encoding or the header reads
// the preview again; another file can be chosen and the file shown in the person's file manager.
#include "frame/FileDialogObserver.h"
#include "frame/QuestionDialog.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "table/FieldTable.h"
#include "text/SeparatorLists.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <filesystem>

namespace textfeedui {
namespace {

// Walks the field list on the dialog's own boss and changes only each field's kind; an index
// without a definition is skipped. The preview table is not redrawn here, so a caller that wants
// the change seen fills it again, as OnDetermineTypes does.
void SetAllFieldsText(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    if (!fields)
        return;
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        if (IQVFieldDefinition* field = fields->GetFieldDefinition(index))
            field->SetKind(FieldKind::Text);
    }
}

// Keeps almost no state: each handler asks Boss() for the settings, widgets or worker it needs and
// gives up quietly when one is absent. Choices are stored in the settings first, and the worker is
// called without them as arguments.
class QVTextfeedUIDialogObserver final : public FileDialogObserver<IQVTextfeedProcessor> {
public:
    using FileDialogObserver::FileDialogObserver;

private:
    // Each widget listed here has its branch in OnOwnChange: three drop-down lists and two check
    // boxes. A new control needs both.
    static constexpr WidgetID kOwnWidgets[] = {kRecordSeparatorWidgetID, kFieldSeparatorWidgetID,
                                               kEncodingWidgetID, kDetermineTypesWidgetID, kHeaderWidgetID};

    std::span<const WidgetID> OwnWidgets() const override { return kOwnWidgets; }

    // The protocol tells check boxes from lists before the widget is looked at, so a change that
    // arrives under another protocol does nothing.
    void OnOwnChange(WidgetID widget, ClassID change, PMIID protocol) override {
        if (protocol == kTriStateProtocol) {
            // The flag is part of the condition, so switching the header off a second time brings
            // no second warning.
            if (widget == kHeaderWidgetID && change == kOffChange && !noFieldNamesWarned_) {
                noFieldNamesWarned_ = true;
                CAlert::WarningAlert(view::Key("0x8CF00kTFEEDFileWithoutFieldNamesCantBeModifiedKey"));
            } else if (widget == kDetermineTypesWidgetID) {
                // Any change other than kPressedOrOnChange counts as switching off.
                OnDetermineTypes(change == kPressedOrOnChange);
            }
        } else if (protocol == kDropDownListProtocol) {
            if (widget == kFieldSeparatorWidgetID || widget == kRecordSeparatorWidgetID) {
                OnTextSeparatorsChanged();
            } else if (widget == kEncodingWidgetID) {
                OnTextFormatChanged();
            }
        }
    }

    // A new data source may change its file with or without a header; an existing one only while
    // its header setting is on.
    void OnOtherFile() override {
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        if (!settings)
            return;
        // Without field names the fields of an existing data source could not be matched in another file.
        if (settings->GetHeader() || IsNewSource()) {
            ChooseOtherTextFile();
        } else {
            CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDCantChangeFileNoHeaderKey"));
        }
    }

    void OnDetermineTypes(bool on) {
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        if (!settings)
            return;
        // The order of the tests matters: the question appears only when a new data source has the
        // box switched off. Answering no keeps the kinds the fields have now, but the setting
        // below is stored all the same.
        if (IsNewSource() && !on && AskYesNo("0x8CF00kTFEEDResetToAlphanumericStringKey")) {
            SetAllFieldsText(Boss());
            FillFieldTable(Boss());
        }
        settings->SetAutoDetermineTypes(on);
    }

    void OnTextSeparatorsChanged() {
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !widgets)
            return;
        // A list with nothing chosen leaves its separator as stored.
        if (const auto field = ReadFieldSeparatorChoice(*widgets, kFieldSeparatorWidgetID))
            settings->SetFieldSeparator(*field);
        if (!widgets->QueryWidget(kRecordSeparatorWidgetID))
            return;
        // The test is whether a choice exists, not whether it has text: the separator line gives
        // an empty text, which is stored like any other choice.
        if (const auto record = ReadRecordSeparatorChoice(*widgets, kRecordSeparatorWidgetID))
            settings->SetRecordSeparator(*record);
        PreviewAgain();
    }

    void OnTextFormatChanged() {
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !widgets)
            return;
        // An index other than 1 or 2, such as a negative one for no selection, becomes format 0.
        // The cast relies on the TextFormat values matching the entry numbers.
        settings->SetFormat(
            static_cast<TextFormat>(FormatOfEncodingEntry(widgets->GetSelectedListIndex(kEncodingWidgetID))));
        PreviewAgain();
    }

    void PreviewAgain() {
        const InterfacePtr<IQVTextfeedProcessor> worker(Boss());
        if (!worker)
            return;
        worker->PreviewTextFile();
        ShowPreview();
    }

    void ChooseOtherTextFile() {
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        const InterfacePtr<IQVTextfeedProcessor> worker(Boss());
        if (!settings || !worker)
            return;
        const auto file = ChooseTextFile();
        if (!file)
            return;
        // A path is literal text; the mark keeps it from being looked up as a string key.
        PMString path = file->GetPath();
        path.SetTranslatable(false);
        // The steps run from left to right and stop at the first failure, so the new path reaches
        // the settings only after the file was loaded, its separators detected and its preview
        // read.
        if (!worker->LoadTextFile(*file) || !worker->DetectSeparators() || !worker->PreviewTextFile())
            return;
        if (!settings->GetAutoDetermineTypes())
            SetAllFieldsText(Boss());
        // Fills the lists again from the settings, so that they agree with what is stored after
        // the detection.
        ShowTextSettings(Boss());
        settings->SetFile(path);
        ShowChosenFile(path);
    }

    // Nothing in the class sets it back, so the warning comes at most once for each observer
    // object.
    bool noFieldNamesWarned_ = false;
};

} // namespace
} // namespace textfeedui

using textfeedui::QVTextfeedUIDialogObserver;
QV_REGISTER_IMPLEMENTATION(QVTextfeedUIDialogObserver, IObserver, textfeedui::kQVTextfeedUIDialogObserverImpl)
