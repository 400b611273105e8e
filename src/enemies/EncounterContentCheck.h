// EncounterContentCheck: the content rule for encounters. In every level scene: there is at
// least one target and one CurrentLevelController; every zone (TriggerZone) is tagged
// "Trigger Zone", has a trigger volume and at least one active target among its siblings (that
// is where it looks for them); every single enemy and group stands beside a zone (or, for an
// enemy, in a group), since nothing else starts it and the level could not be won; and every
// member of a group is active (a group's death tells the level of each of its members, and an
// inactive one was never counted).
#pragma once

class EncounterContentCheck {
public:
    // Adds the content rule (once).
    static void Register();
};
