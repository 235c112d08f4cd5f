// The frame every provider runs in and its typed rows, with a request made by hand.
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

// A method whose row types its parameters; the handler answers what it reads, in the row's order.
constexpr const char* kChoices[] = {"a", "b"};
constexpr ScriptParameter kText = TextParameter("ptxt", "text", "A text.");
constexpr ScriptParameter kFlag = BooleanParameter("pflg", "flag", "A flag.").Optional("true");
constexpr ScriptParameter kNumbers =
    ListParameter(ScriptParameterKind::Integer, "plst", "numbers", "Numbers.").OrSingle().Optional();
constexpr ScriptParameter kChoice = EnumerationParameter("pchc", "choice", kChoices, "A or b.").Optional("a");
constexpr ScriptParameter kCounted =
    IntegerParameter("pcnt", "count", "A count.").Optional("7").WrongAsAbsent();
constexpr ScriptParameter kOwn = TextParameter("pown", "own", "A text.").Optional().IfWrong(0xA4201);
constexpr ScriptParameter kReported =
    TextParameter("prep", "reported", "A text.").Optional().ReportedAs(0xA4202);
constexpr ScriptParameter kObject =
    ObjectParameter("pobj", "object", ScriptID("tObj"), "test", "A test object.").Optional().IfWrong(0xA4203);

ErrorCode AnswerTyped(ScriptRequest& request) {
    request.Answer(ScriptData::FromText(request.Text(kText)));
    request.Answer(ScriptData::FromBoolean(request.Flag(kFlag)));
    request.Answer(ScriptData::FromList(request.List(kNumbers)));
    request.Answer(ScriptData::FromInt32(static_cast<int32>(request.Choice(kChoice))));
    request.Answer(ScriptData::FromInt32(request.Integer(kCounted)));
    request.Answer(ScriptData::FromBoolean(request.Has(kObject) && request.Object(kObject)));
    return kSuccess;
}

ErrorCode AnswerPolicy(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(request.GetPolicy()));
    return kSuccess;
}

const ScriptClass& TypedClass() {
    using enum ScriptMemberKind;
    static const ScriptClass table{ScriptID("tObj"),
                                   "Typed",
                                   nullptr,
                                   {},
                                   ClassID(),
                                   {{"type",
                                     "typed",
                                     Method,
                                     {kText, kFlag, kNumbers, kChoice, kCounted, kOwn, kReported, kObject},
                                     AnswerTyped,
                                     ""},
                                    {"pol1", "first", Method, {}, AnswerPolicy, "", 1},
                                    {"pol2", "second", Method, {}, AnswerPolicy, "", 2}},
                                   ""};
    return table;
}

TEST(TypedRows, TheFrameConvertsEachParameterByItsRow) {
    FakeObject object;
    const auto base = [] { return kNotSupportedError; };
    FakeRequest call;
    call.Add(kText.id(), ScriptData::FromInt32(5));
    call.Add(kNumbers.id(), ScriptData::FromDouble(3));
    call.Add(kChoice.id(), ScriptData::FromText("b"));
    call.Add(kCounted.id(), ScriptData::FromText("many"));
    call.Add(kObject.id(), ScriptData::FromObject(&object));
    ASSERT_EQ(Dispatch(TypedClass(), true, ScriptID("type"), &call, &object, base), kSuccess);
    ASSERT_EQ(call.results.size(), 6U);
    EXPECT_EQ(call.results[0].GetPMString(), PMString("5"));
    EXPECT_EQ(call.results[1].GetBoolean(), true); // the default
    const auto numbers = call.results[2].GetList();
    ASSERT_TRUE(numbers && numbers->size() == 1U); // one item stands for a list of it
    EXPECT_EQ((*numbers)[0].GetType(), ScriptDataType::Int32);
    EXPECT_EQ(call.results[3].GetInt32(), 1);
    EXPECT_EQ(call.results[4].GetInt32(), 7); // a text that is no number counts as absent
    EXPECT_EQ(call.results[5].GetBoolean(), true);

    FakeRequest policies;
    EXPECT_EQ(Dispatch(TypedClass(), true, ScriptID("pol2"), &policies, &object, base), kSuccess);
    EXPECT_EQ(Dispatch(TypedClass(), true, ScriptID("pol1"), &policies, &object, base), kSuccess);
    ASSERT_EQ(policies.results.size(), 2U);
    EXPECT_EQ(policies.results[0].GetInt32(), 2);
    EXPECT_EQ(policies.results[1].GetInt32(), 1);
}

TEST(TypedRows, AParameterGivenWrongOrNotAtAllGetsTheCodeOfItsRowAndTheHandlerDoesNotRun) {
    struct Case {
        const char* name;
        std::vector<std::pair<ScriptParameter, ScriptData>> given;
        ErrorCode code;
        bool reported; // whether the host heard of the parameter
    };
    FakeObject object;
    const Case cases[] = {
        {"required text absent", {}, kMissingParameterError, true},
        {"text of a list", {{kText, ScriptData::FromList({})}}, kInvalidParameterError, true},
        {"list of no integers",
         {{kText, ScriptData::FromText("t")}, {kNumbers, ScriptData::FromText("x")}},
         kInvalidParameterError,
         true},
        {"no such choice",
         {{kText, ScriptData::FromText("t")}, {kChoice, ScriptData::FromText("c")}},
         kInvalidParameterError,
         true},
        {"the row's own code",
         {{kText, ScriptData::FromText("t")}, {kOwn, ScriptData::FromList({})}},
         0xA4201,
         false},
        {"reported, then the row's code",
         {{kText, ScriptData::FromText("t")}, {kReported, ScriptData::FromList({})}},
         0xA4202,
         true},
        {"an object of another class",
         {{kText, ScriptData::FromText("t")}, {kObject, ScriptData::FromText("no object")}},
         0xA4203,
         false},
    };
    for (const Case& each : cases) {
        FakeRequest call;
        for (const auto& [parameter, value] : each.given)
            call.Add(parameter.id(), value);
        EXPECT_EQ(Dispatch(TypedClass(), true, ScriptID("type"), &call, &object, [] { return kSuccess; }),
                  each.code)
            << each.name;
        EXPECT_EQ(call.errorText.has_value(), each.reported) << each.name;
        EXPECT_TRUE(call.results.empty()) << each.name;
    }
}

TEST(TypedRows, TheReferenceHearsEachParametersKindAndDefault) {
    const ScriptClassInfo info = TypedClass().Info();
    const auto& parameters = info.members[0].parameters;
    ASSERT_EQ(parameters.size(), 8U);
    EXPECT_EQ(parameters[1].kind, ScriptParameterKind::Boolean);
    EXPECT_TRUE(parameters[1].optional);
    EXPECT_STREQ(parameters[1].defaultValue, "true");
    EXPECT_EQ(parameters[2].element, ScriptParameterKind::Integer);
    EXPECT_EQ(parameters[3].values.size(), 2U);
    EXPECT_STREQ(parameters[7].className, "test");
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
