// The frame every provider runs in and the parameter readers, with a request made by hand.
#include "frame/ParameterReaders.h"
#include "frame/ScriptClass.h"
#include "host/api/HostIDs.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace scripting;

class FakeRequest final : public IScriptRequestData {
public:
    explicit FakeRequest(ScriptRequestKind kind = ScriptRequestKind::Method) : kind_(kind) {}

    void Add(ScriptID id, ScriptData value) { parameters_.emplace_back(id, std::move(value)); }

    ScriptRequestKind GetKind() const override { return kind_; }
    ScriptID GetRequestID() const override { return ScriptID("test"); }
    ErrorCode ReadRequestParameter(ScriptID id, ScriptData& out) const override {
        for (const auto& [parameter, value] : parameters_) {
            if (parameter == id) {
                out = value;
                return kSuccess;
            }
        }
        return kFailure;
    }
    void AppendRequestResult(IScript*, ScriptID, const ScriptData& value) override {
        results.push_back(value);
    }
    void SetErrorText(const PMString& text) override { errorText = text; }

    std::vector<ScriptData> results;
    std::optional<PMString> errorText;

private:
    ScriptRequestKind kind_;
    std::vector<std::pair<ScriptID, ScriptData>> parameters_;
};

class FakeObject final : public IScript {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    ScriptID GetObjectType() const override { return ScriptID("tObj"); }
    IScript* QueryParent() const override { return nullptr; }
    int32 GetPosition() const override { return 0; }
    bool HasBeenDeleted() const override { return false; }
    bool IsEqual(const IScript* other) const override { return other == this; }
};

TEST(ParameterReaders, ReportWhatIsAbsentOrOfTheWrongKind) {
    FakeRequest request;
    request.Add(ScriptID("text"), ScriptData::FromText("value"));
    request.Add(ScriptID("list"), ScriptData::FromList({}));

    PMString text("kept");
    EXPECT_EQ(ReadStringParameter(&request, ScriptID("none"), text), kMissingParameterError);
    EXPECT_TRUE(request.errorText);
    EXPECT_EQ(ReadStringParameter(&request, ScriptID("list"), text), kInvalidParameterError);
    EXPECT_EQ(text, PMString("kept"));
    EXPECT_EQ(ReadStringParameter(&request, ScriptID("text"), text), kSuccess);
    EXPECT_EQ(text, PMString("value"));

    bool flag = true;
    EXPECT_EQ(ReadBooleanParameter(&request, ScriptID("text"), flag), kInvalidParameterError);
    EXPECT_TRUE(flag);
    EXPECT_EQ(ReadStringParameter(nullptr, ScriptID("text"), text), kFailure);
}

TEST(ParameterReaders, AnOptionalObjectIsReportedMissingOnlyWhenAsked) {
    FakeRequest quiet;
    quiet.Add(ScriptID("objt"), ScriptData::FromText("not an object"));
    EXPECT_FALSE(ReadOptionalObjectParameter(ScriptID("objt"), &quiet, false));
    EXPECT_FALSE(quiet.errorText);

    FakeRequest reported;
    EXPECT_FALSE(ReadOptionalObjectParameter(ScriptID("objt"), &reported, true));
    EXPECT_TRUE(reported.errorText);
}

bool gAlertsDuringRequest = true;

ErrorCode AnswerFive(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(5));
    return kSuccess;
}
ErrorCode FailWithCode(ScriptRequest&) {
    Fail(0xA422C);
}
ErrorCode Throw(ScriptRequest&) {
    throw std::runtime_error("unexpected");
}
ErrorCode ThrowQVError(ScriptRequest&) {
    throw QVError(0xA422C);
}
ErrorCode NoteAlerts(ScriptRequest&) {
    gAlertsDuringRequest = CAlert::GetShowAlerts();
    return kSuccess;
}

const ScriptClass& TestClass() {
    using enum ScriptMemberKind;
    static const ScriptClass table{ScriptID("tObj"),
                                   "Test",
                                   nullptr,
                                   {},
                                   ClassID(),
                                   {{"five", "five", ReadOnlyProperty, {}, AnswerFive, ""},
                                    {"fail", "fail", Method, {}, FailWithCode, ""},
                                    {"thrw", "throw", Method, {}, Throw, ""},
                                    {"qver", "throwError", Method, {}, ThrowQVError, ""},
                                    {"note", "note", Method, {}, NoteAlerts, ""}},
                                   ""};
    return table;
}

TEST(Dispatch, AnswersWhatHandlersAnswerAndCatchesWhatTheyThrow) {
    FakeObject object;
    const auto base = [] { return kNotSupportedError; };
    FakeRequest read(ScriptRequestKind::PropertyRead);
    EXPECT_EQ(Dispatch(TestClass(), false, ScriptID("five"), &read, &object, base), kSuccess);
    ASSERT_EQ(read.results.size(), 1U);
    EXPECT_EQ(read.results[0].GetInt32(), 5);

    FakeRequest write(ScriptRequestKind::PropertyWrite);
    write.Add(ScriptID("five"), ScriptData::FromInt32(6));
    EXPECT_EQ(Dispatch(TestClass(), false, ScriptID("five"), &write, &object, base), kReadOnlyPropertyError);
    EXPECT_TRUE(write.results.empty());

    FakeRequest call;
    EXPECT_EQ(Dispatch(TestClass(), true, ScriptID("fail"), &call, &object, base), 0xA422C);
    EXPECT_EQ(Dispatch(TestClass(), true, ScriptID("thrw"), &call, &object, base), kFailure);
    EXPECT_EQ(Dispatch(TestClass(), true, ScriptID("qver"), &call, &object, base), 0xA422C);
    EXPECT_EQ(Dispatch(TestClass(), true, ScriptID("five"), &call, &object, base), kNotSupportedError);
    EXPECT_EQ(Dispatch(TestClass(), true, ScriptID("fail"), &call, nullptr, base), kFailure);
}

TEST(Dispatch, SwitchesAlertsOffForTheRequestAndTheBaseAndPutsThemBack) {
    FakeObject object;
    FakeRequest call;
    for (const bool before : {true, false}) {
        CAlert::SetShowAlerts(before);
        gAlertsDuringRequest = true;
        EXPECT_EQ(Dispatch(TestClass(), true, ScriptID("note"), &call, &object, [] { return kSuccess; }),
                  kSuccess);
        EXPECT_FALSE(gAlertsDuringRequest);
        bool baseSawAlerts = true;
        Dispatch(TestClass(), true, ScriptID("none"), &call, &object, [&] {
            baseSawAlerts = CAlert::GetShowAlerts();
            return kNotSupportedError;
        });
        EXPECT_FALSE(baseSawAlerts);
        Dispatch(TestClass(), true, ScriptID("thrw"), &call, &object, [] { return kSuccess; });
        EXPECT_EQ(CAlert::GetShowAlerts(), before);
    }
    CAlert::SetShowAlerts(true);
}

} // namespace
