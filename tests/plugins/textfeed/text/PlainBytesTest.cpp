// The run of plain bytes that starts a field, by the wide scan and by the plain loop, at every place of
// a step of sixteen.
#include "text/PlainBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace textfeed_test {
namespace {

using textfeed::PlainBytes;
using Widen = std::size_t (PlainBytes::*)(const uint8*, const uint8*, char16_t*) const;

struct Scan {
    const char* name;
    Widen widen;
};

std::vector<Scan> Scans() {
    std::vector<Scan> scans{{"plain loop", &PlainBytes::WidenLoop}};
#if defined(QUORVEL_PLAIN_BYTES_SSE2)
    scans.push_back({"SSE2", &PlainBytes::WidenSSE2});
#endif
    return scans;
}

TEST(PlainBytesTest, StopsAtTheFirstStopByteOrByteBeyondASCIIAndWidensTheRunBeforeIt) {
    const PlainBytes stops(',', '\r');
    for (const Scan& scan : Scans()) {
        for (const std::size_t length : {0UL, 1UL, 15UL, 16UL, 17UL, 31UL, 32UL, 33UL, 48UL}) {
            // A plain range, then a range cut short by each stop at each place.
            for (const char stop : {'\0', ',', '\r', '\x80', '\xC3', '\xFF'}) {
                for (std::size_t at = 0; at <= length; ++at) {
                    if (stop == '\0' && at != length)
                        continue;
                    // Printable ASCII, none of it a stop.
                    std::string bytes;
                    for (std::size_t index = 0; index < length; ++index)
                        bytes += index % 90 == 12 ? ';' : static_cast<char>(' ' + index % 90);
                    if (stop != '\0')
                        bytes[at] = stop;
                    SCOPED_TRACE(std::string(scan.name) + ", " + std::to_string(length) + " bytes, stop " +
                                 std::to_string(static_cast<uint8>(stop)) + " at " + std::to_string(at));
                    const auto* from = reinterpret_cast<const uint8*>(bytes.data());
                    std::u16string out(bytes.size(), u'\0');
                    const std::size_t run = (stops.*scan.widen)(from, from + bytes.size(), out.data());
                    ASSERT_EQ(run, stop == '\0' ? length : at);
                    EXPECT_EQ(out.substr(0, run), std::u16string(bytes.data(), bytes.data() + run));
                }
            }
        }
    }
}

TEST(PlainBytesTest, ReadsNothingPastTheEndOfTheRange) {
    // The range ends inside a step; what follows it would stop neither scan.
    const PlainBytes stops('"', '"');
    const std::string bytes = std::string(20, 'a') + "\"" + std::string(20, 'b');
    const auto* from = reinterpret_cast<const uint8*>(bytes.data());
    for (const Scan& scan : Scans()) {
        for (const std::size_t end : {5UL, 16UL, 19UL, 20UL, 21UL}) {
            SCOPED_TRACE(std::string(scan.name) + ", end " + std::to_string(end));
            std::u16string out(end, u'\0');
            EXPECT_EQ((stops.*scan.widen)(from, from + end, out.data()), std::min<std::size_t>(end, 20));
        }
    }
}

} // namespace
} // namespace textfeed_test
