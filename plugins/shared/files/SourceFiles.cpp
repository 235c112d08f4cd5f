/*
 * Resolves a stored path through the core's file utilities, queried anew on each call.
 */
#include "shared/api/SourceFiles.h"

#include "core/api/IQVUtilities.h"
#include "host/api/Session.h"

IDFile SourceFile(const PMString& path) {
    const auto fileUtils = QueryUtils<IQVFileUtils>();
    return fileUtils ? fileUtils->PathToIDFile(path) : IDFile(path);
}
