// docs/scripting.md is the scripting reference of the installed plug-ins, made from the same tables that
// dispatch the requests. QUORVEL_UPDATE_DOCS=1 writes it anew (./dev docs).
#include "host/api/IDFile.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(ScriptingReferenceTest, TheReferenceIsTheOneTheTablesMake) {
    TestEnvironment environment;
    HostApplication host(environment, {{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, {}});
    const std::string reference = MakeScriptingReference();
    const IDFile file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "docs/scripting.md");
    const char* update = std::getenv("QUORVEL_UPDATE_DOCS");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(FileUtils::WriteFileAtomically(file, reference));
        return;
    }
    EXPECT_EQ(FileUtils::ReadFile(file).value_or(""), reference)
        << "docs/scripting.md differs from the scripting tables: run ./dev docs";
}
