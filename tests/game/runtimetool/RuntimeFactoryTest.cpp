// The runtime registry: names to new objects of their classes, case-sensitive, first
// registration kept, failed init and names of the wrong kind giving null.
#include "component/runtimetool/CreateDynamic.h"
#include "component/runtimetool/Effect.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/RuntimeFactory.h"

#include "support/TestApp.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Asks the shared registry for objects by class name and checks their real type, or that null
// comes back. Two small classes serve the later tests: one whose init refuses, and one that
// competes for a name already taken. Both are registered with CreateDynamic inside the test that
// needs them, before the lookup.
class RefusingInit : public OperateLogic {
public:
    RUNTIME_CREATOR(RefusingInit)
    bool init() override { return false; }
};

class OtherEffect : public Effect {
public:
    // Supplies the createRuntime function that the test hands to CreateDynamic.
    RUNTIME_CREATOR(OtherEffect)
};

using RuntimeFactoryTest = AppFixture;

TEST_F(RuntimeFactoryTest, TheFrameworkNamesMakeObjectsOfTheirOwnClasses)
{
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    struct Case {
        const char* name;
        // Held by reference because type_info cannot be copied.
        const std::type_info& type;
    } cases[] = {{"Effect", typeid(Effect)}, {"OperateLogic", typeid(OperateLogic)}};
    for (const Case& c : cases) {
        RuntimeObject* object = factory->getRuntimeByName(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        // typeid on the dereferenced pointer gives the object's actual class, not the
        // RuntimeObject it is seen through.
        EXPECT_EQ(typeid(*object), c.type) << c.name;
    }
}

TEST_F(RuntimeFactoryTest, EveryLookupMakesANewObject)
{
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    OperateLogic* first = factory->getRuntimeByName<OperateLogic>("OperateLogic");
    OperateLogic* second = factory->getRuntimeByName<OperateLogic>("OperateLogic");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(RuntimeFactoryTest, UnknownEmptyAndMiscasedNamesGiveNull)
{
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    // The last name differs from a registered one only by a trailing space, so names are not
    // trimmed before matching.
    for (const char* name : {"none", "", "operatelogic", "EFFECT", "Effect "}) {
        EXPECT_EQ(factory->getRuntimeByName(name), nullptr) << '"' << name << '"';
    }
    EXPECT_TRUE(logLines().empty()) << "the registry itself logs nothing";
}

TEST_F(RuntimeFactoryTest, ASecondRegistrationOfANameLeavesTheFirstInForce)
{
    // "Effect" is already registered, so this must have no influence on the next lookup.
    CreateDynamic("Effect", &OtherEffect::createRuntime);
    RuntimeObject* object = RuntimeFactory::getInstance()->getRuntimeByName("Effect");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(typeid(*object), typeid(Effect));
}

TEST_F(RuntimeFactoryTest, AClassWhoseInitFailsGivesNull)
{
    // Registering succeeds whatever init would say; the refusal shows only when an object is asked
    // for.
    CreateDynamic("RefusingInit", &RefusingInit::createRuntime);
    EXPECT_EQ(RuntimeFactory::getInstance()->getRuntimeByName("RefusingInit"), nullptr);
}

TEST_F(RuntimeFactoryTest, ANameOfTheOtherKindGivesNullNotAMiscast)
{
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    // The typed lookup checks the kind of the object found, so a registered name still gives null
    // when asked for as the wrong class.
    EXPECT_EQ(factory->getRuntimeByName<OperateLogic>("Effect"), nullptr);
    EXPECT_EQ(factory->getRuntimeByName<Effect>("OperateLogic"), nullptr);
    // Shows that the nulls above come from the mismatch and not from a typed lookup that always
    // fails.
    EXPECT_NE(factory->getRuntimeByName<Effect>("Effect"), nullptr);
}

} // namespace
