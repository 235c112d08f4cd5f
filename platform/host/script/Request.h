/*
 * Carries one call both ways: the caller sets kind and ID and adds parameters, the provider reads
 * them and appends results or sets an error text, and the caller then reads those back.
 */
#pragma once
// The request that the engine (and the provider base) hands to a script provider.

#include "host/api/Script.h"

#include <optional>
#include <utility>
#include <vector>

namespace host::script {

class ScriptRequest final : public IScriptRequestData {
public:
    ScriptRequest(ScriptRequestKind kind, ScriptID id) : kind_(kind), id_(id) {}

    void AddParameter(ScriptID id, ScriptData value) { parameters_.emplace_back(id, std::move(value)); }

    ScriptRequestKind GetKind() const override { return kind_; }
    ScriptID GetRequestID() const override { return id_; }
    ErrorCode ReadRequestParameter(ScriptID id, ScriptData& out) const override;
    void AppendRequestResult(IScript* target, ScriptID id, const ScriptData& value) override;
    void SetErrorText(const PMString& text) override { errorText_ = text; }

    const std::vector<ScriptData>& Results() const { return results_; }
    const std::optional<PMString>& ErrorText() const { return errorText_; }

private:
    ScriptRequestKind kind_;
    ScriptID id_;
    std::vector<std::pair<ScriptID, ScriptData>> parameters_;
    // Values in the order appended; the target and ID that come with them are not kept.
    std::vector<ScriptData> results_;
    // Unset until a provider reports a text, and a later text replaces it.
    std::optional<PMString> errorText_;
};

} // namespace host::script
