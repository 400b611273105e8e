// ContentLocator: finds the content folder when --content is not given: next to an installed
// program (../share/spellpath/content), else the source tree the program was built from.
#pragma once

#include <string>

std::string FindContentDir();
