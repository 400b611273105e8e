// ViewPointRule: the content check that every level has a view point for each turn of its
// camera: one for the first touch, one for each jump trigger and one for each zone (objects
// tagged "Trigger Zone"). A level with any of these needs a ViewController.
#pragma once

void RegisterViewPointRule();
