// The scripting reference, written from the same tables that the engine dispatches by.
#include "script/Classes.h"

#include <fmt/format.h>

namespace host::script {
namespace {

// The signature and the parameter list both take the name from here, so they agree even when the
// table gives none and the ID's text stands in.
std::string NameOf(const ScriptParameterInfo& parameter) {
    return parameter.name ? parameter.name : parameter.id.ToText();
}

// Empty for List and Any, which have no word of their own here; Notes words a list itself and
// leaves out the kind of an Any.
std::string KindOf(ScriptParameterKind kind, const char* className) {
    switch (kind) {
    case ScriptParameterKind::Text:
        return "text";
    case ScriptParameterKind::Boolean:
        return "boolean";
    case ScriptParameterKind::Integer:
        return "integer";
    case ScriptParameterKind::Number:
        return "number";
    case ScriptParameterKind::Enumeration:
        return "enumeration";
    case ScriptParameterKind::File:
        return "file";
    case ScriptParameterKind::Object:
        return className ? className : "object";
    case ScriptParameterKind::List:
    case ScriptParameterKind::Any:
        break;
    }
    return {};
}

/// What the reference says of a parameter beside its name: its kind, whether it may be left out and its
/// default, as "(list of record, optional, default false)".
std::string Notes(const ScriptParameterInfo& parameter) {
    std::string kind = KindOf(parameter.kind, parameter.className);
    // For a list, className belongs to the elements. An element kind without a word, such as Any,
    // leaves plain "list".
    if (parameter.kind == ScriptParameterKind::List) {
        const std::string element = KindOf(parameter.element, parameter.className);
        kind = element.empty() ? "list" : "list of " + element;
    } else if (parameter.kind == ScriptParameterKind::Enumeration && !parameter.values.empty()) {
        // Values a and b give "one of `a`, `b`". An enumeration without listed values keeps the
        // word "enumeration".
        kind = "one of";
        for (std::size_t index = 0; index < parameter.values.size(); ++index)
            kind += fmt::format("{}`{}`", index == 0 ? " " : ", ", parameter.values[index]);
    }
    std::string notes = kind;
    // An Any parameter has no kind in front, so the comma must go too.
    if (parameter.optional)
        notes += notes.empty() ? "optional" : ", optional";
    // The default can start with a comma because "optional" is already in the notes at this point.
    // Text and enumeration defaults are quoted, so that they read as script literals; false or 0
    // stay bare.
    if (parameter.optional && parameter.defaultValue) {
        const bool text =
            parameter.kind == ScriptParameterKind::Text || parameter.kind == ScriptParameterKind::Enumeration;
        notes += text ? fmt::format(", default `\"{}\"`", parameter.defaultValue)
                      : fmt::format(", default `{}`", parameter.defaultValue);
    }
    // A required Any parameter has nothing to say and gets no empty brackets.
    return notes.empty() ? notes : " (" + notes + ")";
}

// A required a and an optional b on a method m give "m(a, [b])".
std::string Signature(const ScriptMemberInfo& member) {
    std::string parameters;
    for (const auto& parameter : member.parameters) {
        if (!parameters.empty())
            parameters += ", ";
        parameters += parameter.optional ? fmt::format("[{}]", NameOf(parameter)) : NameOf(parameter);
    }
    return fmt::format("{}({})", member.name, parameters);
}

/// How scripts reach objects of a class: `parent.collection` or `parent.name`.
std::string Paths(const ClassTable& table, const ClassEntry& entry) {
    std::string paths;
    // A class may sit under several parents and gets one path for each. A parent that is not in
    // the table is shown by its ID's text.
    for (const ScriptID parent : entry.parents) {
        const auto index = table.IndexOf(parent);
        const std::string parentName = index ? table.At(*index).name : parent.ToText();
        if (!paths.empty())
            paths += ", ";
        paths +=
            fmt::format("`{}.{}`", parentName, entry.collectionName ? *entry.collectionName : entry.name);
    }
    // Empty for a class without parents, for which WriteClass then leaves the sentence out.
    return paths;
}

// Each block written here ends with a blank line, so the next block or the next class heading
// starts cleanly in Markdown.
void WriteClass(std::string& out, const ClassTable& table, const ClassEntry& entry) {
    out += fmt::format("## {}\n\n", entry.name);
    if (!entry.description.empty())
        out += entry.description + "\n\n";
    if (const auto paths = Paths(table, entry); !paths.empty()) {
        out += entry.collectionName ? fmt::format("Elements of {}: a collection with `length`, `[i]` from 0 "
                                                  "and `item(index or name)`.\n\n",
                                                  paths)
                                    : fmt::format("Reached as {}.\n\n", paths);
    }
    std::string holds;
    // Children are indexes into the same table. One with a collection name is listed under that
    // name, the others under their class name, matching what Paths prints for them.
    for (const std::size_t index : entry.children) {
        const auto& child = table.At(index);
        holds += fmt::format("{}`{}` ({})", holds.empty() ? "" : ", ",
                             child.collectionName ? *child.collectionName : child.name,
                             child.collectionName ? "the " + child.name + " elements" : "a " + child.name);
    }
    if (!holds.empty())
        out += fmt::format("Holds {}.\n\n", holds);
    // The table head waits for the first property, so a class that has only methods gets no empty
    // table.
    bool headed = false;
    for (const auto& member : entry.members) {
        const auto& info = *member.info;
        if (info.kind != ScriptMemberKind::Property && info.kind != ScriptMemberKind::ReadOnlyProperty)
            continue;
        if (!headed)
            out += "| property | access | description |\n|---|---|---|\n";
        headed = true;
        out += fmt::format("| `{}` | {} | {} |\n", info.name,
                           info.kind == ScriptMemberKind::ReadOnlyProperty ? "read" : "read, write",
                           info.description ? info.description : "");
    }
    // The blank line closes the table; without it the text that follows could be taken for another
    // row.
    if (headed)
        out += "\n";
    // A second pass over the members, because properties and methods may be mixed in the table
    // while the reference puts all properties first.
    for (const auto& member : entry.members) {
        const auto& info = *member.info;
        if (info.kind != ScriptMemberKind::Method && info.kind != ScriptMemberKind::CollectionMethod)
            continue;
        // A collection method is called on the collection, so its heading carries that name: add
        // on records becomes "records.add(...)". Plain methods get no prefix.
        out += fmt::format("### {}{}\n\n",
                           info.kind == ScriptMemberKind::CollectionMethod
                               ? (entry.collectionName ? *entry.collectionName : entry.name) + "."
                               : "",
                           Signature(info));
        if (info.description)
            out += std::string(info.description) + "\n\n";
        for (const auto& parameter : info.parameters) {
            out += fmt::format("- `{}`{}{}\n", NameOf(parameter), Notes(parameter),
                               parameter.description ? std::string(": ") + parameter.description : "");
        }
        if (!info.parameters.empty())
            out += "\n";
    }
}

} // namespace
} // namespace host::script

// The class table is built anew on each call, and the whole text is returned as one Markdown
// string.
std::string MakeScriptingReference() {
    const auto table = host::script::ClassTable::Build();
    std::string out = "# Scripting reference\n\n"
                      "Scripts see `app` (the root), `arguments` (what the script was given: the texts after "
                      "it on the command line, or the files and lists a job hands it), `print(...)` and "
                      "`File(path)`. A failure is an `Error` with `number` and `message`.\n\n";
    // The root first, then the classes in the order registered.
    if (const auto root = table.IndexOf(kApplicationObject))
        host::script::WriteClass(out, table, table.At(*root));
    // The root was written above and is skipped here, so that it appears once.
    for (const auto& entry : table.Classes()) {
        if (entry.type != kApplicationObject)
            host::script::WriteClass(out, table, entry);
    }
    return out;
}
