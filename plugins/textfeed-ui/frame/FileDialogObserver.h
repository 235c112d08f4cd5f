#pragma once
// The observer that the two file dialogs share: it follows the field table and its two buttons, offers
// another file and shows the chosen one in the person's file manager, and shows each fresh preview. A
// dialog adds only its own widgets and what choosing another file means for it.

#include "frame/ProviderDialog.h"
#include "host/api/Dialogs.h"
#include "table/FieldTable.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <span>

namespace textfeedui {

template <typename Worker> class FileDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() final {
        CDialogObserver::AutoAttach();
        AttachToWidget(kQVTableWidgetID, kQVTableChangeProtocol);
        for (const WidgetID id :
             {kOtherFileWidgetID, kRevealFileWidgetID, kKeyFieldWidgetID, kFieldOptionsWidgetID})
            AttachToWidget(id);
        for (const WidgetID id : OwnWidgets())
            AttachToWidget(id);
        lastSelectedColumn_ = -1;
    }

    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) final {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        DispatchFieldTableChange(Boss(), lastSelectedColumn_, change, subject, protocol);
        const WidgetID widget = WidgetOf(subject);
        if (protocol == kButtonProtocol && change == kPressedOrOnChange && widget == kOtherFileWidgetID) {
            OnOtherFile();
        } else if (protocol == kButtonProtocol && change == kPressedOrOnChange &&
                   widget == kRevealFileWidgetID) {
            if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()})
                RevealFile(widgets->GetWidgetText(kPathWidgetID));
        } else {
            OnOwnChange(widget, change, protocol);
        }
    }

protected:
    /// The widgets of the dialog's own settings, observed beside the shared ones.
    virtual std::span<const WidgetID> OwnWidgets() const = 0;
    /// One of the dialog's own widgets changed.
    virtual void OnOwnChange(WidgetID widget, ClassID change, PMIID protocol) = 0;
    /// The person pressed the button for another file.
    virtual void OnOtherFile() = 0;

    bool IsNewSource() const {
        const InterfacePtr<Worker> worker(Boss());
        return worker && worker->GetDialogMode() == DialogMode::New;
    }

    /// The worker read the preview again from the same file: the fields of an existing data source keep
    /// their stored options.
    void ShowPreview() {
        if (!IsNewSource())
            MatchSourceFields();
        FillFieldTable(Boss());
        lastSelectedColumn_ = -1;
    }

    /// The worker read the preview from another file, whose path the dialog now shows.
    void ShowChosenFile(const PMString& path) {
        MatchSourceFields();
        FillFieldTable(Boss());
        if (const InterfacePtr<IQVWidgetUtils> widgets{Boss()})
            widgets->SetWidgetText(kPathWidgetID, path);
        lastSelectedColumn_ = -1;
    }

private:
    void MatchSourceFields() {
        ClearDialogKeyFlags(Boss());
        CopySourceFieldOptions(Boss());
    }

    int32 lastSelectedColumn_ = -1;
};

} // namespace textfeedui
