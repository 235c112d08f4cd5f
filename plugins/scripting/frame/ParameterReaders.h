#pragma once
// What every provider of the plug-in asks of the objects that parameters give: whether one is a
// document itself.

#include "host/api/Database.h"
#include "host/api/Script.h"

namespace scripting {

/// The document that an object is: what every parameter that takes a document reads. Null for anything
/// else, also for the pages and frames that a document holds.
IDataBase* DocumentItself(const IPMUnknown* object);
/// Whether the object is a document itself, for the rows of document parameters.
bool IsDocumentItself(const IScript& object);

} // namespace scripting
