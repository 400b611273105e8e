// CastTarget: the one out-of-line member, so that the interface has a home.
#include "combat/CastTarget.h"

CastTarget::~CastTarget() = default;
