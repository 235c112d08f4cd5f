#include "xml/XmlParser.h"

#include "container/ZipArchive.h"
#include "model/ReadError.h"

#include <cstring>
#include <exception>
#include <expat.h>
#include <memory>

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
        session.handler.Start(LocalNameOf(name), XmlAttributes(attributes));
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

const char* XmlAttributes::Find(std::string_view localName) const {
    for (const char** pair = pairs_; pair[0]; pair += 2) {
        if (LocalNameOf(pair[0]) == localName && !XmlAttributes::IsNamespaceDeclaration(pair[0]))
            return pair[1];
    }
    return nullptr;
}

void ParseXmlPart(ZipArchive& archive, const std::string& part, XmlHandler& handler) {
    // Names are taken by their local part, whatever their prefix, so the parser need not resolve
    // namespaces: that would build the full name of every element of a large sheet.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw ReadError("Out of memory while reading the workbook");
    Session session{parser.get(), handler, nullptr};
    XML_SetUserData(parser.get(), &session);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    auto feed = [&](const char* data, size_t size, bool last) {
        if (XML_Parse(parser.get(), data, static_cast<int>(size), last) == XML_STATUS_OK)
            return;
        if (session.failure)
            std::rethrow_exception(session.failure);
        if (session.doctype) {
            throw ReadError("The workbook's part " + part +
                            " has a document type declaration, which is refused");
        }
        throw ReadError("The workbook's part " + part + " is not well-formed XML (line " +
                        std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                        XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    };
    archive.Stream(part, [&](const char* data, size_t size) { feed(data, size, false); });
    feed("", 0, true);
}

} // namespace workbook
