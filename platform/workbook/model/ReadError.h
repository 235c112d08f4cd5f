#pragma once

#include <stdexcept>
#include <string>

namespace workbook {

/// Why a file cannot be read; the message is shown to users as it stands.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace workbook
