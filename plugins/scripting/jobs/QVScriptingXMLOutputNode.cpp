// The session's XML output node: one held element of a job ticket, and the ticket that keeps it alive.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "scripting/api/IQVScriptingXMLOutputNode.h"

namespace scripting::jobs {
namespace {

class QVScriptingXMLOutputNode final : public CPMUnknown<IQVScriptingXMLOutputNode> {
public:
    using CPMUnknown::CPMUnknown;

    pugi::xml_node GetOutputNode() const override { return element_; }

    void SetOutputNode(std::shared_ptr<pugi::xml_document> ticket, pugi::xml_node element) override {
        if (element == element_ && ticket == ticket_)
            return;
        ticket_ = element ? std::move(ticket) : nullptr;
        element_ = ticket_ ? element : pugi::xml_node();
    }

private:
    std::shared_ptr<pugi::xml_document> ticket_;
    pugi::xml_node element_;
};

} // namespace
} // namespace scripting::jobs

using scripting::jobs::QVScriptingXMLOutputNode;
QV_REGISTER_IMPLEMENTATION(QVScriptingXMLOutputNode, IQVScriptingXMLOutputNode, scripting::kXMLOutputNodeImpl)
