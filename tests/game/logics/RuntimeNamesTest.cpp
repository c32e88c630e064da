// Every effect and logic name a tool table may hold gives a new object of its kind from the
// runtime registry, and an effect name never gives a logic (or the reverse).
#include "component/runtimetool/Effect.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/RuntimeFactory.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Each entry is both the key asked of the registry and the exact class name expected back, so
// spelling and case matter and odd ones must stay as they are. The order has no meaning. The base
// class itself is among the names.
const char* const kEffectNames[] = {
    "Effect",
    // After
    "After_1", "After_2", "After_3", "After_4", "After_5", "After_6", "AfterShadow_1", "AfterShadow_2",
    "AfterShadow_4", "AfterNext",
    // Before
    "BeforeEffect_None", "Before_1", "Before_2", "BeforeEffect_3", "Before_3", "BeforeNext",
    // Default
    "Default_1", "Default_2", "Default_3", "Default_4", "DefaultShadow_1", "DefaultShadow_3", "DefaultShadow_4",
    "DefaultShadow_6", "DefaultShadow_7", "DefaultNext",
    // Click and using
    "Click_1", "Click_2", "Click_3", "Click_4", "ClickShadow_1", "ClickShadow_2", "ClickShadow_3", "Using_1",
    "Using_2", "Using_3", "Using_4", "Using_5", "Using_6", "UsingShadow_3", "UsingShadow_4", "UsingShadow_5",
    "UsingShadow_6", "UsingShadow_7", "UsingShadow_8", "UsingShadow_9", "UsingShadow_10", "UsingShadow_11",
    // Bottle
    "DefaultBottleLogic_1", "DefaultBottleLogic_2", "UsingBottleLogic_1", "AfterBottleLogic_1",
    "ClickBottleLogic_1",
    // Beauty
    "DefaultEyeMask", "UsingEyeMask", "AfterEyeMask", "ClickEyeMask", "DefaultShadow_8", "DefaultShadow_8_action",
    "DefaultNext_Scale", "AfterShadow", "AfterShadow_delay", "UsingShadow", "ClickShadow", "UsingShadow_Stone",
    "UsingShadow_3_d", "UsingShadow_3_1", "UsingShadow_5_Lashes", "UsingShadow_5_rote", "Using_LipGross",
    "Using_LipGross_EX1", "After_LipGross_EX1", "After_ShowSelectDefault", "After_CutHair",
    "After_GrowStraightHair", "After_GrowStraightHair_EX", "After_GrowStraightHair_EXT",
};

// The same rule holds for the logics: "Mylogic_8_EX" with its small l is a different key from one
// spelled "MyLogic_8_EX".
const char* const kLogicNames[] = {
    "OperateLogic",
    // Bases
    "Logic_1", "Logic_9", "Logic_2", "Logic_2_ext", "Logic_3", "Logic_1_ext", "Logic_5_ext", "Logic_4",
    "OperateLogic_rect", "Logic_5", "Logic_6", "Logic_8", "Logic_7", "Logic_MakeUp", "Logic_10", "Logic_12",
    "Logic_11",
    // The game's armature logics
    "MyLogic_2_Rect", "MyLogic_2", "MyLogic_1", "MyLogic_5", "MyLogic_3", "MyLogic_4", "MyLogic_4_ex",
    "MyLogic_4_s", "MyLogic_4_s_alpha", "MyLogic_e1", "MyLogic_e4", "MyLogic_e6", "MyLogic_11", "Logic_8_s",
    "Logic_6_visiable", "Mylogic_8_EX",
};

using RuntimeNamesTest = AppFixture;

// The class name of an object as the compiler spells it ends with the registered name.
bool namedAs(const RuntimeObject* object, const std::string& name)
{
    // Dereferencing gives the type of the actual object, not of the pointer, so a base object
    // returned for a derived name is noticed. The object must not be null.
    const std::string mangled = typeid(*object).name();
    // GCC and Clang write a global class as its length followed by its name. "Logic_1" becomes
    // "7Logic_1", which "9MyLogic_1" does not end with, so the length keeps a longer name with the
    // same ending from passing.
    const std::string tail = std::to_string(name.size()) + name;
    // The size is compared first because the subtraction is unsigned and would wrap around for a
    // shorter name.
    return mangled.size() >= tail.size() && mangled.compare(mangled.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(RuntimeNamesTest, EveryEffectNameGivesANewEffectOfThatClass)
{
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const char* name : kEffectNames) {
        Effect* effect = factory->getRuntimeByName<Effect>(name);
        // The test has to stop here on null, since namedAs and typeid below look into the object.
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_TRUE(namedAs(effect, name)) << name << " gave " << typeid(*effect).name();
        // Two requests are compared by address, so a registry that handed out one shared object
        // would fail.
        EXPECT_NE(factory->getRuntimeByName<Effect>(name), effect) << name << ": a new object each time";
        // A name of the other kind must give null, not an object cast to the wrong type.
        EXPECT_EQ(factory->getRuntimeByName<OperateLogic>(name), nullptr) << name << " is no logic";
    }
}

TEST_F(RuntimeNamesTest, EveryLogicNameGivesANewLogicOfThatClass)
{
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const char* name : kLogicNames) {
        OperateLogic* logic = factory->getRuntimeByName<OperateLogic>(name);
        ASSERT_NE(logic, nullptr) << name;
        EXPECT_TRUE(namedAs(logic, name)) << name << " gave " << typeid(*logic).name();
        // The reverse of the check in the effect test; together they show that neither list leaks
        // into the other kind.
        EXPECT_EQ(factory->getRuntimeByName<Effect>(name), nullptr) << name << " is no effect";
    }
}

} // namespace
