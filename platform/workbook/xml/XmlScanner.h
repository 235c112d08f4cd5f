#pragma once

#include "xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace workbook {

/// Where and why a part is not well-formed XML. Line and column count from 1; the column in bytes.
struct XmlSyntaxError {
    size_t line = 1;
    size_t column = 1;
    std::string message;
    bool documentType = false; // the part declares a document type, which no workbook part has
};

/// Reads the XML of a workbook's parts: UTF-8 without a document type declaration, which is all that
/// programs write there. It hands the handler what the general parser would (local names, attributes that
/// declare no namespace, character data with references decoded and line ends made LF), in a fraction of
/// its time: a sheet of two million cells is nearly all tags and short texts.
///
/// The part arrives in pieces. Scan takes whole tokens from the front of a buffer and answers how many
/// bytes it used; the rest, a token cut off by the end of the buffer, must come again at the front of the
/// next call with more bytes after it. Used bytes may be rewritten: attribute values are decoded and ended
/// with a NUL in place.
class XmlScanner {
public:
    explicit XmlScanner(XmlHandler& handler) : handler_(handler) {}

    /// Whether a part that starts with these bytes is the scanner's: no byte-order mark but UTF-8's and
    /// no encoding declared but UTF-8. Another is left to the general parser.
    static bool Takes(std::string_view start);

    /// Scans the tokens of data[0, size) and answers the bytes used. With last, the part ends there.
    /// Throws XmlSyntaxError, and what the handler throws.
    size_t Scan(char* data, size_t size, bool last);

private:
    struct Attribute {
        size_t name, nameLength, local; // offsets from the tag's start
        size_t value, valueLength;      // the raw value, between its quotes
        bool decode;                    // holds a reference or a white-space character to replace
    };
    enum class Place { Prolog, Root, Epilog };

    const char* Token(const char* p);
    const char* Text(const char* p, const char* end);
    const char* StartTag(const char* p);
    const char* EndTag(const char* p);
    std::string_view OpenName() const;
    const char* Comment(const char* p);
    const char* Instruction(const char* p);
    const char* CharacterData(const char* p);
    void Declaration(const char* p, const char* end);
    const char* Name(const char* p, const char** local);
    /// A name that must start at p; missing says what is wrong where none does.
    const char* NameAt(const char* p, const char** local, const char* missing);
    const char* Value(const char* p, Attribute& attribute);
    /// Fails at the first attribute whose name an earlier one of the tag has.
    void CheckRepeats(const char* tag);
    void HandAttributes(char* tag);
    size_t Decode(char* value, size_t length);
    const char* Reference(const char* p, const char* end, std::string* out);
    const char* Character(const char* p, const char* end);
    void CheckCharacters(const char* p, const char* end);
    void Deliver(const char* p, const char* end);
    /// Makes sure that count bytes from p are at hand, else the token waits for more or, at the end of
    /// the part, is cut off.
    void Need(const char* p, size_t count) {
        if (static_cast<size_t>(end_ - p) < count)
            Short();
    }
    [[noreturn]] void Short();
    bool StartsWith(const char* p, std::string_view literal);
    [[noreturn]] void Fail(const char* at, const std::string& message, bool documentType = false);

    XmlHandler& handler_;
    char* data_ = nullptr;
    const char* end_ = nullptr;
    bool last_ = false;
    size_t base_ = 0;        // the offset in the part of data_[0]
    size_t line_ = 1;        // the line of data_[0]
    size_t lineStart_ = 0;   // the offset in the part at which that line starts
    size_t prologStart_ = 0; // after the byte-order mark: where an XML declaration may stand
    Place place_ = Place::Prolog;
    std::string open_;                 // the names of the open elements, one after another
    std::vector<uint32_t> openStarts_; // where each starts in open_
    std::vector<Attribute> attributes_;
    std::vector<XmlAttribute> handed_;
    std::string text_;
};

} // namespace workbook
