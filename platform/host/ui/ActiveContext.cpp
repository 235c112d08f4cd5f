// The active context on the session, and the selection observers that follow it.
#include "host/api/ActiveContext.h"

#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ui/UserInterface.h"

namespace host::ui {

IPMUnknown* RootOf(IDataBase* document) {
    return document ? document->Instantiate(document->GetRootUID(), IPMUnknown::kIID) : nullptr;
}

namespace {

class ActiveContext final : public CPMUnknown<IActiveContext> {
public:
    using CPMUnknown::CPMUnknown;

    IDataBase* GetContextDocument() const override {
        if (ILayoutView* view = LayoutUtils::GetFrontView())
            return view->GetDocument();
        const InterfacePtr<IDocumentList> documents = QuerySessionInterface<IDocumentList>();
        return documents ? documents->GetFrontDocument() : nullptr;
    }
    IPMUnknown* GetContextSelection() const override {
        // The database holds its root: a borrowed pointer, as the interface promises.
        const InterfacePtr<IPMUnknown> root(kAdopt, RootOf(GetContextDocument()));
        return root.get();
    }
    ILayoutView* GetContextView() const override { return LayoutUtils::GetFrontView(); }

    /// The serial of the front document last told, 0 for none.
    uint64 told = 0;
};

QV_REGISTER_IMPLEMENTATION(ActiveContext, IActiveContext, kActiveContextImpl)

} // namespace

void FrontDocumentMayHaveChanged() {
    IActiveContext* context = GetActiveContext();
    if (!context)
        return;
    IDataBase* front = context->GetContextDocument();
    const uint64 serial = front ? front->GetSerial() : 0;
    auto* implementation = static_cast<ActiveContext*>(context);
    if (implementation->told == serial)
        return;
    implementation->told = serial;
    if (const InterfacePtr<ISubject> subject{context})
        subject->Change(kContextDocumentChange, kActiveContextProtocol);
}

} // namespace host::ui

IActiveContext* GetActiveContext() {
    // The session holds its interfaces for as long as it lives.
    const InterfacePtr<IActiveContext> context = QuerySessionInterface<IActiveContext>();
    return context.get();
}

void SelectionUtils::NotifySelectionAttributeChanged(IDataBase* document, PMIID suite) {
    SelectionAttributeChange change{suite};
    if (const auto subject =
            Instantiate<ISubject>({document, document ? document->GetRootUID() : kInvalidUID}))
        subject->Change(ClassID(), kSelectionAttributeProtocol, &change);
}

ActiveSelectionObserver::~ActiveSelectionObserver() {
    if (attached_)
        ActiveSelectionObserver::AutoDetach();
}

void ActiveSelectionObserver::AutoAttach() {
    if (attached_)
        return;
    attached_ = true;
    if (const InterfacePtr<ISubject> session{GetActiveContext()})
        session->AttachObserver(this, kActiveContextProtocol);
    const IActiveContext* context = GetActiveContext();
    Watch(context ? context->GetContextDocument() : nullptr);
    HandleSelectionChanged();
}

void ActiveSelectionObserver::AutoDetach() {
    if (!attached_)
        return;
    attached_ = false;
    if (const InterfacePtr<ISubject> session{GetActiveContext()})
        session->DetachObserver(this, kActiveContextProtocol);
    Watch(nullptr);
}

void ActiveSelectionObserver::Update(ClassID, ISubject*, PMIID protocol, void* changedBy) {
    if (!attached_)
        return;
    if (protocol == kActiveContextProtocol) {
        const IActiveContext* context = GetActiveContext();
        IDataBase* front = context ? context->GetContextDocument() : nullptr;
        if ((front ? front->GetSerial() : 0) == serial_)
            return;
        Watch(front);
        HandleSelectionChanged();
    } else if (protocol == kSelectionProtocol) {
        HandleSelectionChanged();
    } else if (protocol == kSelectionAttributeProtocol && changedBy) {
        HandleSelectionAttributeChanged(*static_cast<const SelectionAttributeChange*>(changedBy));
    }
}

IDataBase* ActiveSelectionObserver::GetWatchedDocument() const {
    return serial_ ? FindDataBase(serial_) : nullptr;
}

InterfacePtr<IPMUnknown> ActiveSelectionObserver::QuerySelectionManager() const {
    return InterfacePtr<IPMUnknown>(kAdopt, host::ui::RootOf(GetWatchedDocument()));
}

void ActiveSelectionObserver::Watch(IDataBase* document) {
    // A closed document has taken its subject and our attachments with it.
    if (IDataBase* old = GetWatchedDocument()) {
        if (const auto subject = Instantiate<ISubject>({old, old->GetRootUID()})) {
            subject->DetachObserver(this, kSelectionProtocol);
            subject->DetachObserver(this, kSelectionAttributeProtocol);
        }
    }
    serial_ = document ? document->GetSerial() : 0;
    if (document) {
        if (const auto subject = Instantiate<ISubject>({document, document->GetRootUID()})) {
            subject->AttachObserver(this, kSelectionProtocol);
            subject->AttachObserver(this, kSelectionAttributeProtocol);
        }
    }
}
