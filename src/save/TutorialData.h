// TutorialData: the numbers of the tutorials the player has passed.
#pragma once

#include "save/StoredValue.h"

class TutorialData {
public:
    StoredValue<IntList> Passed;
};
