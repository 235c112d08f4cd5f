#include "views/TextExpression.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

namespace core {
namespace {

/// How long one search may run, in the matcher's steps of some ten thousand moves each: a pattern that
/// backtracks over a long field gives up after a fraction of a second rather than hold the view.
constexpr int32_t kSearchBudget = 300;

} // namespace

struct TextExpression::Matcher {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::unique_ptr<icu::RegexMatcher> matcher; // of the pattern
};

std::optional<TextExpression> TextExpression::Compile(const PMString& pattern, bool matchCase,
                                                      PMString& message) {
    const std::u16string_view text = pattern.view();
    const icu::UnicodeString source(text.data(), static_cast<int32_t>(text.size()));
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    auto matcher = std::make_unique<Matcher>();
    matcher->pattern.reset(
        icu::RegexPattern::compile(source, matchCase ? 0 : UREGEX_CASE_INSENSITIVE, where, status));
    if (U_SUCCESS(status))
        matcher->matcher.reset(matcher->pattern->matcher(status));
    if (U_SUCCESS(status) && matcher->matcher)
        matcher->matcher->setTimeLimit(kSearchBudget, status);
    if (U_FAILURE(status) || !matcher->matcher) {
        message = PMString("The regular expression '") + pattern + PMString("' is not valid at character ") +
                  PMString::FromNumber(static_cast<int64>(where.offset) + 1) + PMString(".");
        return std::nullopt;
    }
    return TextExpression(std::move(matcher));
}

TextExpression::TextExpression(std::unique_ptr<Matcher> matcher) : matcher_(std::move(matcher)) {}
TextExpression::TextExpression(TextExpression&&) noexcept = default;
TextExpression& TextExpression::operator=(TextExpression&&) noexcept = default;
TextExpression::~TextExpression() = default;

bool TextExpression::Search(std::u16string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    UText input = UTEXT_INITIALIZER;
    utext_openUChars(&input, text.data(), static_cast<int64_t>(text.size()), &status);
    matcher_->matcher->reset(&input);
    const bool found = U_SUCCESS(status) && matcher_->matcher->find(status) && U_SUCCESS(status);
    utext_close(&input);
    return found;
}

} // namespace core
