#pragma once
// The tables of document links and of the methods links add to the host's books, text and insertion points.

#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/HostIDs.h"
#include "links/LinkIDs.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

/// Its handler tells a field that is absent or no field of a record.
inline constexpr ScriptParameter kLinkFieldParameter(kLinkFieldID, "field", false, "A field of a record.");

/// The document or text whose links a view's data source brings up to date.
inline constexpr ScriptParameter kFieldsTargetParameter =
    ObjectParameter(kDocumentID, "object", {}, nullptr, "A document, a story or a text range.")
        .IfMissing(kFailure)
        .IfWrong(kNotADocumentError);
inline constexpr ScriptParameter kUpdatedFieldParameter =
    TextParameter(kFieldID, "field", "The field's name.");
inline constexpr ScriptParameter kWhichLinksParameter =
    TextParameter(kWhichLinksID, "which", "first, last, or anything else for all.");
inline constexpr ScriptParameter kSortFieldUnusedParameter =
    ScriptParameter(kUnusedSortFieldID, "sortField", true, "Accepted for older scripts; it changes nothing.");
inline constexpr ScriptParameter kChangedOnlyParameter =
    ScriptParameter(kChangedOnlyID, "changedOnly", true, "Accepted for older scripts; it changes nothing.");

const ScriptClass& LinkClass();
ErrorCode InsertFieldLink(ScriptRequest& request);
/// The row of 'eLif', which text ranges, stories and insertion points share.
extern const ScriptMember kInsertFieldLinkRow;
/// The link class and the methods links add to the host's classes, for registration.
std::vector<ScriptClassInfo> LinkClassInfos();
/// The formatting-rule members of frames and groups.
std::vector<ScriptClassInfo> RuleClassInfos();
/// The document methods of data sources and views.
std::vector<ScriptClassInfo> SourceDocumentClassInfos();

} // namespace scripting
