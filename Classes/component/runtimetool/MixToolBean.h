#pragma once
// The record of a tool of the drink-mixing table: a ToolBean and the two cells only that table
// has. A tool keeps only the ToolBean part of it.

#include "component/runtimetool/ToolBean.h"

#include <string>

class MixToolBean : public ToolBean {
public:
    std::string animationName;
    std::string changeBoneName;
};
