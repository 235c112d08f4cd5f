#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace workbook {

class ZipArchive;

/// One attribute as a handler sees it: its local name, whatever its namespace prefix, and its value.
struct XmlAttribute {
    std::string_view localName;
    const char* value;
};

/// The attributes of an element, without those that declare a namespace, in their order.
class XmlAttributes {
public:
    explicit XmlAttributes(std::span<const XmlAttribute> attributes) : attributes_(attributes) {}
    /// The value of the first attribute with that local name, or null.
    const char* Find(std::string_view localName) const {
        for (const XmlAttribute& attribute : attributes_) {
            if (attribute.localName == localName)
                return attribute.value;
        }
        return nullptr;
    }
    /// Calls visit(localName, value) for each, in order: one pass where an element of which there are
    /// millions wants several attributes.
    template <typename Visit> void ForEach(Visit&& visit) const {
        for (const XmlAttribute& attribute : attributes_)
            visit(attribute.localName, attribute.value);
    }

    /// Whether an attribute's name declares a namespace prefix rather than being one.
    static bool IsNamespaceDeclaration(std::string_view name) {
        return name.starts_with("xmlns") && (name.size() == 5 || name[5] == ':');
    }

private:
    std::span<const XmlAttribute> attributes_;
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
/// also for what the handler throws, after the parser has stopped. A part in UTF-8 goes through the
/// workbook's own scanner; one in another encoding through the general parser.
void ParseXmlPart(ZipArchive& archive, const std::string& part, XmlHandler& handler);

/// How the bytes of a part arrive: up to room of them into the buffer at a time, 0 at its end.
using XmlSource = std::function<size_t(char* into, size_t room)>;

/// Which reader takes a part: the scanner where the part is UTF-8 and the general parser otherwise, or
/// the general parser always (which the tests hold the scanner against).
enum class XmlReader { Fitting, General };

/// ParseXmlPart over any source; the part is named in errors. The buffer starts with piece bytes and
/// grows only for a token that is larger.
void ParseXml(const XmlSource& source, const std::string& part, XmlHandler& handler,
              XmlReader reader = XmlReader::Fitting, size_t piece = size_t{256} * 1024);

/// The local name of a namespace-qualified name ("uri|local" or "prefix:local").
std::string_view LocalName(std::string_view name);

} // namespace workbook
