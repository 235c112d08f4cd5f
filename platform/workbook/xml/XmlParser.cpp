#include "xml/XmlParser.h"

#include "container/ZipArchive.h"
#include "model/ReadError.h"
#include "xml/XmlScanner.h"

#include <cstring>
#include <exception>
#include <expat.h>
#include <memory>
#include <vector>

namespace workbook {

namespace {
/// The local name of a name as the parser gives it, in one pass over it.
std::string_view LocalNameOf(const char* name) {
    const char* local = name;
    const char* end = name;
    for (; *end; ++end) {
        if (*end == ':')
            local = end + 1;
    }
    return {local, static_cast<size_t>(end - local)};
}

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

struct Session {
    XML_Parser parser;
    XmlHandler& handler;
    std::exception_ptr failure;
    bool doctype = false;
    std::vector<XmlAttribute> attributes;
};

Session& Of(void* data) {
    return *static_cast<Session*>(data);
}

void Stop(Session& session) {
    session.failure = std::current_exception();
    XML_StopParser(session.parser, XML_FALSE);
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Session& session = Of(data);
    try {
        session.attributes.clear();
        for (const XML_Char** pair = attributes; pair[0]; pair += 2) {
            if (!XmlAttributes::IsNamespaceDeclaration(pair[0]))
                session.attributes.push_back({LocalNameOf(pair[0]), pair[1]});
        }
        session.handler.Start(LocalNameOf(name), XmlAttributes(session.attributes));
    } catch (...) {
        Stop(session);
    }
}

void OnEnd(void* data, const XML_Char* name) {
    Session& session = Of(data);
    try {
        session.handler.End(LocalNameOf(name));
    } catch (...) {
        Stop(session);
    }
}

void OnText(void* data, const XML_Char* text, int length) {
    Session& session = Of(data);
    if (!session.handler.Capturing())
        return;
    try {
        session.handler.Text(std::string_view(text, static_cast<size_t>(length)));
    } catch (...) {
        Stop(session);
    }
}

void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Session& session = Of(data);
    session.doctype = true;
    XML_StopParser(session.parser, XML_FALSE);
}
} // namespace

std::string_view LocalName(std::string_view name) {
    for (size_t index = name.size(); index > 0; --index) {
        if (name[index - 1] == '|' || name[index - 1] == ':')
            return name.substr(index);
    }
    return name;
}

namespace {

std::string DocumentTypeRefused(const std::string& part) {
    return "The workbook's part " + part + " has a document type declaration, which is refused";
}

// The general parser, for a part in another encoding than UTF-8; first holds what was read of it.
void ParseWithExpat(const XmlSource& input, std::vector<char>& buffer, size_t first, const std::string& part,
                    XmlHandler& handler) {
    // Names are taken by their local part, whatever their prefix, so the parser need not resolve
    // namespaces: that would build the full name of every element.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw ReadError("Out of memory while reading the workbook");
    Session session{parser.get(), handler, nullptr, false, {}};
    XML_SetUserData(parser.get(), &session);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    auto feed = [&](const char* data, size_t size, bool last) {
        if (XML_Parse(parser.get(), data, static_cast<int>(size), last) == XML_STATUS_OK)
            return;
        if (session.failure)
            std::rethrow_exception(session.failure);
        if (session.doctype)
            throw ReadError(DocumentTypeRefused(part));
        throw ReadError("The workbook's part " + part + " is not well-formed XML (line " +
                        std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                        std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1) + ": " +
                        XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    };
    for (size_t got = first; got > 0; got = input(buffer.data(), buffer.size()))
        feed(buffer.data(), got, false);
    feed("", 0, true);
}

// The scanner reads straight from the buffer that the part inflates into: only a token cut off at its
// end moves to the front before the next piece is read behind it.
void ParseWithScanner(const XmlSource& input, std::vector<char>& buffer, size_t first,
                      const std::string& part, XmlHandler& handler) {
    XmlScanner scanner(handler);
    size_t held = first;
    bool last = first == 0;
    try {
        for (;;) {
            const size_t used = scanner.Scan(buffer.data(), held, last);
            if (last)
                return;
            std::memmove(buffer.data(), buffer.data() + used, held - used);
            held -= used;
            if (held == buffer.size())
                buffer.resize(buffer.size() * 2); // one token larger than the buffer
            const size_t got = input(buffer.data() + held, buffer.size() - held);
            last = got == 0;
            held += got;
        }
    } catch (const XmlSyntaxError& error) {
        if (error.documentType)
            throw ReadError(DocumentTypeRefused(part));
        throw ReadError("The workbook's part " + part + " is not well-formed XML (line " +
                        std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
                        error.message + ")");
    }
}
} // namespace

void ParseXml(const XmlSource& source, const std::string& part, XmlHandler& handler, XmlReader reader,
              size_t piece) {
    std::vector<char> buffer(piece);
    // The first piece decides the reader: it holds the byte-order mark and the declaration, if any.
    size_t first = 0;
    while (first < buffer.size()) {
        const size_t got = source(buffer.data() + first, buffer.size() - first);
        if (got == 0)
            break;
        first += got;
    }
    if (reader == XmlReader::Fitting && XmlScanner::Takes(std::string_view(buffer.data(), first))) {
        ParseWithScanner(source, buffer, first, part, handler);
    } else {
        ParseWithExpat(source, buffer, first, part, handler);
    }
}

void ParseXmlPart(ZipArchive& archive, const std::string& part, XmlHandler& handler) {
    ZipArchive::Part input = archive.Open(part);
    ParseXml([&](char* into, size_t room) { return input.Read(into, room); }, part, handler);
}

} // namespace workbook
