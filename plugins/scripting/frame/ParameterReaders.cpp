/*
 * Takes an object for a document only when its UID is its database's root and a document can be
 * queried there.
 */
#include "frame/ParameterReaders.h"

#include "host/api/Document.h"

namespace scripting {

IDataBase* DocumentItself(const IPMUnknown* object) {
    const UIDRef ref = ::GetUIDRef(object);
    // The null test stands first because the later tests use the database.
    if (ref.IsNull() || ref.uid != ref.database->GetRootUID() || !DocumentUtils::QueryDocument(ref.database))
        return nullptr;
    return ref.database;
}

bool IsDocumentItself(const IScript& object) {
    return DocumentItself(&object) != nullptr;
}

} // namespace scripting
