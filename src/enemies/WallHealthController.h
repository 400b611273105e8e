// WallHealthController: a wall's health. The third hit of 35 takes it below zero: the level is
// told, and the wall is removed at the end of the frame.
#pragma once

#include "enemies/TargetHealth.h"

class WallHealthController : public TargetHealth {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Fall() override;
};
