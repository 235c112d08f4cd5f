// The methods that links add to the host's text ranges and stories, and the classes links register.
#include "host/api/Registration.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"
#include "links/QVScriptingBOOKScriptProvider.h"
#include "links/QVScriptingINSERTIONScriptProvider.h"

namespace scripting {

// One row shared by the text range, story and cell tables, so the method has the same ID,
// parameter and handler in all three. The tables copy it when first asked for, so it must be
// initialised by then.
const ScriptMember kInsertFieldLinkRow{
    "eLif",
    "insertFieldLink",
    ScriptMemberKind::Method,
    {kLinkFieldParameter},
    InsertFieldLink,
    "Replaces the text with a record field's text, linked, and answers the insertion point after it."};

namespace {

const ScriptClass& TextRangeMethods() {
    static const ScriptClass table{
        kHostTextRangeClass, "", nullptr, {}, kLinkTextProviderBoss, {kInsertFieldLinkRow}, "Links in text."};
    return table;
}

const ScriptClass& StoryMethods() {
    static const ScriptClass table{
        kHostStoryClass, "", nullptr, {}, kLinkStoryProviderBoss, {kInsertFieldLinkRow}, "Links in a story."};
    return table;
}

using TextRangeProvider = TableScriptProvider<TextRangeMethods>;
/// A cell is linked as a story is, by the story's provider.
const ScriptClass& CellMethods() {
    // Names the story's provider boss, and that provider is built on StoryMethods. The rows here
    // must therefore match the story's.
    static const ScriptClass table{
        kHostCellClass, "", nullptr, {}, kLinkStoryProviderBoss, {kInsertFieldLinkRow}, "Links in a cell."};
    return table;
}

using StoryProvider = TableScriptProvider<StoryMethods>;

} // namespace

// Gathers everything the links register: six classes listed here, two from the rules and two from
// the source and view methods, ten in all. A new table must be added to one of these lists.
std::vector<ScriptClassInfo> LinkClassInfos() {
    std::vector<ScriptClassInfo> classes{
        LinkClass().Info(),   TextRangeMethods().Info(),      StoryMethods().Info(),
        CellMethods().Info(), InsertionPointMethods().Info(), BookMethods().Info()};
    // The list is a temporary that lives as long as the loop, so its elements can be moved out.
    for (ScriptClassInfo& rules : RuleClassInfos())
        classes.push_back(std::move(rules));
    for (ScriptClassInfo& methods : SourceDocumentClassInfos())
        classes.push_back(std::move(methods));
    return classes;
}

} // namespace scripting

using scripting::StoryProvider;
using scripting::TextRangeProvider;
QV_REGISTER_IMPLEMENTATION(TextRangeProvider, IScriptProvider, scripting::kLinkTextProviderImpl)
QV_REGISTER_IMPLEMENTATION(StoryProvider, IScriptProvider, scripting::kLinkStoryProviderImpl)
