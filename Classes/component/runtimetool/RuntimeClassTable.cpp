/*
 * Fills the runtime registry with the effect and logic classes that tool tables refer to by text.
 * RuntimeFactory::getInstance() runs the function once against the new factory; from then on
 * getRuntimeByName() turns a name into a call of the matching createRuntime(), which makes a fresh
 * object. The registry is one flat map: the group comments serve the reader, and neither group nor
 * phase is stored. A class left out of the list still compiles but cannot be made by name, so a
 * lookup for it returns null.
 */
#include "component/runtimetool/RuntimeClassTable.h"

#include "component/runtimetool/AfterEffects.h"
#include "component/runtimetool/BeforeEffects.h"
#include "component/runtimetool/ClickEffects.h"
#include "component/runtimetool/DefaultEffects.h"
#include "component/runtimetool/Effect.h"
#include "component/runtimetool/Logic_1.h"
#include "component/runtimetool/Logic_11.h"
#include "component/runtimetool/Logic_2.h"
#include "component/runtimetool/Logic_3.h"
#include "component/runtimetool/Logic_4.h"
#include "component/runtimetool/Logic_7.h"
#include "component/runtimetool/Logic_MakeUp.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/OperateLogic_rect.h"
#include "component/runtimetool/RuntimeFactory.h"
#include "component/runtimetool/UsingEffects.h"
#include "myeffect/BeautyShadowEffects.h"
#include "myeffect/BottleEffects.h"
#include "myeffect/EyeMaskEffects.h"
#include "myeffect/HairEffects.h"
#include "myeffect/LipGlossEffects.h"
#include "myeffect/MyBubbleLogics.h"
#include "myeffect/MyLogic_2.h"
#include "myeffect/MyLogic_3.h"
#include "myeffect/MyMakeUpLogics.h"
#include "myeffect/MyRectLogics.h"
#include "myeffect/MyVariantLogics.h"
#include "myeffect/MySpineLogic_1.h"
#include "myeffect/MySpineLogic_2.h"
#include "myeffect/MySpineLogic_Pop.h"
#include "myeffect/SpineLogic.h"
#include "myeffect/SpineLogic2.h"
#include "myeffect/SpineLogic_Ext.h"
#include "myeffect/SpineLogic_Ext1.h"
#include "myeffect/SpineLogic_Rect.h"
#include "myeffect/SpineLogicVariants.h"

// One line per class: the registered name is the class name as spelled in the code, so a table
// cell and the class it names can never drift apart.
#define RUNTIME_CLASS(ClassName) factory.registRuntime(#ClassName, &ClassName::createRuntime)

// A new class needs its header above, a RUNTIME_CREATOR in its body and a line here. The creator
// is a static member, so a class without the macro inherits the one of its base: the line still
// compiles, but the name then yields a base object. Logic_8 without its macro, for example, would
// be registered with OperateLogic_rect's creator. The names in the list all differ, so the order
// of the lines does not affect a lookup.
void registerRuntimeClasses(RuntimeFactory& factory)
{
    // The framework's bases.
    RUNTIME_CLASS(Effect);
    // This name passes the cast to OperateLogic in ToolManager::getLogic(), so a table may name
    // the base itself.
    RUNTIME_CLASS(OperateLogic);

    // After effects.
    RUNTIME_CLASS(After_1);
    RUNTIME_CLASS(After_2);
    RUNTIME_CLASS(After_3);
    RUNTIME_CLASS(After_4);
    RUNTIME_CLASS(After_5);
    RUNTIME_CLASS(After_6);
    RUNTIME_CLASS(AfterShadow_1);
    RUNTIME_CLASS(AfterShadow_2);
    RUNTIME_CLASS(AfterShadow_4);
    RUNTIME_CLASS(AfterNext);

    // Before effects.
    RUNTIME_CLASS(BeforeEffect_None);
    RUNTIME_CLASS(Before_1);
    RUNTIME_CLASS(Before_2);
    // BeforeEffect_3 and Before_3 are separate classes with separate entries; a cell that swaps
    // one name for the other gets the other class.
    RUNTIME_CLASS(BeforeEffect_3);
    RUNTIME_CLASS(Before_3);
    RUNTIME_CLASS(BeforeNext);

    // Default effects.
    RUNTIME_CLASS(Default_1);
    RUNTIME_CLASS(Default_2);
    RUNTIME_CLASS(Default_3);
    RUNTIME_CLASS(Default_4);
    RUNTIME_CLASS(DefaultShadow_1);
    RUNTIME_CLASS(DefaultShadow_3);
    RUNTIME_CLASS(DefaultShadow_4);
    RUNTIME_CLASS(DefaultShadow_6);
    RUNTIME_CLASS(DefaultShadow_7);
    RUNTIME_CLASS(DefaultNext);

    // Logic bases.
    RUNTIME_CLASS(Logic_1);
    RUNTIME_CLASS(Logic_9);
    RUNTIME_CLASS(Logic_2);
    RUNTIME_CLASS(Logic_2_ext);
    RUNTIME_CLASS(Logic_3);
    RUNTIME_CLASS(Logic_1_ext);
    RUNTIME_CLASS(Logic_5_ext);
    RUNTIME_CLASS(Logic_4);
    RUNTIME_CLASS(OperateLogic_rect);
    // Logic_5, Logic_6 and Logic_8 share the rectangles that OperateLogic_rect::dataRefresh()
    // collects and differ in touchMove(), so each needs its own creator and line.
    RUNTIME_CLASS(Logic_5);
    RUNTIME_CLASS(Logic_6);
    // Logic_8 counts moves in a member. Each lookup makes a new object, so two tools that both
    // name it count separately.
    RUNTIME_CLASS(Logic_8);
    RUNTIME_CLASS(Logic_7);
    RUNTIME_CLASS(Logic_MakeUp);
    RUNTIME_CLASS(Logic_10);
    RUNTIME_CLASS(Logic_12);
    RUNTIME_CLASS(Logic_11);

    // Click and using effects.
    RUNTIME_CLASS(Click_1);
    RUNTIME_CLASS(Click_2);
    RUNTIME_CLASS(Click_3);
    RUNTIME_CLASS(Click_4);
    RUNTIME_CLASS(ClickShadow_1);
    RUNTIME_CLASS(ClickShadow_2);
    RUNTIME_CLASS(ClickShadow_3);
    RUNTIME_CLASS(Using_1);
    RUNTIME_CLASS(Using_2);
    RUNTIME_CLASS(Using_3);
    RUNTIME_CLASS(Using_4);
    RUNTIME_CLASS(Using_5);
    RUNTIME_CLASS(Using_6);
    RUNTIME_CLASS(UsingShadow_3);
    RUNTIME_CLASS(UsingShadow_4);
    RUNTIME_CLASS(UsingShadow_5);
    RUNTIME_CLASS(UsingShadow_6);
    RUNTIME_CLASS(UsingShadow_7);
    RUNTIME_CLASS(UsingShadow_8);
    RUNTIME_CLASS(UsingShadow_9);
    RUNTIME_CLASS(UsingShadow_10);
    RUNTIME_CLASS(UsingShadow_11);

    // Bottle effects.
    RUNTIME_CLASS(DefaultBottleLogic_1);
    // The word Logic in these names does not decide their kind. getRuntimeByName<T>() settles that
    // with a dynamic_cast on the object made.
    RUNTIME_CLASS(DefaultBottleLogic_2);
    RUNTIME_CLASS(UsingBottleLogic_1);
    RUNTIME_CLASS(AfterBottleLogic_1);
    RUNTIME_CLASS(ClickBottleLogic_1);

    // Beauty effects.
    RUNTIME_CLASS(DefaultEyeMask);
    RUNTIME_CLASS(UsingEyeMask);
    RUNTIME_CLASS(AfterEyeMask);
    RUNTIME_CLASS(ClickEyeMask);
    RUNTIME_CLASS(DefaultShadow_8);
    RUNTIME_CLASS(DefaultShadow_8_action);
    RUNTIME_CLASS(DefaultNext_Scale);
    RUNTIME_CLASS(AfterShadow);
    RUNTIME_CLASS(AfterShadow_delay);
    RUNTIME_CLASS(UsingShadow);
    RUNTIME_CLASS(ClickShadow);
    RUNTIME_CLASS(UsingShadow_Stone);
    RUNTIME_CLASS(UsingShadow_3_d);
    RUNTIME_CLASS(UsingShadow_3_1);
    RUNTIME_CLASS(UsingShadow_5_Lashes);
    RUNTIME_CLASS(UsingShadow_5_rote);
    // The class names say Gross although the header says Gloss; a table cell has to follow the
    // class.
    RUNTIME_CLASS(Using_LipGross);
    RUNTIME_CLASS(Using_LipGross_EX1);
    RUNTIME_CLASS(After_LipGross_EX1);
    RUNTIME_CLASS(After_ShowSelectDefault);
    RUNTIME_CLASS(After_CutHair);
    RUNTIME_CLASS(After_GrowStraightHair);
    RUNTIME_CLASS(After_GrowStraightHair_EX);
    RUNTIME_CLASS(After_GrowStraightHair_EXT);

    // Game logics (the skeleton logics join this group).
    RUNTIME_CLASS(MyLogic_2_Rect);
    RUNTIME_CLASS(MyLogic_2);
    RUNTIME_CLASS(MyLogic_1);
    RUNTIME_CLASS(MyLogic_5);
    RUNTIME_CLASS(MyLogic_3);
    // Lookups compare the whole string, so MyLogic_4 and the longer names that begin with it are
    // independent entries.
    RUNTIME_CLASS(MyLogic_4);
    RUNTIME_CLASS(MyLogic_4_ex);
    RUNTIME_CLASS(MyLogic_4_s);
    RUNTIME_CLASS(MyLogic_4_s_alpha);
    RUNTIME_CLASS(MyLogic_e1);
    RUNTIME_CLASS(MyLogic_e4);
    RUNTIME_CLASS(MyLogic_e6);
    RUNTIME_CLASS(MyLogic_11);
    RUNTIME_CLASS(Logic_8_s);
    RUNTIME_CLASS(Logic_6_visiable);
    // This name has a lower-case l in Mylogic. The lookup is case-sensitive, so a cell spelled
    // MyLogic_8_EX finds nothing.
    RUNTIME_CLASS(Mylogic_8_EX);

    // Skeleton slot painters.
    RUNTIME_CLASS(SpineLogic);
    RUNTIME_CLASS(SpineLogic1);
    RUNTIME_CLASS(SpineLogic1_Spa);
    RUNTIME_CLASS(MySpineLogic_Ext);
    RUNTIME_CLASS(SpineLogic_Soft);
    RUNTIME_CLASS(SpineLogic2_Ext);
    RUNTIME_CLASS(SpineLogic_Ext);
    RUNTIME_CLASS(SpineLogic_Ext1);
    RUNTIME_CLASS(SpineLogic2);

    // Skeleton zone logics.
    RUNTIME_CLASS(MySpineLogic_2);
    RUNTIME_CLASS(MySpineLogic_2_ex);
    RUNTIME_CLASS(MySpineLogic_2_ext);
    // The trailing underscore is part of the name; without it the cell reaches the first class of
    // this group.
    RUNTIME_CLASS(MySpineLogic_2_);
    RUNTIME_CLASS(MySpineLogic_Pop);
    RUNTIME_CLASS(MySpineLogic_Towel);
    RUNTIME_CLASS(SpineLogic_Rect);
    RUNTIME_CLASS(SpineLogic_8);
    RUNTIME_CLASS(MySpineLogic_1);
}
