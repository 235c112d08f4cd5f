// The mouse on the pagination panel's table: clicks select the row under the pointer and the wheel
// scrolls, as on every table; a right click also pops up the rows' context menu where it was made.
#include "host/api/Events.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "rules/PaginationPanel.h"

namespace paginationui {
namespace {

class PageItemTableEventHandler final : public CEventHandler {
public:
    using CEventHandler::CEventHandler;

    bool LButtonDn(const Event& event) override { return Click(event, TableClick::Single); }
    bool ButtonDblClk(const Event& event) override { return Click(event, TableClick::Double); }
    bool MouseWheel(const Event& event) override {
        const InterfacePtr<IQVTableEventHandler> table(Boss());
        return table && table->Scroll(event.wheelDelta);
    }

    /// The row under the pointer becomes the selection, then its menu shows; a table that takes no
    /// input shows none.
    bool RButtonDn(const Event& event) override {
        const InterfacePtr<IQVTableEventHandler> table(Boss());
        const InterfacePtr<IWidget> widget(Boss());
        if (!table || !widget)
            return false;
        if (table->ClickAt(event.position, TableClick::Single) == InputResult::Done)
            PopUpRowMenu(*widget, event.position);
        return true;
    }

private:
    bool Click(const Event& event, TableClick click) const {
        const InterfacePtr<IQVTableEventHandler> table(Boss());
        return table && table->ClickAt(event.position, click) != InputResult::NotSupported;
    }
};

QV_REGISTER_IMPLEMENTATION(PageItemTableEventHandler, IEventHandler, kPageItemTableEventHandlerImpl)

} // namespace
} // namespace paginationui
