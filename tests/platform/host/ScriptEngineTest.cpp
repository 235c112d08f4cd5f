// Real scripts through the engine against the test plug-in's classes.
#include "TestHost.h"
#include "host/api/HostIDs.h"
#include "plugin/TestIDs.h"

#include <fmt/format.h>

namespace {

using ScriptEngineTest = TestHost;

TEST_F(ScriptEngineTest, PropertiesReadAndWriteThroughTheProvider) {
    EXPECT_EQ(Printed("var beta = app.items[1];\n"
                      "print(beta.name, beta.value, beta.index, beta.extra);\n"
                      "beta.value = 7;\n"
                      "print(app.items[1].value, app.items[1].extra, typeof app.items[0].value);\n"
                      "app.tool.text = 'kept'; print(app.tool.text);\n"),
              "beta 2 1 20\n7 70 number\nkept\n");
}

TEST_F(ScriptEngineTest, MethodsMapArgumentsByPositionAndAnswerTheirResults) {
    EXPECT_EQ(Printed("var alpha = app.items[0];\n"
                      "print(alpha.describe('an'));\n"
                      "print(alpha.describe('an', 'item'));\n"
                      "var pair = app.tool.pair(); print(pair.length, pair[0], pair[1]);\n"
                      "print(typeof app.tool.echo());\n"),
              "an alpha\nan alpha item\n2 1 two\nundefined\n");
}

TEST_F(ScriptEngineTest, CollectionsCountIndexFindAndAdd) {
    EXPECT_EQ(
        Printed("var items = app.items;\n"
                "print(items.length, items[0].name, items[2].name);\n"
                "print(items.item(1).name, items.item('gamma').value, items.item('none') === undefined);\n"
                "var delta = items.add('delta');\n"
                "print(delta.name, items.length, app.items[3].name);\n"
                "var names = []; for (var i = 0; i < items.length; i++) names.push(items[i].name);\n"
                "print(names.join());\n"),
        "3 alpha gamma\nbeta 3 true\ndelta 4 delta\nalpha,beta,gamma,delta\n");
}

TEST_F(ScriptEngineTest, ValuesCrossTheBoundaryByKind) {
    EXPECT_EQ(Printed("var echo = function (v) { return app.tool.echo(v); };\n"
                      "print(echo(3), typeof echo(3), echo(2.5), echo(true), echo('text'));\n"
                      "var list = echo([1, 'a', [2, 3]]); print(list.length, list[1], list[2][1]);\n"
                      "var file = echo(File('/tmp/some file.txt')); print(file.path, String(file));\n"
                      "print(echo(app.items[2]).name, echo(app.tool).echo('again'));\n"),
              "3 number 2.5 true text\n3 a 3\n/tmp/some file.txt /tmp/some file.txt\ngamma again\n");
}

TEST_F(ScriptEngineTest, TextsKeepCharactersOutsideTheBasicPlane) {
    // From the script's source, through a provider and back; from an argument; through print.
    EXPECT_EQ(Printed("var s = 'a\xF0\x9F\x98\x80"
                      "b';\n"
                      "app.tool.text = s;\n"
                      "print(app.tool.text === s, s.length, app.tool.echo(s) === s);\n"
                      "print(arguments[0], arguments[0].length, arguments[0] === '\\uD83D\\uDE00');\n"
                      "var lone = app.tool.echo('\\uD800'); print(lone.length, lone.charCodeAt(0));\n",
                      {PMString("\xF0\x9F\x98\x80")}),
              "true 4 true\n\xF0\x9F\x98\x80 2 true\n1 55296\n");
}

struct FailureCase {
    const char* script;
    const char* error;
    ErrorCode code;
};

TEST_F(ScriptEngineTest, FailuresAreErrorsWithNumberMessageAndLine) {
    const FailureCase cases[] = {
        // Past the end, by index or by item(), is no element; a name that none has is undefined.
        {"app.items.item('none').name;", "test.js:1: TypeError: cannot read property 'name' of undefined",
         kFailure},
        {"print(1);\napp.items[3];", "test.js:2: There is no such element: items[3], and there are 3.",
         kNoSuchElementError},
        {"app.items.item(7);", "test.js:1: There is no such element: items[7], and there are 3.",
         kNoSuchElementError},
        {"\napp.tool.fail(true);", "test.js:2: The tool failed as asked.", kTestFailureWithText},
        {"app.tool.fail();", "test.js:1: The tool failed.", kTestFailure},
        {"var x = 1;\n\napp.tool.need();", "test.js:3: The parameter \"required\" is missing.",
         kMissingParameterError},
        {"app.items[0].value = 'many';", "test.js:1: The parameter \"value\" has a value of the wrong kind.",
         kInvalidParameterError},
        {"app.items[0].name = 'other';", "test.js:1: The property \"name\" can only be read.",
         kReadOnlyPropertyError},
        {"app.tool.explode();", "test.js:1: The handler threw.", kFailure},
        {"var a = app.items[0];\na.remove();\nprint(a.name);", "test.js:3: The object no longer exists.",
         kObjectDeletedError},
        {"app.items.item({});", "test.js:1: item() takes an index or a name.", kInvalidParameterError},
        // Raised inside functions of the script, an error has the chain of calls below it.
        {"function f() {\n  throw new Error('own');\n}\nf();",
         "test.js:2: own\n    at f (test.js:2)\n    at global (test.js:4)", kFailure},
        {"function inner() {\n  app.tool.fail();\n}\nfunction outer() { inner(); }\nouter();",
         "test.js:2: The tool failed.\n    at inner (test.js:2)\n    at outer (test.js:4)\n    at global "
         "(test.js:5)",
         kTestFailure},
        // A method that is not there fails on the line of its call.
        {"var tool = app.tool;\nprint(1);\ntool.bogus();",
         "test.js:3: TypeError: undefined not callable (property 'bogus' of [object Object])", kFailure},
        {"var e = new Error('numbered'); e.number = 42;\nthrow e;", "test.js:1: numbered", 42},
        {"print(1);\nthrow 'a text';", "test.js:2: a text", kFailure},
        {"\nnoSuchFunction();", "test.js:2: ReferenceError: identifier 'noSuchFunction' undefined", kFailure},
        {"var a = 1;\nvar b = ;", "test.js:2: SyntaxError: empty expression not allowed", kFailure},
    };
    for (const auto& failure : cases) {
        const ScriptResult result = RunScriptText(failure.script, "test.js", {});
        EXPECT_FALSE(result.succeeded) << failure.script;
        EXPECT_EQ(result.error, failure.error) << failure.script;
        // The message alone is what follows the file and line, without the call chain below it.
        const std::string error = failure.error;
        const std::size_t start = error.find(": ") + 2;
        EXPECT_EQ(result.message, error.substr(start, error.find('\n') - start)) << failure.script;
        EXPECT_EQ(result.code, failure.code) << failure.script;
    }
}

TEST_F(ScriptEngineTest, ScriptsCatchErrorsWithNumberAndMessage) {
    EXPECT_EQ(
        Printed("try { app.tool.fail(); } catch (e) { print(e instanceof Error, e.number, e.message); }\n"
                "try { app.items[0].name = 'x'; } catch (e) { print(e.number); }\n"
                "print('still running');\n"),
        fmt::format("true {} The tool failed.\n{}\nstill running\n", kTestFailure, kReadOnlyPropertyError));
}

TEST_F(ScriptEngineTest, ANamedEngineKeepsItsGlobalsAndAFreshOneForgets) {
    EXPECT_EQ(Printed("var kept = app.items[0]; function greet(who) { return 'hello ' + who; }", {}, "job"),
              "");
    EXPECT_EQ(Printed("print(greet(kept.name), arguments[0]);", {PMString("second")}, "job"),
              "hello alpha second\n");
    EXPECT_EQ(RunScriptText("\nthrow 'late';", "third.js", {}, "job").error, "third.js:2: late");
    EXPECT_EQ(Printed("print(typeof greet, typeof kept);"), "undefined undefined\n");
    EXPECT_EQ(Printed("print(typeof greet);", {}, "other"), "undefined\n");
}

TEST_F(ScriptEngineTest, TheReferenceListsEveryClassMemberAndParameter) {
    const std::string reference = MakeScriptingReference();
    for (const char* expected :
         {"## item", "Elements of `app.items`", "| `value` | read, write | A whole number. |",
          "| `extra` | read | Ten times the value. |", "### describe(prefix, [suffix])",
          "- `suffix` (optional): Written after the name.", "`items` (the item elements), `tool` (a tool).",
          "### items.add(name)", "## tool", "Reached as `app.tool`", "A tool of the test plug-in."})
        EXPECT_NE(reference.find(expected), std::string::npos) << expected << "\n" << reference;
}

TEST(ScriptEngineWithoutHost, RunsPlainScriptsAndForgetsClassesWhenTheHostStops) {
    TestEnvironment environment;
    {
        const HostApplication application(environment, HostOptions{{QUORVEL_TEST_PLUGINS}, {}});
        EXPECT_FALSE(GetScriptClasses().empty());
        EXPECT_TRUE(ScriptUtils::GetScriptRoot());
    }
    EXPECT_TRUE(GetScriptClasses().empty());
    EXPECT_FALSE(ScriptUtils::GetScriptRoot());
    std::string output;
    SetScriptOutput([&output](const std::string& text) { output += text; });
    const ScriptResult result = RunScriptText("print(typeof app, 6 * 7);", "plain.js", {});
    SetScriptOutput(nullptr);
    EXPECT_TRUE(result.succeeded) << result.error;
    EXPECT_EQ(output, "object 42\n");
}

} // namespace
