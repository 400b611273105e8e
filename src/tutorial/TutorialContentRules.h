// TutorialContentRules: whole-scene checks of the tutorial's level data.
// - "tutorial items": a TutorialController lists the seven hints 0..6 in `tutorialItems` (an
//   entry may be null) and names every panel, legend and reminder object.
// - "tutorial jump windows": on the two tutorial levels (level numbers 0 and 1) no jump trigger
//   lies on the path between a zone and the point the walk reaches 1.5 s after it resumes
//   (kJumpClearance metres past the zone's far side at the walking speed). A jump kills every
//   running tween, the tutorial's time-scale tweens too, which would leave the game slowed.
#pragma once

namespace tutorialrules {
// Metres past a zone of a tutorial level that stay free of jump triggers: 1.5 s at 10 m/s.
inline constexpr float kJumpClearance = 15.0f;
}  // namespace tutorialrules

void RegisterTutorialContentRules();
