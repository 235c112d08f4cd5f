/*
 * Turns a part's bytes into calls on an XmlHandler, token by token, checking well-formedness on
 * the way. Scan sends a '<' to Token, which picks a reader by the bytes that follow, and other
 * bytes to Text. A reader that reaches the end of the buffer before its token is whole throws
 * Unfinished, and the token is read again from its start in the next call. So no reader may call
 * the handler, rewrite bytes or change the open elements before its token is whole. place_, open_
 * and openStarts_ carry the state between calls; text_ is scratch that each user clears first.
 */
#include "xml/XmlScanner.h"

#include "model/Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

namespace workbook {

namespace {
/// Thrown where a token runs past the end of the bytes at hand and more may come.
struct Unfinished {};

// Each value is one bit, so a byte's entry can hold several classes and Is can test for any of
// them with one lookup.
enum Class : uint8_t {
    kNameCharacter = 1, // may stand in a name (bytes above 0x7F are checked as UTF-8 where they stand)
    kNameStart = 2,
    kSpace = 4,
    kPlainText = 8,   // character data that needs no look: not '<', '&', CR, ']', a control or above 0x7F
    kPlainValue = 16, // likewise in an attribute value: not '<', '&', a quote, white space but ' ', a control
    kPlainName = 32,  // a name's character that needs no look: ASCII and not ':'
};

// Builds the table at compile time. For example '-' gets kNameCharacter, kPlainName, kPlainText
// and kPlainValue (1 + 32 + 8 + 16 = 57), while a line feed gets only kSpace and kPlainText (12),
// since in an attribute value it must become a space.
constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        uint8_t bits = 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || c == '_' || c == ':' || c >= 0x80)
            bits |= kNameStart | kNameCharacter;
        if (digit || c == '.' || c == '-')
            bits |= kNameCharacter;
        // ':' is left out so that Name stops at it and can note where the local part starts.
        if ((bits & kNameCharacter) && c < 0x80 && c != ':')
            bits |= kPlainName;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            bits |= kSpace;
        if (c < 0x80 && (c >= 0x20 || c == '\t' || c == '\n') && c != '<' && c != '&' && c != ']')
            bits |= kPlainText;
        if (c < 0x80 && c >= 0x20 && c != '<' && c != '&' && c != '"' && c != '\'')
            bits |= kPlainValue;
        classes[static_cast<size_t>(c)] = bits;
    }
    return classes;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

bool Is(char c, uint8_t bits) {
    // Where char is signed, a byte above 0x7F would be a negative index without the cast.
    return (kClasses[static_cast<unsigned char>(c)] & bits) != 0;
}

/// Whether a code point may stand in a document.
bool IsXmlCharacter(uint32_t code) {
    // Leaves out the surrogates, U+FFFE, U+FFFF and the control characters other than tab, LF and
    // CR. The cap of 0x110000 that Reference puts on a code is also outside these ranges.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Only text is folded, and only its ASCII letters, so lower must be given in lower case. Texts of
// different lengths are never equal.
bool EqualsFolded(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

/// Whether two names are the same: a plain loop, since names are short and a call costs more.
bool SameName(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// A tag has a few attributes: up to this many, repeats are looked for pair by pair.
constexpr size_t kPairwiseAttributes = 16;
} // namespace

bool XmlScanner::Takes(std::string_view start) {
    if (start.starts_with(kByteOrderMark))
        start.remove_prefix(kByteOrderMark.size());
    // A document starts with an ASCII character, mostly '<', which in UTF-16 or UTF-32 has a zero
    // among its first two bytes: '<' is 3C 00 or 00 3C in UTF-16.
    if (start.size() >= 2 && (start[0] == '\0' || start[1] == '\0' || start.starts_with("\xFE\xFF") ||
                              start.starts_with("\xFF\xFE")))
        return false; // UTF-16 or UTF-32
    constexpr std::string_view kDeclaration = "<?xml";
    // An empty start ends here too. Past this test, a start that begins with "<?xml" has at least
    // six bytes, which the read of start[5] below relies on.
    if (start.size() <= kDeclaration.size() && kDeclaration.starts_with(start))
        return false; // too little to tell: let the general parser judge it
    // Without white space after it, "<?xml" is only the front of a longer target such as
    // "<?xml-stylesheet", and no encoding is declared.
    if (!start.starts_with(kDeclaration) || !Is(start[5], kSpace))
        return true;
    const std::string_view declaration = start.substr(0, start.find("?>"));
    // Without a "?>", find gives npos and substr takes everything, so equal sizes mean that the
    // end of the declaration was not seen.
    if (declaration.size() == start.size())
        return false; // a declaration longer than the first piece: let the general parser judge it
    const size_t encoding = declaration.find("encoding");
    if (encoding == std::string_view::npos)
        return true;
    const size_t quote = declaration.find_first_of("\"'", encoding);
    if (quote == std::string_view::npos)
        return true; // malformed: the scanner says so
    const size_t close = declaration.find(declaration[quote], quote + 1);
    return close != std::string_view::npos &&
           EqualsFolded(declaration.substr(quote + 1, close - quote - 1), "utf-8");
}

// Runs tokens until the buffer is used up or one of them is cut off. With last set, each place
// that would throw Unfinished calls Fail instead, so the buffer is either used whole or an error
// is thrown.
size_t XmlScanner::Scan(char* data, size_t size, bool last) {
    data_ = data;
    end_ = data + size;
    last_ = last;
    const char* p = data;
    if (base_ == 0 && place_ == Place::Prolog) {
        // With one or two bytes a byte-order mark cannot be told from other text, so nothing is
        // used until three are there or the part ends.
        if (!last && size < kByteOrderMark.size())
            return 0;
        if (std::string_view(data, size).starts_with(kByteOrderMark)) {
            p += kByteOrderMark.size();
            prologStart_ = kByteOrderMark.size();
        }
    }
    // Moves on only when a token has returned, so after Unfinished it still marks the start of the
    // token that was cut off.
    const char* used = p;
    try {
        while (p < end_) {
            p = *p == '<' ? Token(p) : Text(p, end_);
            used = p;
        }
    } catch (const Unfinished&) {
    }
    // The end is good only in the epilog, after the root element was closed. In the root at least
    // one element is open, so OpenName has a name to give.
    if (last) {
        if (place_ == Place::Prolog)
            Fail(end_, "no root element");
        if (place_ == Place::Root)
            Fail(end_, "the element <" + std::string(OpenName()) + "> is not closed");
    }
    // Count the lines of what was used, so that an error further on can say where it stands.
    for (const char* at = data;
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(used - at)))); ++at) {
        ++line_;
        lineStart_ = base_ + static_cast<size_t>(at + 1 - data);
    }
    // Must come after the loop above, which reads base_ as the offset of data[0].
    base_ += static_cast<size_t>(used - data);
    return static_cast<size_t>(used - data);
}

// Works out the column from offsets in the part, since the line may have begun in an earlier
// buffer. With base_ 100, lineStart_ 90 and at five bytes into the buffer with no LF before it,
// the column is 105 - 90 + 1 = 16. With an LF at data_[2] the line starts at 103 and the column is
// 3.
void XmlScanner::Fail(const char* at, const std::string& message, bool documentType) {
    XmlSyntaxError error;
    error.line = line_;
    size_t start = lineStart_;
    const char* from = data_;
    for (const char* p = data_; p < at; ++p) {
        if (*p == '\n') {
            ++error.line;
            from = p + 1;
        }
    }
    if (from != data_)
        start = base_ + static_cast<size_t>(from - data_);
    error.column = base_ + static_cast<size_t>(at - data_) - start + 1;
    error.message = message;
    error.documentType = documentType;
    throw error;
}

// Reached through Need: what is missing may still come unless this is the last buffer.
void XmlScanner::Short() {
    if (!last_)
        throw Unfinished();
    Fail(end_, "the part ends inside a tag");
}

// Answers false as soon as a byte at hand differs, but waits when all bytes at hand agree and
// there are too few. "<!-" may still become "<!--" and waits, while "<!D" is known at once to be
// no comment.
bool XmlScanner::StartsWith(const char* p, std::string_view literal) {
    const size_t have = std::min(literal.size(), static_cast<size_t>(end_ - p));
    if (std::string_view(p, have) != literal.substr(0, have))
        return false;
    Need(p, literal.size());
    return true;
}

const char* XmlScanner::Token(const char* p) {
    Need(p, 2);
    const char next = p[1];
    // Bytes above 0x7F count as name starts here; Name then checks them as UTF-8.
    if (Is(next, kNameStart)) {
        if (place_ == Place::Epilog)
            Fail(p, "an element after the root element");
        return StartTag(p);
    }
    if (next == '/') {
        if (place_ != Place::Root)
            Fail(p, "an end tag outside the root element");
        return EndTag(p);
    }
    if (next == '?')
        return Instruction(p);
    if (StartsWith(p, "<!--"))
        return Comment(p);
    if (StartsWith(p, "<![CDATA[")) {
        if (place_ != Place::Root)
            Fail(p, "character data outside the root element");
        return CharacterData(p);
    }
    // The flag lets whoever catches the error tell a document type from other faults. Past the
    // prolog, a "<!DOCTYPE" falls through to the general message.
    if (StartsWith(p, "<!DOCTYPE") && place_ == Place::Prolog)
        Fail(p, "a document type declaration", true);
    Fail(p, "a '<' that starts no tag");
}

// Returns the end of the name and sets local behind its last ':', or to p if it has none: for
// "x:row" local points at "row". The first character is for the caller to check. The byte at the
// returned position is in the buffer, so callers may read it without a Need of their own.
const char* XmlScanner::Name(const char* p, const char** local) {
    *local = p;
    for (;;) {
        while (p < end_ && Is(*p, kPlainName))
            ++p;
        Need(p, 1);
        const char c = *p;
        if (c == ':') {
            *local = ++p;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            p = Character(p, end_);
        } else {
            return p;
        }
    }
}

// Needs at least one open element. The view points into open_ and does not outlive a change to it.
std::string_view XmlScanner::OpenName() const {
    return std::string_view(open_).substr(openStarts_.back());
}

const char* XmlScanner::NameAt(const char* p, const char** local, const char* missing) {
    Need(p, 1);
    if (!Is(*p, kNameStart))
        Fail(p, missing);
    return Name(p, local);
}

// Reads the tag in two phases. The loop only checks it and notes the offsets of its attributes,
// and may be left by Unfinished at any byte; once the closing '>' is found, values are decoded in
// place and the handler is called.
const char* XmlScanner::StartTag(const char* tag) {
    const char* local;
    const char* p = Name(tag + 1, &local);
    const std::string_view name(tag + 1, static_cast<size_t>(p - tag - 1));
    attributes_.clear();
    for (;;) {
        Need(p, 1);
        // White space must stand before each attribute: in <a b="1"c="2"> the tag fails at c.
        const bool spaced = Is(*p, kSpace);
        while (Is(*p, kSpace)) {
            ++p;
            Need(p, 1);
        }
        if (*p == '>' || *p == '/')
            break;
        if (!spaced || !Is(*p, kNameStart))
            Fail(p, "a bad attribute in the tag <" + std::string(name) + ">");
        // The reference stays good through this pass, since the vector grows again only in the
        // next one.
        Attribute& attribute = attributes_.emplace_back();
        const char* attributeLocal;
        const char* nameEnd = Name(p, &attributeLocal);
        attribute.name = static_cast<size_t>(p - tag);
        attribute.nameLength = static_cast<size_t>(nameEnd - p);
        attribute.local = static_cast<size_t>(attributeLocal - tag);
        p = nameEnd;
        while (Is(*p, kSpace)) {
            ++p;
            Need(p, 1);
        }
        if (*p != '=')
            Fail(p, "an attribute without a value in the tag <" + std::string(name) + ">");
        // The first step goes over the '=', the others over white space, which leaves p at what
        // should be the opening quote.
        do {
            ++p;
            Need(p, 1);
        } while (Is(*p, kSpace));
        attribute.value = static_cast<size_t>(p + 1 - tag);
        p = Value(p, attribute);
    }
    const bool empty = *p == '/';
    if (empty) {
        Need(p, 2);
        if (p[1] != '>')
            Fail(p, "a '/' inside the tag <" + std::string(name) + ">");
        ++p;
    }
    // Taken before the handler runs, so that p, which may have moved past a '/', is not needed
    // again.
    const char* after = p + 1;

    // The tag is whole: from here on it is not scanned again, and its bytes may change.
    HandAttributes(data_ + (tag - data_));
    const std::string_view localName(local, static_cast<size_t>(name.end() - local));
    if (place_ == Place::Prolog)
        place_ = Place::Root;
    handler_.Start(localName, XmlAttributes(handed_));
    // An empty element is never put on open_. If nothing is open after its end, it was the root
    // itself.
    if (empty) {
        handler_.End(localName);
        if (openStarts_.empty())
            place_ = Place::Epilog;
    } else {
        // Names stand in open_ without separators: with sheetData, row and c open it holds
        // "sheetDatarowc" and the starts are 0, 9 and 12.
        openStarts_.push_back(static_cast<uint32_t>(open_.size()));
        open_.append(name);
    }
    return after;
}

// Compares names as written, prefix included, so a:x and b:x are not repeats. It runs before any
// value is rewritten.
void XmlScanner::CheckRepeats(const char* tag) {
    const auto repeated = [&](const Attribute& attribute) {
        const std::string_view name(tag + attribute.name, attribute.nameLength);
        Fail(tag + attribute.name, "the attribute " + std::string(name) + " is given twice");
    };
    // At the limit of 16 the pairwise way makes at most 16 * 15 / 2 = 120 comparisons and
    // allocates nothing.
    if (attributes_.size() > kPairwiseAttributes) {
        // A tag of thousands of attributes would take millions of comparisons pair by pair.
        std::unordered_set<std::string_view> names;
        for (const Attribute& attribute : attributes_) {
            if (!names.insert(std::string_view(tag + attribute.name, attribute.nameLength)).second)
                repeated(attribute);
        }
        return;
    }
    for (size_t i = 0; i < attributes_.size(); ++i) {
        const Attribute& attribute = attributes_[i];
        for (size_t j = 0; j < i; ++j) {
            const Attribute& other = attributes_[j];
            // Length and first byte are compared first, as they rule out most pairs cheaply. A
            // name has at least one byte, so reading the first is allowed.
            if (other.nameLength == attribute.nameLength && tag[other.name] == tag[attribute.name] &&
                SameName(tag + other.name, tag + attribute.name, attribute.nameLength))
                repeated(attribute);
        }
    }
}

// Turns the offsets noted by StartTag into names and values for the handler, in the order of the
// tag. It may run only once per tag, since decoding a decoded value would change it again:
// "&amp;lt;" would end as '<'.
void XmlScanner::HandAttributes(char* tag) {
    CheckRepeats(tag);
    handed_.clear();
    for (size_t i = 0; i < attributes_.size(); ++i) {
        const Attribute& attribute = attributes_[i];
        const std::string_view name(tag + attribute.name, attribute.nameLength);
        char* value = tag + attribute.value;
        const size_t length = attribute.decode ? Decode(value, attribute.valueLength) : attribute.valueLength;
        // The NUL falls on the closing quote, or before it where decoding made the value shorter:
        // a&amp;b goes from 7 bytes to 3 and gets its NUL at index 3.
        value[length] = '\0';
        if (!XmlAttributes::IsNamespaceDeclaration(name)) {
            // What the prefix and its ':' take is subtracted: for r:id, local lies 2 bytes behind
            // name, and 4 - 2 leaves the 2 bytes of "id".
            const size_t localLength = attribute.nameLength - (attribute.local - attribute.name);
            handed_.push_back({std::string_view(tag + attribute.local, localLength), value});
        }
    }
}

size_t XmlScanner::Decode(char* value, size_t length) {
    // References become their characters and each white-space character a space, as for any attribute
    // of no declared type; a CR LF is one line end and so one space.
    text_.clear();
    const char* end = value + length;
    for (const char* at = value; at < end;) {
        // A character that comes from a reference is appended as it is, so "&#10;" stays a line
        // feed while a literal one becomes a space.
        if (*at == '&') {
            at = Reference(at, end, &text_);
        } else if (*at == '\r' || *at == '\n' || *at == '\t') {
            text_ += ' ';
            at += *at == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1;
        } else {
            text_ += *at++;
        }
    }
    std::memcpy(value, text_.data(), text_.size()); // never longer than the value it decodes
    return text_.size();
}

// Checks a value from its opening quote on and returns the position behind the closing one.
// Nothing is rewritten here, as the tag may still turn out to be cut off; decode only notes that
// HandAttributes has work to do.
const char* XmlScanner::Value(const char* p, Attribute& attribute) {
    const char quote = *p;
    if (quote != '"' && quote != '\'')
        Fail(p, "an attribute value without quotes");
    const char* start = ++p;
    attribute.decode = false;
    for (;;) {
        while (p < end_ && Is(*p, kPlainValue))
            ++p;
        Need(p, 1);
        const char c = *p;
        if (c == quote)
            break;
        // The other kind of quote is plain data inside this value.
        if (c == '"' || c == '\'') {
            ++p;
        } else if (c == '&') {
            const char* semicolon =
                static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(end_ - p)));
            if (!semicolon && !last_)
                throw Unfinished();
            // The ';' may lie beyond the closing quote, but Reference then fails, as no reference
            // contains a quote. The null target means check only.
            p = Reference(p, semicolon ? semicolon + 1 : end_, nullptr);
            attribute.decode = true;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            ++p;
            attribute.decode = true;
        } else if (c == '<') {
            Fail(p, "a '<' in an attribute value");
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            p = Character(p, end_);
        } else {
            Fail(p, "a control character in an attribute value");
        }
    }
    attribute.valueLength = static_cast<size_t>(p - start);
    return p + 1;
}

// Checks one UTF-8 sequence of two to four bytes at p and returns the position behind it. The
// limits on the second byte shut out overlong forms (after E0 and F0), surrogates (after ED) and
// codes above U+10FFFF (after F4). E2 82 AC, for example, passes as three bytes.
const char* XmlScanner::Character(const char* p, const char* end) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        Fail(p, "a byte that is not UTF-8");
    }
    // Only the end of the buffer can cut a sequence that goes on later. Where the caller set a
    // nearer end, such as the next '<', a short sequence is an error.
    if (static_cast<size_t>(end - p) < length) {
        if (end == end_ && !last_)
            throw Unfinished();
        Fail(p, "a byte that is not UTF-8");
    }
    bool good = byte(1) >= low && byte(1) <= high;
    for (size_t i = 2; i < length; ++i)
        good = good && (byte(i) & 0xC0) == 0x80;
    // U+FFFE and U+FFFF are no characters of a document.
    if (!good || (lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE))
        Fail(p, "a byte that is not UTF-8");
    return p + length;
}

// Reads the reference whose '&' is at p and whose ';' must come before end, and returns the
// position behind the ';'. With a null out it only checks; otherwise the character is appended as
// UTF-8.
const char* XmlScanner::Reference(const char* p, const char* end, std::string* out) {
    const char* semicolon = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(end - p)));
    if (!semicolon)
        Fail(p, "a '&' that starts no reference");
    const std::string_view name(p + 1, static_cast<size_t>(semicolon - p - 1));
    if (name.starts_with('#')) {
        const bool hex = name.size() > 1 && name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        uint32_t code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0)
                Fail(p, "a bad character reference");
            // The cap keeps long digit strings from overflowing 32 bits: the largest step is
            // 0x110000 * 16 + 15. A code that reaches the cap stays there and is refused below.
            // For "&#x41;" the steps give 4, then 4 * 16 + 1 = 65, which is 'A'.
            code = std::min<uint32_t>(code * (hex ? 16 : 10) + static_cast<uint32_t>(digit), 0x110000);
        }
        if (digits.empty() || !IsXmlCharacter(code))
            Fail(p, "a reference to a character that may not stand in a document");
        if (out)
            AppendUtf8(*out, code);
        return semicolon + 1;
    }
    static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{
        {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}}};
    for (const auto& [entity, character] : kEntities) {
        if (name == entity) {
            if (out)
                *out += character;
            return semicolon + 1;
        }
    }
    // Decides only which message is given: "&nbsp;" is an unknown entity, "&a b;" no reference at
    // all.
    const bool isName = !name.empty() && Is(name[0], kNameStart) &&
                        std::all_of(name.begin(), name.end(), [](char c) { return Is(c, kNameCharacter); });
    Fail(p, isName ? "the unknown entity &" + std::string(name) + ";" : "a '&' that starts no reference");
}

// Takes character data up to the next '<'. It waits for that '<', so that a text is handed over in
// one piece however the buffers cut it; comments and CDATA sections still split an element's text
// into several calls.
const char* XmlScanner::Text(const char* p, const char* end) {
    if (const void* open = std::memchr(p, '<', static_cast<size_t>(end - p))) {
        end = static_cast<const char*>(open);
    } else if (!last_) {
        throw Unfinished();
    }
    // Outside the root only literal white space may stand, and the handler is not told of it.
    if (place_ != Place::Root) {
        for (const char* at = p; at < end; ++at) {
            if (!Is(*at, kSpace))
                Fail(at, place_ == Place::Prolog ? "text before the root element"
                                                 : "text after the root element");
        }
        return end;
    }
    // Without capture the text is still checked in full; only the copying and the call are left
    // out.
    const bool capture = handler_.Capturing();
    text_.clear();
    bool decoded = false;
    const char* run = p; // the bytes since the last that needed changing
    while (p < end) {
        if (Is(*p, kPlainText)) {
            ++p;
            continue;
        }
        const char c = *p;
        if (static_cast<unsigned char>(c) >= 0x80) {
            p = Character(p, end);
            continue;
        }
        if (c == ']') {
            // A ']' is plain data unless it starts "]]>", which is why it needs a look of its own.
            if (end - p >= 3 && p[1] == ']' && p[2] == '>')
                Fail(p, "']]>' in character data");
            ++p;
            continue;
        }
        if (c != '\r' && c != '&')
            Fail(p, "a control character in character data");
        // Copies the unchanged bytes before the CR or '&', whose replacement is appended next.
        // "a\r\nb" thus gives "a", a line feed and, after the loop, "b".
        if (capture) {
            text_.append(run, p);
            decoded = true;
        }
        if (c == '\r') {
            if (capture)
                text_ += '\n';
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else {
            p = Reference(p, end, capture ? &text_ : nullptr);
        }
        run = p;
    }
    if (capture) {
        // Nothing needed changing, so the handler gets the bytes in the buffer without a copy.
        if (!decoded) {
            if (p > run)
                handler_.Text(std::string_view(run, static_cast<size_t>(p - run)));
        } else {
            text_.append(run, p);
            handler_.Text(text_);
        }
    }
    return end;
}

// Closes the innermost open element. The byte after the matching name must not be a name
// character, else </rows> would close <row>; such a tag goes to the slower path, which reads the
// whole name for the message.
const char* XmlScanner::EndTag(const char* tag) {
    const std::string_view open = OpenName();
    const char* p = tag + 2;
    // Nearly always the end tag names the open element: it is compared with that, not read as a name.
    if (static_cast<size_t>(end_ - p) > open.size() && SameName(p, open.data(), open.size()) &&
        !Is(p[open.size()], kNameCharacter)) {
        p += open.size();
    } else {
        const char* local;
        p = NameAt(p, &local, "a bad end tag");
        const std::string_view name(tag + 2, static_cast<size_t>(p - tag - 2));
        if (name != open)
            Fail(tag, "the end tag </" + std::string(name) + "> does not match <" + std::string(open) + ">");
    }
    while (Is(*p, kSpace)) {
        ++p;
        Need(p, 1);
    }
    if (*p != '>')
        Fail(p, "a bad end tag </" + std::string(open) + ">");
    // The local name is taken from the tag's own bytes, which equal the open name, because the
    // view of open_ does not survive the resize below.
    const size_t colon = open.rfind(':');
    const std::string_view local(tag + 2 + (colon == std::string_view::npos ? 0 : colon + 1),
                                 colon == std::string_view::npos ? open.size() : open.size() - colon - 1);
    open_.resize(openStarts_.back());
    openStarts_.pop_back();
    if (openStarts_.empty())
        place_ = Place::Epilog;
    handler_.End(local);
    return p + 1;
}

// For comments, instructions and CDATA sections, where '&' starts no reference and only the
// characters themselves need checking.
void XmlScanner::CheckCharacters(const char* p, const char* end) {
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            p = Character(p, end);
        } else if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            ++p;
        } else {
            Fail(p, "a control character");
        }
    }
}

const char* XmlScanner::Comment(const char* p) {
    const std::string_view rest(p + 4, static_cast<size_t>(end_ - p - 4));
    const size_t dashes = rest.find("--");
    // The byte after the dashes must be at hand too, as it decides between the end of the comment
    // and an error.
    if (dashes == std::string_view::npos || dashes + 2 >= rest.size()) {
        if (!last_)
            throw Unfinished();
        Fail(p, "a comment that is not closed");
    }
    // The first "--" has to be the end, so a comment that closes with "--->" fails as well.
    if (rest[dashes + 2] != '>')
        Fail(p + 4 + dashes, "'--' inside a comment");
    CheckCharacters(rest.data(), rest.data() + dashes);
    return rest.data() + dashes + 3;
}

const char* XmlScanner::Instruction(const char* p) {
    const char* local;
    const char* targetEnd = NameAt(p + 2, &local, "a processing instruction without a target");
    const std::string_view rest(targetEnd, static_cast<size_t>(end_ - targetEnd));
    const size_t close = rest.find("?>");
    if (close == std::string_view::npos) {
        if (!last_)
            throw Unfinished();
        Fail(p, "a processing instruction that is not closed");
    }
    // White space must separate the target from what follows, unless "?>" comes at once.
    if (close > 0 && !Is(rest[0], kSpace))
        Fail(targetEnd, "a bad processing instruction");
    const char* end = targetEnd + close;
    // The target is matched in any case, so "<?XML" is caught here and then refused, as only lower
    // case is a declaration.
    if (EqualsFolded(std::string_view(p + 2, static_cast<size_t>(targetEnd - p - 2)), "xml")) {
        const bool first = base_ + static_cast<size_t>(p - data_) == prologStart_;
        if (!first || place_ != Place::Prolog || std::string_view(p + 2, 3) != "xml")
            Fail(p, "an XML declaration that is not at the start of the part");
        Declaration(targetEnd, end);
    } else {
        CheckCharacters(targetEnd, end);
    }
    return end + 2;
}

void XmlScanner::Declaration(const char* p, const char* end) {
    // version, then perhaps encoding, then perhaps standalone, each once and in that order.
    static constexpr std::array<std::string_view, 3> kNames{"version", "encoding", "standalone"};
    size_t next = 0;
    for (;;) {
        const char* spaced = p;
        while (p < end && Is(*p, kSpace))
            ++p;
        if (p == end)
            break;
        const char* nameEnd = p;
        while (nameEnd < end && Is(*nameEnd, kNameCharacter))
            ++nameEnd;
        const std::string_view name(p, static_cast<size_t>(nameEnd - p));
        // The search starts behind the last name found, which enforces order and forbids repeats.
        // After version and standalone next is 3, so a later encoding finds nothing and fails.
        size_t which = next;
        while (which < kNames.size() && kNames[which] != name)
            ++which;
        if (spaced == p || which == kNames.size() || (next == 0 && which != 0))
            Fail(p, "a bad XML declaration");
        next = which + 1;
        p = nameEnd;
        while (p < end && Is(*p, kSpace))
            ++p;
        if (p == end || *p != '=')
            Fail(p, "a bad XML declaration");
        ++p;
        while (p < end && Is(*p, kSpace))
            ++p;
        // A missing opening quote and a missing closing one both give end, and so the same error.
        const char* close = p < end && (*p == '"' || *p == '\'') ? std::find(p + 1, end, *p) : end;
        if (close == end)
            Fail(p, "a bad XML declaration");
        const std::string_view value(p + 1, static_cast<size_t>(close - p - 1));
        const bool good = which == 2
                              ? value == "yes" || value == "no"
                              : !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
                                    return Is(c, kNameCharacter) && static_cast<unsigned char>(c) < 0x80;
                                });
        if (!good)
            Fail(p, "a bad XML declaration");
        p = close + 1;
    }
    if (next == 0)
        Fail(p, "an XML declaration without a version");
}

// The first "]]>" ends the section. The 9 is the length of "<![CDATA[", which Token has already
// matched.
const char* XmlScanner::CharacterData(const char* p) {
    const std::string_view rest(p + 9, static_cast<size_t>(end_ - p - 9));
    const size_t close = rest.find("]]>");
    if (close == std::string_view::npos) {
        if (!last_)
            throw Unfinished();
        Fail(p, "a CDATA section that is not closed");
    }
    const char* start = rest.data();
    const char* end = start + close;
    CheckCharacters(start, end);
    Deliver(start, end);
    return end + 3;
}

// Hands over CDATA content, in which only line ends change: CR LF and a lone CR become LF. Empty
// content makes no call, and content without a CR goes out from the buffer uncopied.
void XmlScanner::Deliver(const char* p, const char* end) {
    if (p == end || !handler_.Capturing())
        return;
    if (!std::memchr(p, '\r', static_cast<size_t>(end - p))) {
        handler_.Text(std::string_view(p, static_cast<size_t>(end - p)));
        return;
    }
    text_.clear();
    for (; p < end; ++p) {
        if (*p == '\r') {
            text_ += '\n';
            if (p + 1 < end && p[1] == '\n')
                ++p;
        } else {
            text_ += *p;
        }
    }
    handler_.Text(text_);
}

} // namespace workbook
