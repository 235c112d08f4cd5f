#pragma once

// Reads the same bytes with the workbook's scanner and with the general parser and says what each saw,
// so that a test or the fuzzer can hold one against the other.
#include "model/ReadError.h"
#include "xml/XmlParser.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace workbook::test {

/// What a reader made of some XML: its events, one a line, and its verdict.
struct XmlReading {
    std::string events;
    std::string error; // empty when the XML was read
    bool Refused() const { return !error.empty(); }
};

class XmlRecorder : public XmlHandler {
public:
    void Start(std::string_view name, const XmlAttributes& attributes) override {
        Flush();
        events += "<" + std::string(name);
        attributes.ForEach([&](std::string_view attribute, const char* value) {
            events += " " + std::string(attribute) + "=[" + value + "]";
        });
        events += ">\n";
    }
    void End(std::string_view name) override {
        Flush();
        events += "</" + std::string(name) + ">\n";
    }
    // The two readers cut character data in different places: only the joined text counts.
    bool Capturing() const override { return true; }
    void Text(std::string_view text) override { text_.append(text); }
    void Flush() {
        if (!text_.empty())
            events += "text [" + text_ + "]\n";
        text_.clear();
    }

    std::string events;

private:
    std::string text_;
};

/// Reads xml with one reader, the source handing over at most step bytes at a time into a buffer of piece
/// bytes, so that tokens are cut at every place.
inline XmlReading ReadXml(std::string_view xml, XmlReader reader, size_t step = 1 << 20,
                          size_t piece = 1 << 16) {
    XmlRecorder recorder;
    size_t at = 0;
    XmlReading reading;
    try {
        ParseXml(
            [&](char* into, size_t room) {
                const size_t count = std::min({room, step, xml.size() - at});
                std::copy_n(xml.data() + at, count, into);
                at += count;
                return count;
            },
            "test.xml", recorder, reader, piece);
        recorder.Flush();
    } catch (const ReadError& error) {
        reading.error = error.what();
    }
    reading.events = recorder.events;
    return reading;
}

} // namespace workbook::test
