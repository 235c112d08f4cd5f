#pragma once

#include "container/ZipArchive.h"

#include <string>
#include <string_view>
#include <vector>

namespace workbook {

/// One relationship of a part: its id, its type (a URI) and the part it leads to.
struct Relationship {
    std::string id;
    std::string type;
    std::string target; ///< the part's name in the package, without a leading "/"
};

/// The relationships of a part (read from its "_rels/NAME.rels" part); none when that part is missing.
std::vector<Relationship> ReadRelationships(ZipArchive& archive, const std::string& part);

/// Whether a relationship type is the one that ends in "/kind" (the transitional and strict URIs differ
/// only before that).
bool IsRelationship(const Relationship& relationship, std::string_view kind);

/// The name of the package's workbook part; throws ReadError when it has none.
std::string WorkbookPart(ZipArchive& archive);

/// Text of the XML format with its "_xHHHH_" escapes turned into the characters they stand for: text
/// itself where it holds none, else the text written into room.
std::string_view UnescapeXmlText(std::string_view text, std::string& room);

} // namespace workbook
