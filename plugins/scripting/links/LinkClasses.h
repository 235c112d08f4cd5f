#pragma once
// The tables of document links and of the methods links add to the host's books, text and insertion points.

#include "frame/ScriptClass.h"

namespace scripting {

inline constexpr ScriptParameterInfo kLinkFieldParameter{"eLCs", "field", false, "A field of a record."};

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
