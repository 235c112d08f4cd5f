#pragma once
// The active context: the front document, its selection and its view, which menus, panels and tools
// act on. It lives on the session boss, whose subject tells of a new front document under
// kActiveContextProtocol. Selection observers follow it: ActiveSelectionObserver watches the front
// document's selection and moves to each new front document by itself.

#include "host/api/Database.h"
#include "host/api/DocumentIDs.h"
#include "host/api/Subject.h"

class ILayoutView;

class IActiveContext : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x122};

    /// The front document: that of the front view, else the document opened last; null without one.
    virtual IDataBase* GetContextDocument() const = 0;
    /// The object that selection suites are queried on: the front document's boss; null without one.
    virtual IPMUnknown* GetContextSelection() const = 0;
    virtual ILayoutView* GetContextView() const = 0;
};

/// The session's subject tells its observers under this protocol when the front document changes.
inline constexpr PMIID kActiveContextProtocol = IActiveContext::kIID;
inline constexpr ClassID kContextDocumentChange{0xE02};

/// A change of what selected objects hold (their attributes), told on the document's subject.
inline constexpr PMIID kSelectionAttributeProtocol{0x4105};
/// What a selection-attribute change names: the suite whose attributes changed.
struct SelectionAttributeChange {
    PMIID suite;
};

/// The active context of the session, or null before the host is started.
QV_HOST_API IActiveContext* GetActiveContext();

namespace SelectionUtils {

/// Tells the document's observers that the selected objects' attributes of a suite changed.
QV_HOST_API void NotifySelectionAttributeChanged(IDataBase* document, PMIID suite);

} // namespace SelectionUtils

/// The base of a panel's observer that follows the front document's selection. It is told when it
/// attaches, when the selection changes and when another document comes to the front (or the last one
/// closes). A subclass that overrides AutoAttach, AutoDetach or Update calls the base's first.
class QV_HOST_API ActiveSelectionObserver : public CPMUnknown<IObserver> {
public:
    using CPMUnknown::CPMUnknown;
    ~ActiveSelectionObserver() override;

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

protected:
    /// The selection is another one: attached, another front document, or a change of the selection.
    virtual void HandleSelectionChanged() {}
    /// What the selected objects hold changed.
    virtual void HandleSelectionAttributeChanged(const SelectionAttributeChange&) {}

    /// The selection watched now (the front document's boss, where selection suites are), or null.
    InterfacePtr<IPMUnknown> QuerySelectionManager() const;
    /// The document watched now, or null.
    IDataBase* GetWatchedDocument() const;

private:
    void Watch(IDataBase* document);

    bool attached_ = false;
    /// The watched document by its serial: a closed document's pointer may come back for another one.
    uint64 serial_ = 0;
};
