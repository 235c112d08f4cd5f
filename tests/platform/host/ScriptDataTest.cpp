// Conversions of script values: numbers convert where nothing is lost, texts only when they are numbers.
#include "host/api/Script.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ScriptData, NumbersConvertOnlyWithoutLoss) {
    struct Case {
        ScriptData value;
        std::optional<int32> asInt;
        std::optional<double> asDouble;
        std::optional<bool> asBoolean;
    };
    const Case cases[] = {
        {ScriptData::FromInt32(-7), -7, -7.0, std::nullopt},
        {ScriptData::FromInt32(1), 1, 1.0, true},
        {ScriptData::FromDouble(3.0), 3, 3.0, std::nullopt},
        {ScriptData::FromDouble(0.0), 0, 0.0, false},
        {ScriptData::FromDouble(2.5), std::nullopt, 2.5, std::nullopt},
        {ScriptData::FromDouble(3e9), std::nullopt, 3e9, std::nullopt},
        {ScriptData::FromText("42"), 42, 42.0, std::nullopt},
        {ScriptData::FromText("-1.5e2"), -150, -150.0, std::nullopt},
        {ScriptData::FromText("0.25"), std::nullopt, 0.25, std::nullopt},
        {ScriptData::FromText("1,5"), std::nullopt, std::nullopt, std::nullopt},
        {ScriptData::FromText(" 3"), std::nullopt, std::nullopt, std::nullopt},
        {ScriptData::FromText("nan"), std::nullopt, std::nullopt, std::nullopt},
        {ScriptData::FromText("inf"), std::nullopt, std::nullopt, std::nullopt},
        {ScriptData::FromText(""), std::nullopt, std::nullopt, std::nullopt},
        {ScriptData::FromBoolean(true), std::nullopt, std::nullopt, true},
        {ScriptData(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& test : cases) {
        const auto text = test.value.GetPMString().value_or("(none)").ToUTF8();
        EXPECT_EQ(test.value.GetInt32(), test.asInt) << text;
        if (test.asDouble)
            EXPECT_EQ(test.value.GetDouble(), test.asDouble) << text;
        else
            EXPECT_FALSE(test.value.GetDouble()) << text;
        EXPECT_EQ(test.value.GetBoolean(), test.asBoolean) << text;
    }
    EXPECT_FALSE(ScriptData::FromDouble(std::nan("")).GetInt32());
    EXPECT_FALSE(ScriptData::FromDouble(std::numeric_limits<double>::infinity()).GetInt32());
}

TEST(ScriptData, TextsFilesEnumerationsAndLists) {
    EXPECT_EQ(ScriptData::FromInt32(12).GetPMString(), PMString("12"));
    EXPECT_EQ(ScriptData::FromDouble(0.5).GetPMString(), PMString("0.5"));
    EXPECT_FALSE(ScriptData::FromBoolean(true).GetPMString());
    EXPECT_EQ(ScriptData::FromText("/tmp/a.txt").GetFile(), IDFile(PMString("/tmp/a.txt")));
    EXPECT_FALSE(ScriptData::FromText("").GetFile());
    EXPECT_EQ(ScriptData::FromFile(IDFile(PMString("/tmp/b"))).GetPMString(), PMString("/tmp/b"));
    EXPECT_EQ(ScriptData::FromText("QVDS").GetEnumeration(), ScriptID("QVDS"));
    EXPECT_EQ(ScriptData::FromEnumeration(ScriptID("pnam")).GetEnumeration(), ScriptID("pnam"));
    EXPECT_FALSE(ScriptData::FromText("QVD").GetEnumeration());
    EXPECT_FALSE(ScriptData::FromList({}).GetPMString());
    const auto list = ScriptData::FromList({ScriptData::FromInt32(1), ScriptData::FromText("b")}).GetList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->at(1).GetPMString(), PMString("b"));
    EXPECT_FALSE(ScriptData::FromInt32(1).GetList());
    EXPECT_FALSE(ScriptData::FromText("x").QueryObject());
    EXPECT_EQ(ScriptData::FromObject(nullptr).GetType(), ScriptDataType::Empty);
}

} // namespace
