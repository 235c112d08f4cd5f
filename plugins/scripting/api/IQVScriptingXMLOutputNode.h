#pragma once
// While a watched folder's script runs, the "error" element of its job ticket is held here on the session.
// Code outside the scripting plug-in may write into it: anything added to the element beyond its
// "message" attribute makes the run count as failed, and goes into "Error Ticket.xml".

#include "host/api/IPMUnknown.h"
#include "scripting/api/ScriptingIDs.h"

#include <memory>
#include <pugixml.hpp>

class IQVScriptingXMLOutputNode : public IPMUnknown {
public:
    static constexpr PMIID kIID = scripting::kScriptingXMLOutputNodeIID;

    /// The held element; an empty node when none is held (no job script runs).
    virtual pugi::xml_node GetOutputNode() const = 0;
    /// Holds the element of that ticket, which stays alive while it is held; an empty ticket and node
    /// clear it.
    virtual void SetOutputNode(std::shared_ptr<pugi::xml_document> ticket, pugi::xml_node element) = 0;
};
