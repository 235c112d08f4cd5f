#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace workbook {

class ZipArchive;

/// The attributes of an element as the parser hands them over: name, value, name, value, …, null.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    /// The value of the attribute with that local name (whatever its namespace prefix), or null.
    const char* Find(std::string_view localName) const;
    /// Calls visit(localName, value) for each attribute that is no namespace declaration, in order: one
    /// pass where an element of which there are millions wants several attributes.
    template <typename Visit> void ForEach(Visit&& visit) const {
        for (const char** pair = pairs_; pair[0]; pair += 2) {
            const char* local = pair[0];
            const char* end = pair[0];
            for (; *end; ++end) {
                if (*end == ':')
                    local = end + 1;
            }
            if (!IsNamespaceDeclaration(pair[0]))
                visit(std::string_view(local, static_cast<size_t>(end - local)), pair[1]);
        }
    }

    /// Whether an attribute's name declares a namespace prefix rather than being one.
    static bool IsNamespaceDeclaration(const char* name) {
        return std::string_view(name).starts_with("xmlns") && (name[5] == '\0' || name[5] == ':');
    }

private:
    const char** pairs_;
};

/// Receives the events of one XML part. Element names are local names, without namespace or prefix.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void Start(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void End(std::string_view name) = 0;
    /// Character data; only called while Capturing() is true.
    virtual void Text(std::string_view) {}
    virtual bool Capturing() const { return false; }
};

/// Streams a part of the package through the handler. A document type declaration is refused (no
/// workbook part has one, and it is the door to entity expansion); so is any XML error. Throws ReadError,
/// also for what the handler throws, after the parser has stopped.
void ParseXmlPart(ZipArchive& archive, const std::string& part, XmlHandler& handler);

/// The local name of a namespace-qualified name ("uri|local" or "prefix:local").
std::string_view LocalName(std::string_view name);

} // namespace workbook
