#pragma once
// A regular expression of a view condition, matched on the UTF-16 text of a field. The matcher keeps
// its backtracking on the heap within a fixed size and runs within a fixed number of steps, so a long
// field can neither exhaust the stack nor hold the view: a search that would go over either finds nothing.

#include "host/api/PMString.h"

#include <memory>
#include <optional>
#include <string_view>

namespace core {

class TextExpression {
public:
    /// The compiled expression, or nothing with the reason in `message`.
    static std::optional<TextExpression> Compile(const PMString& pattern, bool matchCase, PMString& message);

    TextExpression(TextExpression&&) noexcept;
    TextExpression& operator=(TextExpression&&) noexcept;
    ~TextExpression();

    /// Whether the expression matches anywhere in the text.
    bool Search(std::u16string_view text) const;

private:
    struct Matcher;
    explicit TextExpression(std::unique_ptr<Matcher> matcher);

    std::unique_ptr<Matcher> matcher_;
};

} // namespace core
